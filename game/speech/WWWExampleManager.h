#pragma once
// Example sentences from the word-content server: one XML document a word, kept in memory for
// the run and as "<word file name>_example.xml" in the data folder for later runs. One record
// is the current example, read by the study popups.
//
// Only the word asked for last may change the current example and its signal object: a slow
// answer for an earlier word still fills the caches but leaves the screen alone. A cached file
// that does not read or parse is set aside and fetched again. Without an https base address
// nothing is requested and the signal object is hidden.
//
// Placed once in the loading scene; the first copy registers in `m_instatnce` and is kept
// across scene loads, a later copy stays inert.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ComponentBase.h"

struct WWWExample {
    std::string sentence;           // for display: the markers as colour tags
    std::string sentence_original;  // as received, markers included
    std::string mean;
    bool m_isRequest = false;

    // "(c_s)" opens and "(c_e)" closes a highlighted part.
    static constexpr std::string_view kMarkStart = "(c_s)";
    static constexpr std::string_view kMarkEnd = "(c_e)";
    void ConvertSentenceColor();
    // The sentence as it is spoken: without its markers.
    std::string SpokenSentence() const;
};

class WWWExampleManager : public ComponentBase {
public:
    static WWWExampleManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    // Makes the word's example the current one; shows `_signalObject` (may be null) once it is
    // available, hides it when there is none.
    void ApplyExample(const std::string& _alphabet, engine::SceneObject* _signalObject);
    std::shared_ptr<const WWWExample> GetExample(const std::string& _alphabet) const;
    // Reads the word's cached file or, failing that, downloads the example.
    void SetExample(const std::string& _alphabet, engine::SceneObject* _signalObject);

    // The document in `bytes` as UTF-8 without a byte-order mark, read in the encoding pugixml
    // finds: a byte-order mark (UTF-8, UTF-16 or UTF-32 of either order), the first bytes, the
    // declaration's (Latin-1), else UTF-8. Bytes that do not parse come back as they are.
    static std::string GetTextWithoutBOM(std::string_view bytes);
    // The record of an example document, or none with `error` set.
    static std::optional<WWWExample> Parse(std::string_view text, std::string& error);

    static std::string FileNameOf(std::string_view word);
    static std::string RequestAddress(std::string_view base, std::string_view word);

    // Example documents are a few hundred bytes; anything far larger is not one.
    static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
    // Elements nested deeper than this are refused before any walk over them.
    static constexpr int kMaxDepth = 16;

    static inline engine::Handle<WWWExampleManager> m_instatnce;
    std::map<std::string, std::shared_ptr<WWWExample>, std::less<>> m_dicExample;
    std::shared_ptr<WWWExample> m_nowExample;

private:
    enum class Source { File, Download };
    void download(const std::string& word, const engine::Handle<engine::SceneObject>& signal);
    // Parses `text` and, when it holds an example, caches it (writing the file after a
    // download). False when it holds none.
    bool record(const std::string& word, const std::string& text, Source source, const std::string& origin,
                const engine::Handle<engine::SceneObject>& signal);
    void failed(const std::string& word, const engine::Handle<engine::SceneObject>& signal);
    bool isLatest(const std::string& word) const { return m_latestWord && *m_latestWord == word; }

    bool m_registered = false;
    // The word of the last ApplyExample: the only one whose answers reach the screen.
    std::optional<std::string> m_latestWord;
};
