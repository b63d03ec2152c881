/*
 * Holds the state, tuning values and scene links of the solo game, which the scene's other
 * components reach through Instance(). Energy, clock and distance are plain fields that change
 * from frame to frame, with gameState deciding which of them move. The limits and lengths here are
 * defaults, and the methods read them at the time of use.
 */
#pragma once
// The controller of the solo game scene "Main": the opening count-down, the energy drain, the
// clock, the distance run and the end of the game.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"
#include "engine/core/EnumInfo.h"

class RunnerController;
class LifePanel;
class DigitalClock;
class ScaleControl;
class ImageNumberController;
class WordControlMgr;
class ButtonPointerDown;

// The opening runs through the values in order from WAIT to GO_WAIT. START_WORD and GAME_PROCESS
// can then alternate, as PrepareWord leads back to START_WORD for another word.
LEXI_ENUM(GAME_STATE, int, WAIT_PREPARE = 0, WAIT = 1, READY = 2, READY_WAIT = 3, GO = 4, GO_WAIT = 5, START_WORD = 6,
          GAME_PROCESS = 7, GAME_RESULT = 8, GAME_RESULT_WAIT = 9, GAME_FINISH = 10, GAME_NONE = 11)
LEXI_ENUM(GAME_STYLE, int, Always_Run_Base = 0, Correct_Run_Base = 1)

class GameControlMgr : public ComponentBase {
public:
    // Null until onCreate has stored the controller, so callers have to test it.
    static GameControlMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;
    void update() override;

    void AddEnergy(float _fAddEnergy);
    void SubEnergy(float _fSubEnergy);
    void ApplyEnergyBar(float _fEnergy);
    float GetEnergy() const { return fEnergy; }
    float GetGameTime() const { return fGameTime; }
    void ComboCompleteStart();
    void CheckCombo();
    bool IsGameOver() const;
    float GetDistanceByStarCount(int _starCount) const;
    void GameStartValueInit();
    void PrepareWord();
    void OnButtonPause(ButtonPointerDown* down);
    void ShowGamePause();
    void ShowBlackScreen();
    void Display_Ready();
    void Display_Go();
    void ApplySpeechBubble(const std::string& _text);
    void SetSpeechBubbleText_Start();
    int CalcScore() const;
    void CheckScore();
    void ApplyTimeBar(float _fTime);
    void SaveGameResultAndShow();
    int GetRewardStarCount();
    void ShowGameResult(float fNowDistance, float fBestDistance, int _nRewardStarCount, float _fMarathonRun);

    // The star-distance multiplier: 3 on a final section.
    float StarDistanceMultiple() const;

    bool isAllClear() const { return m_isAllClear; }
    void setAllClear(bool value) { m_isAllClear = value; }
    float runDistance() const { return fRunDistance; }
    // While a runner exists, CheckScore replaces this value with the runner's position on the next
    // update.
    void setRunDistance(float value) { fRunDistance = value; }

    static inline engine::Handle<GameControlMgr> m_instatnce;

    GAME_STATE gameState = GAME_STATE::WAIT_PREPARE;
    engine::Handle<RunnerController> runner;
    engine::Handle<engine::Text> scoreLabel;
    engine::Handle<LifePanel> lifePanel;
    float fEnergy = 0.0f;
    // The upper bound of fEnergy and the divisor for the bar, so it must stay above 0.
    float fMaxEnergy = 30.0f;
    float fDecreaseEnergySpeed = 0.5f;
    // A factor on the drain speed that grows during play; GameStartValueInit does not put it back
    // to 1.
    float fDecreaseEnergyStep = 1.0f;
    engine::Handle<engine::Text> textDesc;
    engine::Handle<ScaleControl> controlEnergy;
    engine::Handle<engine::Slider> energySlider;
    float fGameTime = 0.0f;
    float fMaxGameTime_General = 120.0f;
    float fMaxGameTime_Final = 360.0f;
    float fMaxGameTime = 0.0f;
    // The whole minutes left when last checked; a change is what speeds up the drain.
    int nGameTimeSave = 0;
    engine::Handle<ScaleControl> controlGameTime;
    float fFinishTime = 0.0f;
    float fRunDistance = 0.0f;
    float fComboSpeed = 1.0f;
    // Starts above 0, so CheckCombo counts one second down at the beginning; this changes nothing,
    // as the speed is already 1.
    float fComboTime = 1.0f;
    std::string m_goBlackScreen;   // template paths
    std::string m_goGameResult;
    std::string m_goGamePause;
    engine::Handle<engine::SceneObject> m_goParentResult;
    engine::Handle<engine::SceneObject> m_blackScreen;
    engine::Handle<engine::SceneObject> m_goBtnPause;
    engine::Handle<ImageNumberController> m_numberScore;
    engine::Handle<DigitalClock> m_clock;
    GAME_STYLE m_gameStyle = GAME_STYLE::Correct_Run_Base;
    // The three limits must rise from one star to the next, because GetRewardStarCount tests the
    // highest first.
    float m_fRunClearLimitDistance = 500.0f;
    float m_fRunClearLimitDistance_Star2 = 600.0f;
    float m_fRunClearLimitDistance_Star3 = 700.0f;
    engine::Handle<engine::SceneObject> m_goParentDisplayReadyGo;
    std::string m_prefab_Ready;
    std::string m_prefab_Go;
    float fReadyGoTime = 0.0f;
    engine::Handle<engine::Text> m_textDistanceStar1, m_textDistanceStar2, m_textDistanceStar3;
    engine::Handle<engine::SceneObject> m_goSpeechBubble;
    engine::Handle<engine::Text> m_textBubble;
    engine::Handle<WordControlMgr> m_wordControlMgr;
    // Starts true, so the all-clear quest counts unless setAllClear(false) is called during the
    // game; it also needs two stars.
    bool m_isAllClear = true;
};
