#include "game/speech/SpeechManager.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEncoding.h"
#include "engine/platform/SpeechSynthesizer.h"
#include "engine/storage/FileNameForm.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"

namespace {

constexpr const char* kServicePath = "/voice/v1/tts";
constexpr long kConnectTimeoutMs = 5000;
constexpr long kTotalTimeoutMs = 15000;

void playClip(const engine::AudioClipRef& clip) {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByClip(clip);
}

// A file that only becomes the pronunciation once it is complete, so that a cut answer never
// leaves a file a later lookup would trust.
class PartialFile {
public:
    explicit PartialFile(std::filesystem::path target) : m_target(std::move(target)) {
        m_temp = m_target;
        m_temp += ".download";
        m_out.open(m_temp, std::ios::binary | std::ios::trunc);
    }
    ~PartialFile() {
        if (!m_done) {
            m_out.close();
            std::error_code ec;
            std::filesystem::remove(m_temp, ec);
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    bool isOpen() const { return m_out.is_open(); }
    bool write(std::string_view bytes) {
        m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(m_out);
    }
    bool commit(std::string& error) {
        m_out.close();
        if (!m_out) {
            error = "could not write " + m_temp.string();
            return false;
        }
        std::error_code ec;
        std::filesystem::rename(m_temp, m_target, ec);
        if (ec) {
            error = "could not store " + m_target.string() + ": " + ec.message();
            return false;
        }
        m_done = true;
        return true;
    }

private:
    std::filesystem::path m_target, m_temp;
    std::ofstream m_out;
    bool m_done = false;
};

}  // namespace

void SpeechManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("SpeechManager is Awake");
    m_instatnce = this;
    m_registered = true;
    sceneObject()->dontDestroyOnLoad();
    Debug::LogWarning("m_instatnce == null");
}

void SpeechManager::start() {
    if (!m_registered) return;
    if (auto* source = sceneObject()->getComponent<engine::AudioSource>()) m_audio = source;
}

std::filesystem::path SpeechManager::FilePathOf(const std::string& text) {
    return engine::Runtime::current().dataFolder().root() / (engine::fileNameForm(text) + ".mp3");
}

void SpeechManager::PlayText(const std::string& _text, bool _isDownloadOnly) {
    if (auto it = m_dicAudioClip.find(_text); it != m_dicAudioClip.end()) {
        if (!_isDownloadOnly) playClip(it->second);
        return;
    }
    const std::filesystem::path path = FilePathOf(_text);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        startTask(PlayMP3(_text, path, _isDownloadOnly));
        return;
    }
    PlayTextToSpeech(_text, path, _isDownloadOnly);
}

void SpeechManager::PlayMP3_Just(const std::string& _text) {
    if (auto it = m_dicAudioClip.find(_text); it != m_dicAudioClip.end()) playClip(it->second);
}

engine::Task SpeechManager::PlayMP3(std::string _text, std::filesystem::path _path, bool _isDownloadOnly) {
    co_await engine::nextFrame();
    // Read by path: an address form would decode the percent signs of the file's name.
    std::ifstream in(_path, std::ios::binary);
    if (!in) {
        Debug::LogError("could not read " + _path.string());
        co_return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::AudioClipRef clip = engine::Runtime::current().audio().decode(_text, bytes);
    if (!clip) co_return;
    m_dicAudioClip.emplace(_text, clip);  // a second load of the same text keeps the first clip
    if (!_isDownloadOnly) playClip(clip);
}

bool SpeechManager::Download(const std::string& text, const std::filesystem::path& file, std::string& error) {
    PartialFile out(file);
    if (!out.isOpen()) {
        error = "could not create " + file.string();
        return false;
    }
    const engine::Settings& settings = engine::Settings::shared();
    const std::string host = settings.get("tts_host", "");
    if (host.empty()) {
        // No service configured: the offline voice gives the same kind of answer.
        const engine::SynthesisResult spoken =
            engine::SpeechSynthesizer::synthesizeMp3(text, settings.get("tts_voice", "en-us"));
        if (!spoken.ok()) {
            error = spoken.error;
            return false;
        }
        if (!out.write(spoken.mp3)) {
            error = "could not write " + file.string();
            return false;
        }
        return out.commit(error);
    }

    engine::HttpRequest request;
    request.url = "https://" + host + kServicePath;
    request.headers = {{"X-NCP-APIGW-API-KEY-ID", settings.get("tts_client_id", "")},
                       {"X-NCP-APIGW-API-KEY", settings.get("tts_client_secret", "")}};
    request.body = "speaker=clara&speed=0&text=" + engine::formUrlEncode(text);
    request.caFile = settings.get("tls_ca_file", "");
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.totalTimeoutMs = kTotalTimeoutMs;
    bool writeFailed = false;
    request.onChunk = [&](std::string_view chunk) {
        if (!out.write(chunk)) writeFailed = true;
        return !writeFailed;
    };
    const engine::HttpResponse response = engine::HttpClient::post(request);
    if (writeFailed) {
        error = "could not write " + file.string();
        return false;
    }
    if (!response.error.empty()) {
        error = response.error;
        return false;
    }
    if (response.status < 200 || response.status >= 300) {
        error = "the service answered with status " + std::to_string(response.status);
        return false;
    }
    return out.commit(error);
}

void SpeechManager::PlayTextToSpeech(const std::string& _text, const std::filesystem::path& _filePath,
                                     bool _isDownloadOnly) {
    std::string error;
    if (Download(_text, _filePath, error)) {
        startTask(PlayMP3(_text, _filePath, _isDownloadOnly));
        return;
    }
    Debug::LogError(_text + ": text to speech  error : " + error);
    if (_isDownloadOnly) return;
    auto* windows = WindowManager::Instance();
    auto* table = QVTableManager::Instance();
    if (windows && table) windows->PushOk(table->GetString("STR_NOTICE"), _text + " sound play error!", nullptr);
}

void SpeechManager::CheckPrepareAlphabetList() {
    for (std::size_t i = m_prepareAlphabetList.size(); i-- > 0;)
        if (IsLoadedClip(m_prepareAlphabetList[i]))
            m_prepareAlphabetList.erase(m_prepareAlphabetList.begin() + static_cast<std::ptrdiff_t>(i));
}
