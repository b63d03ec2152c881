/*
 * Keeps the sound, vibration and volume options in members backed by the preference store. The
 * first instance loads them at creation; a setter then changes its member, saves the whole set
 * and, for sound options, calls the sound manager. That call carries no value, so the member has
 * to be set before it.
 */
#include "data/options/GameOptionManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "framework/logging/Debug.h"
#include "framework/sound/GameSoundManager.h"

namespace {
// These keys identify values already stored on devices; after a rename, the old value is no longer
// found and the default applies.
constexpr const char* kSound = "option_sound";
constexpr const char* kVibrate = "option_vibrate";
constexpr const char* kBackVolume = "option_back_volume";
constexpr const char* kEffectVolume = "option_effect_volume";
constexpr const char* kWordVolume = "option_word_volume";

// The sound manager may not exist yet (or at all, outside the loading scene's flow).
GameSoundManager* soundManager() { return GameSoundManager::m_instatnce.get(); }
}  // namespace

void GameOptionManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("GameOptionManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
    // Replaces the member initialisers, so with nothing stored the effect and word volumes become
    // 0.1, not the 1.0 they are declared with.
    LoadOption();
}

void GameOptionManager::SetBackgroundVolume(float _volume) {
    m_fBackgroundVolume = _volume;
    SaveOption();
    // Without a sound manager the new volume is still kept and saved; just the immediate effect is
    // left out.
    if (auto* sound = soundManager()) sound->ApplyBackgroundVolume();
}

void GameOptionManager::SetEffectVolume(float _volume) {
    m_fEffectVolume = _volume;
    SaveOption();
    if (auto* sound = soundManager()) sound->ApplyEffectVolume();
}

void GameOptionManager::SetWordVolume(float _volume) {
    m_fWordVolume = _volume;
    SaveOption();
    if (auto* sound = soundManager()) sound->ApplyWordVolume();
}

void GameOptionManager::SetUseSound(int nUse) {
    m_nUseSound = nUse;
    SaveOption();
    if (auto* sound = soundManager()) sound->ApplyGameSoundOnOff();
}

void GameOptionManager::SetUseVibrate(int nUse) {
    m_nUseVibrate = nUse;
    SaveOption();
}

// Writes from the members, so a value assigned directly to a public member is stored by the next
// call, whichever setter makes it.
void GameOptionManager::SaveOption() {
    engine::Preferences& prefs = engine::Runtime::current().prefs();
    prefs.setInt(kSound, m_nUseSound);
    prefs.setInt(kVibrate, m_nUseVibrate);
    prefs.setFloat(kBackVolume, m_fBackgroundVolume);
    prefs.setFloat(kEffectVolume, m_fEffectVolume);
    prefs.setFloat(kWordVolume, m_fWordVolume);
    prefs.save();
}

void GameOptionManager::LoadOption() {
    const engine::Preferences& prefs = engine::Runtime::current().prefs();
    m_nUseSound = prefs.getInt(kSound, 1);
    m_nUseVibrate = prefs.getInt(kVibrate, 1);
    // A fresh install starts with every volume at 0.1, the effect and word volumes included.
    m_fBackgroundVolume = prefs.getFloat(kBackVolume, 0.1f);
    m_fEffectVolume = prefs.getFloat(kEffectVolume, 0.1f);
    m_fWordVolume = prefs.getFloat(kWordVolume, 0.1f);
}
