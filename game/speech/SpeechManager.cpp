#include "game/speech/SpeechManager.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"
#include "framework/sound/GameSoundManager.h"

void SpeechManager::onCreate() {
    // A later copy (when "Loading" is entered again) stays inert.
    if (m_instatnce.get()) return;
    m_instatnce = this;
    sceneObject()->dontDestroyOnLoad();
    Debug::Log("SpeechManager is Awake");
}

void SpeechManager::PlayMP3_Just(const std::string& word) {
    auto found = m_dicClip.find(word);
    if (found == m_dicClip.end() || !found->second) {
        Debug::Log("PlayMP3_Just no clip in memory : " + word);
        return;
    }
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByClip(found->second);
}
