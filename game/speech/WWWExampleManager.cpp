/*
 * Fetches, reads and caches an example sentence for each word asked for. `ApplyExample` answers
 * from memory at once; otherwise `SetExample` tries the stored file and then a download, and both
 * ways lead to `record`, which parses, caches and publishes the result as `m_nowExample`. A
 * download finishes later, so `m_latestWord` notes which word was asked for last. The signal
 * object is switched on when that word's example is ready and off when it cannot be had.
 */
#include "game/speech/WWWExampleManager.h"

#include <pugixml.hpp>

#include <filesystem>
#include <sstream>
#include <system_error>

#include "data/storage/XmlText.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/TextUtil.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEncoding.h"
#include "engine/platform/Browser.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileNameForm.h"
#include "framework/logging/Debug.h"
#include "services/images/WWWURLLinkPathManager.h"

namespace {

constexpr std::string_view kColorStart = "<color=#ff0048ff>";
constexpr std::string_view kColorEnd = "</color>";

// The text with every `from` replaced, on a copy.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    engine::replaceAll(text, from, to);
    return text;
}

void setActive(const engine::Handle<engine::SceneObject>& handle, bool active) {
    // A null object is skipped, so callers may pass no signal at all.
    if (auto* object = handle.get(); object && object->activeSelf() != active) object->setActive(active);
}

}  // namespace

void WWWExample::ConvertSentenceColor() {
    // `sentence_original` keeps its marks, so the spoken form can be made from it without having
    // to strip colour tags.
    sentence = replaced(replaced(sentence_original, kMarkStart, kColorStart), kMarkEnd, kColorEnd);
}

std::string WWWExample::SpokenSentence() const {
    return replaced(replaced(sentence_original, kMarkStart, ""), kMarkEnd, "");
}

void WWWExampleManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("WWWExampleManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    m_registered = true;
    Debug::LogWarning("m_instatnce == null");
}

void WWWExampleManager::start() {
    // Only the copy registered in `onCreate` goes on; a later one makes no request.
    if (!m_registered) return;
    // Warms the cache (and, on a first run, the file) with one word.
    ApplyExample("wallpaper", nullptr);
}

std::string WWWExampleManager::FileNameOf(std::string_view word) { return engine::fileNameForm(word) + "_example.xml"; }

std::string WWWExampleManager::RequestAddress(std::string_view base, std::string_view word) {
    // The word is encoded as one path segment, so a slash or space in it does not alter the
    // structure of the address.
    return std::string(base) + "/example/" + engine::urlPathSegment(word) + ".xml";
}

std::string WWWExampleManager::GetTextWithoutBOM(std::string_view bytes) {
    pugi::xml_document doc;
    // Detects the encoding and writes the document back as UTF-8 without a byte order mark or
    // declaration: a UTF-16 file comes out as UTF-8, with no declaration left to contradict it.
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto))
        return std::string(bytes);  // Parse names what is wrong with it
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

std::optional<WWWExample> WWWExampleManager::Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxDocumentBytes) {
        error = "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return std::nullopt;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    if (record::nestsDeeperThan(doc, kMaxDepth)) {
        error = "elements nested deeper than " + std::to_string(kMaxDepth);
        return std::nullopt;
    }
    // The expected shape is a document element whose first child is the entry, which holds
    // sentence and mean; further entries are not read. Text in front of the entry makes the first
    // child a text node and fails here.
    const pugi::xml_node entry = doc.document_element().first_child();
    if (entry.type() != pugi::node_element) {
        error = "the document element holds no entry element";
        return std::nullopt;
    }
    const pugi::xml_node sentence = entry.child("sentence");
    const pugi::xml_node mean = entry.child("mean");
    if (!sentence || !mean) {
        error = std::string("the entry has no \"") + (sentence ? "mean" : "sentence") + "\"";
        return std::nullopt;
    }
    WWWExample example;
    record::appendInnerText(sentence, example.sentence_original);
    record::appendInnerText(mean, example.mean);
    example.ConvertSentenceColor();
    return example;
}

void WWWExampleManager::ApplyExample(const std::string& _alphabet, engine::SceneObject* _signalObject) {
    // Cleared first so that the previous word's example does not remain while this one loads, or
    // after it fails.
    m_nowExample.reset();
    m_latestWord = _alphabet;
    if (auto it = m_dicExample.find(_alphabet); it != m_dicExample.end()) {
        m_nowExample = it->second;
        if (_signalObject) _signalObject->setActive(true);
        return;
    }
    SetExample(_alphabet, _signalObject);
}

// Looks in memory only and starts no request; null means the word has no loaded example.
std::shared_ptr<const WWWExample> WWWExampleManager::GetExample(const std::string& _alphabet) const {
    auto it = m_dicExample.find(_alphabet);
    return it == m_dicExample.end() ? nullptr : it->second;
}

void WWWExampleManager::SetExample(const std::string& _alphabet, engine::SceneObject* _signalObject) {
    const engine::DataFolder& folder = engine::Runtime::current().dataFolder();
    if (!WWWURLLinkPathManager::CurrentBaseAddress().empty()) Debug::LogWarning("data path : " + folder.root().string());
    // Held as a handle because a download may answer after the object is gone.
    const engine::Handle<engine::SceneObject> signal(_signalObject);
    const std::string fileName = FileNameOf(_alphabet);
    if (folder.exists(fileName)) {
        Debug::Log(_alphabet + " xml file exist");
        std::error_code ec;
        const auto size = std::filesystem::file_size(folder.root() / fileName, ec);
        std::optional<std::string> bytes;
        // A failed size check leaves `bytes` empty, which leads to the same set-aside and download
        // as a file that does not parse.
        if (!ec && size <= kMaxDocumentBytes) bytes = folder.readFile(fileName);
        if (bytes && record(_alphabet, GetTextWithoutBOM(*bytes), Source::File, fileName, signal)) return;
        // Otherwise the word would stay without an example for good: keep the file aside, fetch again.
        Debug::LogWarning("stored example does not read, fetching again : " + fileName);
        if (!folder.setAside(fileName)) {
            failed(_alphabet, signal);
            return;
        }
    }
    download(_alphabet, signal);
}

void WWWExampleManager::download(const std::string& word, const engine::Handle<engine::SceneObject>& signal) {
    const std::string base = WWWURLLinkPathManager::CurrentBaseAddress();
    // Reached only after the stored file was tried, so words with a readable file still work
    // without a base address.
    if (base.empty()) {
        failed(word, signal);
        return;
    }
    if (engine::urlScheme(base) != "https") {
        Debug::LogError("example request refused : the word-content address is not https");
        failed(word, signal);
        return;
    }
    engine::HttpRequest request;
    request.url = RequestAddress(base, word);
    request.caFile = engine::Settings::shared().get("tls_ca_file", "");
    request.maxBodyBytes = kMaxDocumentBytes;
    // The answer may come after the manager is destroyed. The handle then gives null and the
    // answer is dropped, where a captured `this` would dangle.
    engine::Handle<WWWExampleManager> self(this);
    std::string url = request.url;
    engine::HttpClient::getAsync(std::move(request), [self, word, signal, url](engine::HttpResponse response) {
        WWWExampleManager* manager = self.get();
        if (!manager) return;
        if (!response.ok()) {
            manager->failed(word, signal);
            return;
        }
        Debug::Log("download string");
        Debug::Log(response.body);
        if (!manager->record(word, GetTextWithoutBOM(response.body), Source::Download, url, signal))
            manager->failed(word, signal);
    });
}

// True means the example is in the cache, even if the word is no longer the latest. False leaves
// the cache and signal alone, so the caller chooses between fetching again and `failed`.
bool WWWExampleManager::record(const std::string& word, const std::string& text, Source source,
                               const std::string& origin, const engine::Handle<engine::SceneObject>& signal) {
    std::string error;
    std::optional<WWWExample> parsed = Parse(text, error);
    if (!parsed) {
        Debug::LogWarning(" example xml error : " + error);
        Debug::LogWarning(" url : " + origin);
        return false;
    }
    Debug::Log("loadxml finish");
    // Another request for the word may have ended first; its record stays.
    auto [it, added] = m_dicExample.try_emplace(word, std::make_shared<WWWExample>(std::move(*parsed)));
    // `parsed` has been moved from even when the word was already present, so from here on the
    // cached example is used.
    const std::shared_ptr<WWWExample>& example = it->second;
    // Written only after a download, since an example read from its file is there already. What is
    // stored is the converted text that has just parsed, so a later run can read it back.
    if (source == Source::Download && added) {
        if (engine::Runtime::current().dataFolder().writeFileAtomic(FileNameOf(word), text))
            Debug::Log(word + " save example file");
        else
            Debug::LogWarning("example not cached : " + word);
    }
    // A late answer for an earlier word stays in the cache but must not replace the current
    // example: if A is asked for and then B, A's answer returns here.
    if (!isLatest(word)) return true;
    m_nowExample = example;
    Debug::Log("alphabet = " + word);
    Debug::Log("sentence = " + example->sentence);
    Debug::Log("mean = " + example->mean);
    setActive(signal, true);
    return true;
}

void WWWExampleManager::failed(const std::string& word, const engine::Handle<engine::SceneObject>& signal) {
    // The same test guards the signal: a failure for A does not switch off what B has turned on.
    // The failure itself is not remembered, so asking for the word again makes a new attempt.
    if (isLatest(word)) setActive(signal, false);
}
