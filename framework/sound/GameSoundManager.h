#pragma once
// Plays every sound of the game: looping background music, one-shot effects and spoken words,
// on three audio sources, from a table of the game's sounds that the loading screen fills.
// The sound switch and the three volumes are read from the game options at each use.
//
// Placed once in the loading scene; the first copy registers in `m_instatnce` and is kept
// across scene loads, a later copy stays inert. The three sources may be assigned before the
// creation notice (by the scene that places the component); the registered copy gives each
// source still unset a child object of its own ("AudioBackground", "AudioEffect",
// "AudioWord") carrying an AudioSource, so that the manager also works when built in code.

#include <map>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/sound/GAME_SOUND.h"

class GameSoundManager : public engine::Component {
public:
    static GameSoundManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    bool isLoadRuntimeSound() const { return m_isLoadRuntimeSound; }

    // The run-time load of every sound whose slot is empty, one at a time, in enum order;
    // the loading screen runs it (on this component) and waits for its end.
    engine::Task LoadRuntimeAtLoading();
    // Loads one clip asynchronously and enters it (or none, when nothing usable is at path)
    // in the table under sound.
    engine::Task LoadSoundFolder(GAME_SOUND sound, std::string path);

    void PlaySound_ByDefine(GAME_SOUND sound, bool loop);
    void PlaySound_ByClip(const engine::AudioClipRef& clip);

    void ApplyGameSoundOnOff();
    void ApplyBackgroundVolume();
    void ApplyEffectVolume();
    void ApplyWordVolume();

    // slot = the table's clip for sound, or none when the table has no entry for it.
    void SetAudioClipToTarget(engine::AudioClipRef& slot, GAME_SOUND sound);
    // The clip slot of a sound (the fields below, by enum value).
    engine::AudioClipRef& SoundSlot(GAME_SOUND sound);

    static inline engine::Handle<GameSoundManager> m_instatnce;

    engine::Handle<engine::AudioSource> m_audioBackground;
    engine::Handle<engine::AudioSource> m_audioEffect;
    engine::Handle<engine::AudioSource> m_audioWord;

    engine::AudioClipRef m_soundBgmSection;
    engine::AudioClipRef m_soundBgmInGame;
    engine::AudioClipRef m_soundBgmBattle;
    engine::AudioClipRef m_soundButton;
    engine::AudioClipRef m_soundButton_Popup;
    engine::AudioClipRef m_soundButton_Change;
    engine::AudioClipRef m_soundButton_Next;
    engine::AudioClipRef m_soundButton_Close;
    engine::AudioClipRef m_soundReady;
    engine::AudioClipRef m_soundStart;
    engine::AudioClipRef m_soundComboAction;
    engine::AudioClipRef m_soundQuestionSuccess;
    engine::AudioClipRef m_soundQuestionFail;
    engine::AudioClipRef m_soundStarGet;
    engine::AudioClipRef m_soundHint;
    engine::AudioClipRef m_soundEraser;
    engine::AudioClipRef m_soundGameResult;
    engine::AudioClipRef m_soundGameResultSuccess;
    engine::AudioClipRef m_soundGameResultFail;
    engine::AudioClipRef m_soundSpeedLevelUp;
    engine::AudioClipRef m_soundBattleAttack;
    engine::AudioClipRef m_soundBattleDefeat;
    engine::AudioClipRef m_soundBattleHit;
    engine::AudioClipRef m_soundBattleLightning;
    engine::AudioClipRef m_soundBattleVictory;

    // Only sounds entered here can be played by id; an entry may hold no clip.
    std::map<GAME_SOUND, engine::AudioClipRef> m_dicSound;
    bool m_isLoadRuntimeSound = false;

private:
    engine::Task LoadAtCreation();
    void AddSound(GAME_SOUND sound, engine::AudioClipRef clip);
    void AddMissingSources();
};
