#pragma once
// Speaks words and example sentences. A text's clip is looked up in memory, then in its MP3 file
// in the data folder, then asked of the text-to-speech service (or, where no service is
// configured, synthesised offline). An answer is stored as the file (atomically) only when it
// decodes as audio, and a stored file that does not decode is set aside and made again.
// Also keeps the list of the next game's words whose clips are not in memory yet.
//
// Placed once in the loading scene; the first copy registers in `m_instatnce` and is kept
// across scene loads, a later copy stays inert. Callers cope with there being no instance.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class SpeechManager : public ComponentBase {
public:
    static SpeechManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    void PlayText(const std::string& _text, bool _isDownloadOnly);
    // Plays the text's clip when it is in memory; otherwise does nothing (no file, no request).
    void PlayMP3_Just(const std::string& _text);
    engine::Task PlayMP3(std::string _text, std::filesystem::path _path, bool _isDownloadOnly);
    void PlayTextToSpeech(const std::string& _text, const std::filesystem::path& _filePath, bool _isDownloadOnly);

    void ResetPrepareAlphabetList() { m_prepareAlphabetList.clear(); }
    void AddPrepareAlphabetList(const std::string& _alphabet) { m_prepareAlphabetList.push_back(_alphabet); }
    void CheckPrepareAlphabetList();
    std::vector<std::string>& GetPrepareAlphabetList() { return m_prepareAlphabetList; }
    bool isTherePrepareAlphabet() const { return !m_prepareAlphabetList.empty(); }

    bool IsLoadedClip(const std::string& text) const { return m_dicAudioClip.count(text) != 0; }
    // The stored file of a text: the data folder + FileNameOf.
    static std::filesystem::path FilePathOf(const std::string& text);
    // The file-name form + ".mp3", relative to the data folder.
    static std::string FileNameOf(const std::string& text);

    static inline engine::Handle<SpeechManager> m_instatnce;

    std::map<std::string, engine::AudioClipRef> m_dicAudioClip;
    std::vector<std::string> m_prepareAlphabetList;
    engine::Handle<engine::AudioSource> m_audio;

private:
    bool m_registered = false;
    // Fills `mp3` with the pronunciation; false with `error` set when it could not.
    bool Download(const std::string& text, std::string& mp3, std::string& error);
    // Keeps a freshly made clip from the next frame on, as a stored file's would be.
    engine::Task Deliver(std::string text, engine::AudioClipRef clip, bool isDownloadOnly);
};
