#pragma once
// Pronunciations of words: a persistent single instance placed in "Loading". Only the quick
// path exists so far: playing a word whose clip is already in memory. No clip is loaded yet, so
// every request is only logged. Callers must cope with there being no instance.

#include <map>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SpeechManager : public engine::Component {
public:
    static SpeechManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    // Plays the word's clip when it is in memory; otherwise does nothing.
    void PlayMP3_Just(const std::string& word);
    bool IsLoadedClip(const std::string& word) const { return m_dicClip.count(word) > 0; }

    static inline engine::Handle<SpeechManager> m_instatnce;
    // The clips in memory by word.
    std::map<std::string, engine::AudioClipRef> m_dicClip;
};
