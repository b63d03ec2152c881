/*
 * Connects the option controls to the stored options and to the service managers. At start the
 * stored values are copied into the toggles and sliders; after that, data flows the other way,
 * from a control through its handler into GameOptionManager. The volume sliders depend on the
 * sound switch: they are stored while it is on, and caught up when it is turned on again. The
 * remaining handlers play a click and pass the request to a manager, doing nothing more if that
 * manager is absent.
 */
#include "game/menus/popups/GameOption.h"

#include "data/options/GameOptionManager.h"
#include "data/progress/StageSectionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/popups/PopupSupport.h"
#include "game/speech/SpeechManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/gameservices/GPGSIds.h"
#include "services/gameservices/PlayGameMgr.h"
#include "services/review/GameReviewManager.h"
#include "services/sharing/KakaoLinkManager.h"
#include "services/sharing/SnsManager.h"

using namespace menupopup;

namespace {

// A toggle that is not set reads as off.
bool isOn(const engine::Handle<engine::Toggle>& toggle) {
    auto* t = toggle.get();
    return t && t->isOn();
}

// Only while sound is on does a slider store its value.
template <class Setter>
void storeVolume(const engine::Handle<engine::Slider>& slider, Setter set) {
    // The setter comes in as a pointer to a member function, so one helper serves all three
    // sliders.
    auto* options = GameOptionManager::Instance();
    auto* s = slider.get();
    if (options && s && options->m_nUseSound == 1) (options->*set)(s->value());
}

}  // namespace

void GameOption::start() {
    ApplyOptionValueToControl();
    CheckKakaoButtonActive();
}

// Stored switches are integers, and only the value 1 shows as on. The volumes are shown even while
// sound is off.
void GameOption::ApplyOptionValueToControl() {
    auto* options = GameOptionManager::Instance();
    if (!options) return;
    // Set without notices: showing the stored values must not store them again.
    if (auto* t = m_toggleSound.get()) t->setIsOn(options->m_nUseSound == 1, false);
    if (auto* t = m_toggleVibrate.get()) t->setIsOn(options->m_nUseVibrate == 1, false);
    if (auto* s = m_backgroundVolume.get()) s->setValue(options->m_fBackgroundVolume, false);
    if (auto* s = m_effectVolume.get()) s->setValue(options->m_fEffectVolume, false);
    if (auto* s = m_wordVolume.get()) s->setValue(options->m_fWordVolume, false);
}

// Without the manager the button is hidden, just as when the messenger is not installed.
void GameOption::CheckKakaoButtonActive() {
    auto* kakao = KakaoLinkManager::Instance();
    setShown(m_goKakaoButton, kakao && kakao->m_isKakaoInstalled);
}

void GameOption::OnSoundClicked() {
    // Requested before the new switch value is stored, so the sound manager is asked while the old
    // setting still holds.
    playSound(GAME_SOUND::button);
    auto* options = GameOptionManager::Instance();
    if (!options) return;
    if (isOn(m_toggleSound)) {
        // What the sliders show now, moved while sound was off, becomes the stored volume.
        if (auto* s = m_backgroundVolume.get()) options->SetBackgroundVolume(s->value());
        if (auto* s = m_effectVolume.get()) options->SetEffectVolume(s->value());
        if (auto* s = m_wordVolume.get()) options->SetWordVolume(s->value());
        // Switched on last, after the three volumes, so that sound returns at the levels the
        // sliders show. The volumes are set directly above because storeVolume would drop them
        // while m_nUseSound is still 0.
        options->SetUseSound(1);
    } else {
        options->SetUseSound(0);
    }
}

void GameOption::OnVibrateClicked() {
    playSound(GAME_SOUND::button);
    auto* options = GameOptionManager::Instance();
    if (!options) return;
    // This writes the field itself rather than going through a setter, so the save has to be asked
    // for explicitly.
    options->m_nUseVibrate = isOn(m_toggleVibrate) ? 1 : 0;
    options->SaveOption();
}

void GameOption::OnChangedBackgroundVolume() { storeVolume(m_backgroundVolume, &GameOptionManager::SetBackgroundVolume); }
void GameOption::OnChangedEffectVolume() { storeVolume(m_effectVolume, &GameOptionManager::SetEffectVolume); }
void GameOption::OnChangedWordVolume() { storeVolume(m_wordVolume, &GameOptionManager::SetWordVolume); }

// The preview belongs to the release of the slider, so a drag that changes the value many times
// gives one sample sound.
void GameOption::OnPointerUp_EffectVolume() { playSound(GAME_SOUND::hint); }

// The word volume governs speech, so its preview is a spoken word instead of an effect.
void GameOption::OnPointerUp_WordVolume() {
    if (auto* speech = SpeechManager::Instance()) speech->PlayText("volume", false);
}

void GameOption::OnOtherGameClicked() {
    playSound(GAME_SOUND::button_popup);
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_ClickOtherGame();
    SnsManager::OpenOtherGames();
}

void GameOption::OnGameReviewClicked() {
    playSound(GAME_SOUND::button_popup);
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_ClickGameReview();
    if (auto* review = GameReviewManager::Instance()) review->GoToGameReview();
}

void GameOption::OnViewBoardClicked() {
    playSound(GAME_SOUND::button_popup);
    auto* progress = StageSectionManager::Instance();
    // Without progress data the leaderboard of stage 0 is requested.
    const int stage = progress ? progress->m_nNowStageIndex : 0;
    if (auto* games = PlayGameMgr::Instance()) games->ShowLeaderboardUI(GPGSIds::GetLeaderboardId_By_Stage(stage));
}

void GameOption::OnViewAchievementClicked() {
    playSound(GAME_SOUND::button_popup);
    if (auto* games = PlayGameMgr::Instance()) games->ShowAchievementUI();
}

void GameOption::OnLanguageClicked() {
    playSound(GAME_SOUND::button_popup);
    if (auto* windows = WindowManager::Instance()) windows->Push(WindowManager::POPUP::DIALOG_LANGUAGE_LIST, false);
}

void GameOption::OnKakaoClicked() {
    // The share is logged before it is handed over, and it is logged even if no messenger manager
    // exists to carry it out.
    playSound(GAME_SOUND::button_popup);
    // The content language, or the device language's name while none is chosen.
    if (auto* analytics = FirebaseManager::Instance())
        analytics->Log_ShareKakaoLink("option:" + FirebaseManager::LanguagePart());
    if (auto* kakao = KakaoLinkManager::Instance()) kakao->ShareKakao();
}

void GameOption::OnSelectLevelClicked() {
    playSound(GAME_SOUND::button_popup);
    // The scene is changed directly, without popping this popup first.
    engine::Runtime::current().scenes().loadScene("SelectLevel");
}

void GameOption::OnCloseClicked() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
