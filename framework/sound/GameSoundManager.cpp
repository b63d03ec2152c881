#include "framework/sound/GameSoundManager.h"

#include <utility>

#include "data/options/GameOptionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

namespace {

struct SoundOptions {
    bool on;
    float background;
    float effect;
    float word;
};

// Read at each use, so that a change in the options is heard with the next sound.
SoundOptions currentOptions() {
    if (const GameOptionManager* options = GameOptionManager::Instance()) {
        return {options->useSound() != 0, options->backgroundVolume(), options->effectVolume(), options->wordVolume()};
    }
    // Without the options manager (a scene built without the loading scene) the values of a
    // copy that loaded nothing hold.
    return {true, 0.1f, 1.0f, 1.0f};
}

// Effects and spoken words are one-shots that leave the source's clip unset, so in practice
// only the background source takes a volume here; theirs applies from the next sound on.
void applyVolume(const engine::Handle<engine::AudioSource>& source, float volume) {
    if (engine::AudioSource* s = source.get(); s && s->clip) s->setVolume(volume);
}

}  // namespace

void GameSoundManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("GameSoundManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    AddMissingSources();
    Debug::LogWarning("m_instatnce == null");
    startTask(LoadAtCreation());
}

void GameSoundManager::AddMissingSources() {
    auto ensure = [this](engine::Handle<engine::AudioSource>& source, const char* name) {
        if (source.get()) return;
        engine::SceneObject* child = engine::SceneObject::create(name, sceneObject());
        source = child->addComponent<engine::AudioSource>();
    };
    ensure(m_audioBackground, "AudioBackground");
    ensure(m_audioEffect, "AudioEffect");
    ensure(m_audioWord, "AudioWord");
}

engine::Task GameSoundManager::LoadAtCreation() {
    // The popup button sound is wanted before the loading screen's run-time load gets to it.
    if (!m_soundButton_Popup) {
        co_await LoadSoundFolder(GAME_SOUND::button_popup, std::string(GameSoundPath(GAME_SOUND::button_popup)));
        SetAudioClipToTarget(m_soundButton_Popup, GAME_SOUND::button_popup);
    }
    co_await engine::nextFrame();
}

engine::Task GameSoundManager::LoadSoundFolder(GAME_SOUND sound, std::string path) {
    std::shared_ptr<engine::AudioLoad> load = engine::Runtime::current().audio().loadClipAsync(path);
    while (!load->isDone) co_await engine::nextFrame();
    AddSound(sound, load->clip);
    co_await engine::nextFrame();
}

void GameSoundManager::AddSound(GAME_SOUND sound, engine::AudioClipRef clip) {
    // The creation-time load of the popup button and the run-time load can both finish with
    // the same sound; the table keeps one entry, and a clip already found is not lost to a
    // later miss.
    auto [it, inserted] = m_dicSound.try_emplace(sound, clip);
    if (!inserted && clip) it->second = std::move(clip);
}

engine::Task GameSoundManager::LoadRuntimeAtLoading() {
    for (std::size_t i = 0; i < GAME_SOUND_COUNT; ++i) {
        auto sound = static_cast<GAME_SOUND>(static_cast<int>(i));
        engine::AudioClipRef& slot = SoundSlot(sound);
        // A slot filled in advance keeps its clip and gets no table entry.
        if (!slot) {
            // A child task: should its load fail, this load still goes on to the end, so the
            // loading screen always sees the flag below.
            co_await LoadSoundFolder(sound, std::string(GameSoundPath(sound)));
            SetAudioClipToTarget(SoundSlot(sound), sound);
        }
        co_await engine::nextFrame();
    }
    m_isLoadRuntimeSound = true;
}

void GameSoundManager::SetAudioClipToTarget(engine::AudioClipRef& slot, GAME_SOUND sound) {
    auto it = m_dicSound.find(sound);
    slot = it != m_dicSound.end() ? it->second : nullptr;
}

engine::AudioClipRef& GameSoundManager::SoundSlot(GAME_SOUND sound) {
    switch (sound) {
        case GAME_SOUND::section_bgm: return m_soundBgmSection;
        case GAME_SOUND::ingame_bgm: return m_soundBgmInGame;
        case GAME_SOUND::battle_bgm: return m_soundBgmBattle;
        case GAME_SOUND::button: return m_soundButton;
        case GAME_SOUND::button_popup: return m_soundButton_Popup;
        case GAME_SOUND::button_change: return m_soundButton_Change;
        case GAME_SOUND::button_next: return m_soundButton_Next;
        case GAME_SOUND::button_close: return m_soundButton_Close;
        case GAME_SOUND::ready: return m_soundReady;
        case GAME_SOUND::start: return m_soundStart;
        case GAME_SOUND::combo_action: return m_soundComboAction;
        case GAME_SOUND::question_success: return m_soundQuestionSuccess;
        case GAME_SOUND::question_fail: return m_soundQuestionFail;
        case GAME_SOUND::star_get: return m_soundStarGet;
        case GAME_SOUND::hint: return m_soundHint;
        case GAME_SOUND::eraser: return m_soundEraser;
        case GAME_SOUND::game_result: return m_soundGameResult;
        case GAME_SOUND::game_result_success: return m_soundGameResultSuccess;
        case GAME_SOUND::game_result_fail: return m_soundGameResultFail;
        case GAME_SOUND::speed_level_up: return m_soundSpeedLevelUp;
        case GAME_SOUND::battle_attack: return m_soundBattleAttack;
        case GAME_SOUND::battle_defeat: return m_soundBattleDefeat;
        case GAME_SOUND::battle_hit: return m_soundBattleHit;
        case GAME_SOUND::battle_lightning: return m_soundBattleLightning;
        case GAME_SOUND::battle_victory: return m_soundBattleVictory;
    }
    // Only a value cast from outside the enum gets here.
    static engine::AudioClipRef none;
    none.reset();
    return none;
}

void GameSoundManager::PlaySound_ByDefine(GAME_SOUND sound, bool loop) {
    auto it = m_dicSound.find(sound);
    if (it == m_dicSound.end()) return;
    const engine::AudioClipRef& clip = it->second;
    SoundOptions options = currentOptions();
    if (loop) {
        engine::AudioSource* background = m_audioBackground.get();
        if (!background) return;  // a broken scene object; nothing to play on
        // The same music goes on untouched; only another looping request replaces it.
        if (background->clip == clip) return;
        background->clip = clip;
        background->loop = true;
        // Volume before play, so that the music starts at it; while sound is off it plays
        // silently and is heard again as soon as the switch is applied.
        background->setVolume(options.on ? options.background : 0.0f);
        background->play();
        return;
    }
    if (!options.on) return;
    if (engine::AudioSource* effect = m_audioEffect.get()) effect->playOneShot(clip, options.effect);
}

void GameSoundManager::PlaySound_ByClip(const engine::AudioClipRef& clip) {
    Debug::Log("PlaySound_ByClip : " + (clip ? clip->name() : std::string()));
    engine::AudioSource* word = m_audioWord.get();
    if (!word) {
        Debug::Log("m_audioWord == null");
        return;
    }
    SoundOptions options = currentOptions();
    if (options.on) {
        word->playOneShot(clip, options.word);
    } else {
        Debug::Log("GameOptionManager.Instance.useSound == 0");
    }
}

void GameSoundManager::ApplyGameSoundOnOff() {
    SoundOptions options = currentOptions();
    applyVolume(m_audioBackground, options.on ? options.background : 0.0f);
    applyVolume(m_audioEffect, options.on ? options.effect : 0.0f);
    applyVolume(m_audioWord, options.on ? options.word : 0.0f);
}

void GameSoundManager::ApplyBackgroundVolume() { applyVolume(m_audioBackground, currentOptions().background); }

void GameSoundManager::ApplyEffectVolume() { applyVolume(m_audioEffect, currentOptions().effect); }

void GameSoundManager::ApplyWordVolume() { applyVolume(m_audioWord, currentOptions().word); }
