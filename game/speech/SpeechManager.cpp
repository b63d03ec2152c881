/*
 * Finds or makes the clip for a text and plays it unless only preparation was asked for. A request
 * tries memory, then the stored file, then the speech service or the offline voice. The last two
 * put the clip in `m_dicAudioClip` a frame later, so a caller cannot count on it being there when
 * `PlayText` returns. Making a new clip holds up the calling frame; only its delivery is deferred.
 */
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
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileNameForm.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"

namespace {

constexpr const char* kServicePath = "/voice/v1/tts";
constexpr long kConnectTimeoutMs = 5000;
constexpr long kTotalTimeoutMs = 15000;

// A word's pronunciation is a few kilobytes; the bound keeps a hostile answer or a damaged file
// from being decoded into hundreds of megabytes of samples.
constexpr std::size_t kMaxClipBytes = 1024 * 1024;

void playClip(const engine::AudioClipRef& clip) {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByClip(clip);
}

// The name of `path` inside the data folder; empty when it lies elsewhere.
std::string dataFolderName(const std::filesystem::path& path) {
    // The comparison uses the path's text alone, without disk access: cat.mp3 directly in the root
    // gives cat.mp3, while a file in a sibling folder gives a path starting with two dots and so
    // an empty name.
    const std::filesystem::path relative = path.lexically_relative(engine::Runtime::current().dataFolder().root());
    if (relative.empty() || *relative.begin() == "..") return {};
    return relative.string();
}

}  // namespace

void SpeechManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("SpeechManager is Awake");
    m_instatnce = this;
    // `start` tests this flag, so a later copy, which returned above, does not pick up an audio
    // source.
    m_registered = true;
    sceneObject()->dontDestroyOnLoad();
    Debug::LogWarning("m_instatnce == null");
}

void SpeechManager::start() {
    if (!m_registered) return;
    if (auto* source = sceneObject()->getComponent<engine::AudioSource>()) m_audio = source;
}

std::string SpeechManager::FileNameOf(const std::string& text) { return engine::fileNameForm(text) + ".mp3"; }

std::filesystem::path SpeechManager::FilePathOf(const std::string& text) {
    return engine::Runtime::current().dataFolder().root() / FileNameOf(text);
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

// The text and path are taken by value because the task goes on after `PlayText` has returned,
// when references to its locals would be dead.
engine::Task SpeechManager::PlayMP3(std::string _text, std::filesystem::path _path, bool _isDownloadOnly) {
    co_await engine::nextFrame();
    std::error_code ec;
    const auto size = std::filesystem::file_size(_path, ec);
    engine::AudioClipRef clip;
    // A file over 1,048,576 bytes, or one whose size cannot be read, leaves `clip` empty and is
    // treated below like one that does not decode.
    if (!ec && size <= kMaxClipBytes) {
        // Read by path: an address form would decode the percent signs of the file's name.
        std::ifstream in(_path, std::ios::binary);
        if (!in) {
            Debug::LogError("could not read " + _path.string());
            co_return;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        clip = engine::Runtime::current().audio().decode(_text, bytes);
    }
    if (!clip) {
        // Otherwise the word would stay silent for good: keep the file aside and make it again.
        Debug::LogWarning("stored pronunciation does not decode, making it again : " + _path.string());
        const std::string name = dataFolderName(_path);
        // If the file cannot be moved away, the word gets no clip this time; a later request tries
        // the same file again.
        if (name.empty() || !engine::Runtime::current().dataFolder().setAside(name)) co_return;
        PlayTextToSpeech(_text, _path, _isDownloadOnly);
        co_return;
    }
    m_dicAudioClip.emplace(_text, clip);  // a second load of the same text keeps the first clip
    if (!_isDownloadOnly) playClip(clip);
}

engine::Task SpeechManager::Deliver(std::string text, engine::AudioClipRef clip, bool isDownloadOnly) {
    co_await engine::nextFrame();
    // A request for the same text made before this line runs finds no clip in memory and starts
    // its own load; `emplace` keeps whichever clip arrives first.
    m_dicAudioClip.emplace(text, clip);
    if (!isDownloadOnly) playClip(clip);
}

// The caller waits for the whole exchange, for which the service request sets a limit of 15 s.
bool SpeechManager::Download(const std::string& text, std::string& mp3, std::string& error) {
    const engine::Settings& settings = engine::Settings::shared();
    const std::string host = settings.get("tts_host", "");
    if (host.empty()) {
        // No service configured: the offline voice gives the same kind of answer.
        engine::SynthesisResult spoken =
            engine::SpeechSynthesizer::synthesizeMp3(text, settings.get("tts_voice", "en-us"));
        if (!spoken.ok()) {
            error = spoken.error;
            return false;
        }
        mp3 = std::move(spoken.mp3);
        return true;
    }

    engine::HttpRequest request;
    request.url = "https://" + host + kServicePath;
    request.headers = {{"X-NCP-APIGW-API-KEY-ID", settings.get("tts_client_id", "")},
                       {"X-NCP-APIGW-API-KEY", settings.get("tts_client_secret", "")}};
    // The text is encoded because an ampersand in it would otherwise end the field and start
    // another.
    request.body = "speaker=clara&speed=0&text=" + engine::formUrlEncode(text);
    request.caFile = settings.get("tls_ca_file", "");
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.totalTimeoutMs = kTotalTimeoutMs;
    request.maxBodyBytes = kMaxClipBytes;
    engine::HttpResponse response = engine::HttpClient::post(request);
    if (!response.error.empty()) {
        error = response.error;
        return false;
    }
    // A completed exchange can still carry a refusal: 200 to 299 pass, while 302 or 404 become an
    // error instead of being taken for audio.
    if (response.status < 200 || response.status >= 300) {
        error = "the service answered with status " + std::to_string(response.status);
        return false;
    }
    mp3 = std::move(response.body);
    return true;
}

void SpeechManager::PlayTextToSpeech(const std::string& _text, const std::filesystem::path& _filePath,
                                     bool _isDownloadOnly) {
    std::string mp3, error;
    if (Download(_text, mp3, error)) {
        // Only an answer that decodes becomes the stored file, so a lookup can trust what it finds.
        if (engine::AudioClipRef clip = engine::Runtime::current().audio().decode(_text, mp3)) {
            // A failed write is only logged: the clip is still delivered from memory, and with no
            // file stored a later run makes it again.
            const std::string name = dataFolderName(_filePath);
            if (name.empty() || !engine::Runtime::current().dataFolder().writeFileAtomic(name, mp3))
                Debug::LogError(_text + ": pronunciation not stored : " + _filePath.string());
            startTask(Deliver(_text, std::move(clip), _isDownloadOnly));
            return;
        }
        error = "the answer is not audio that decodes";
    }
    Debug::LogError(_text + ": text to speech  error : " + error);
    // A failure while preparing stays in the log; the popup is for a sound that was to be heard
    // now.
    if (_isDownloadOnly) return;
    auto* windows = WindowManager::Instance();
    auto* table = QVTableManager::Instance();
    if (windows && table) windows->PushOk(table->GetString("STR_NOTICE"), _text + " sound play error!", nullptr);
}

void SpeechManager::CheckPrepareAlphabetList() {
    // Walks backwards because `erase` moves the later entries down: with three words the order is
    // 2, 1, 0, and removing 1 leaves 0 in place. An empty list ends at the first test.
    for (std::size_t i = m_prepareAlphabetList.size(); i-- > 0;)
        if (IsLoadedClip(m_prepareAlphabetList[i]))
            m_prepareAlphabetList.erase(m_prepareAlphabetList.begin() + static_cast<std::ptrdiff_t>(i));
}
