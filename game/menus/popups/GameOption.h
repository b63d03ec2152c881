#pragma once
// The option popup: the sound and vibration switches, three volume sliders with previews, and
// the service buttons (course choice, content language, leaderboards, achievements, review,
// the publisher's other games and, with the messenger installed, a messenger share). Every
// change goes to GameOptionManager, which saves it at once, so closing needs no save.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/events/ComponentFramework.h"

class GameOption : public ComponentFramework {
public:
    void start() override;

    void ApplyOptionValueToControl();
    // Decided once: a later answer of the installation check leaves the button as it is.
    void CheckKakaoButtonActive();

    void OnCloseClicked();
    void OnSoundClicked();
    void OnVibrateClicked();
    void OnChangedBackgroundVolume();
    void OnChangedEffectVolume();
    void OnChangedWordVolume();
    void OnPointerUp_EffectVolume();
    void OnPointerUp_WordVolume();
    void OnOtherGameClicked();
    void OnGameReviewClicked();
    void OnViewBoardClicked();
    void OnViewAchievementClicked();
    void OnLanguageClicked();
    void OnKakaoClicked();
    void OnSelectLevelClicked();

    engine::Handle<engine::Toggle> m_toggleSound;
    engine::Handle<engine::Toggle> m_toggleVibrate;
    engine::Handle<engine::Slider> m_backgroundVolume;
    engine::Handle<engine::Slider> m_effectVolume;
    engine::Handle<engine::Slider> m_wordVolume;
    engine::Handle<engine::SceneObject> m_goKakaoButton;
};
