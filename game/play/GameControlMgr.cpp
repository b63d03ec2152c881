/*
 * Runs a solo game as a state machine that update advances frame by frame: a timed opening, the
 * start of a word, then play, in which the energy and the clock run down, and at the end a single
 * pass that saves and shows the result. start sets the machine going, and GameStartValueInit fills
 * energy and clock when the opening is over, so play must not begin without it. The runner's
 * position gives the distance, the distance gives the stars, and these feed the records, the
 * quests, the star money and the result popup. Popups and signs are copied from templates named by
 * path.
 */
#include "game/play/GameControlMgr.h"

#include <algorithm>
#include <any>
#include <string>

#include "data/courses/SelectLevelManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/quests/QuestDataManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/app/SceneControlManager.h"
#include "framework/events/EventEnums.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"
#include "framework/popups/PopupComponents.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "framework/widgets/ImageNumberController.h"
#include "framework/widgets/ScaleControl.h"
#include "game/play/DigitalClock.h"
#include "game/play/GamePause.h"
#include "game/play/GameResult.h"
#include "game/play/LifePanel.h"
#include "game/play/NotRunSpeechMgr.h"
#include "game/question/QuestionResult.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerManager.h"
#include "game/world/StageManager.h"
#include "services/gameservices/GPGSIds.h"
#include "services/gameservices/PlayGameMgr.h"
#include "services/review/GameReviewManager.h"

namespace {

// The three waits of the opening, in seconds. The ready sign comes after 1, the go sign 1.5 later
// and play 0.5 after that, so about 3 seconds pass before the clock starts, plus the few frames
// spent changing state.
constexpr float kWaitSeconds = 1.0f;
constexpr float kReadyWaitSeconds = 1.5f;
constexpr float kGoWaitSeconds = 0.5f;
constexpr float kComboSpeed = 2.0f;
constexpr float kComboSeconds = 3.0f;
constexpr float kDrainStepRise = 0.2f;
constexpr float kFinalSectionMultiple = 3.0f;
const char* const kStartSpeech = "i will help you";

void playSound(GAME_SOUND sound, bool loop = false) {
    if (auto* manager = GameSoundManager::Instance()) manager->PlaySound_ByDefine(sound, loop);
}

std::string stringOf(const char* key) {
    if (auto* strings = QVTableManager::Instance()) return strings->GetString(key);
    return key;
}

// Copies a template under `parent`, centred on it.
engine::SceneObject* instantiateCentred(const std::string& path, engine::SceneObject* parent) {
    engine::SceneObject* copy = engine::Runtime::current().templates().instantiate(path, parent);
    if (!copy) {
        // The callers in this file accept null, so a missing template costs its popup or sign but
        // does not stop the game flow.
        Debug::LogError("GameControlMgr : no template " + path);
        return nullptr;
    }
    if (auto* rt = copy->getComponent<engine::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
    return copy;
}

void addPopupEaseIfMissing(engine::SceneObject* object) {
    // A template may carry its own PopupEase; adding another would put two eases on one object.
    if (object && !object->getComponent<PopupEase>()) object->addComponent<PopupEase>();
}

}  // namespace

void GameControlMgr::onCreate() {
    // Set before the stage and the runner are created, so that Instance() already answers during
    // their creation.
    m_instatnce = this;
    if (auto* stages = StageManager::Instance()) stages->CreateDefaultStage();
    if (auto* runners = RunnerManager::Instance())
        if (engine::SceneObject* model = runners->CreateRunner()) runner = model->getComponent<RunnerController>();
}

void GameControlMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->nowScene(GAME_SCENE::game);

    if (auto* progress = StageSectionManager::Instance()) {
        // SaveGameResultAndShow raises these flags but does not lower them, so they are cleared
        // here to speak of this game alone.
        progress->m_isOpenNextChallenge = false;
        progress->m_isAllStageClear = false;
    }
    // The labels are written once, so the final-section flag in the table manager must be set
    // before this scene starts. With the default distances they read 500m, 600m and 700m, or
    // 1500m, 1800m and 2100m on a final section.
    engine::Text* starLabels[] = {m_textDistanceStar1.get(), m_textDistanceStar2.get(), m_textDistanceStar3.get()};
    for (int i = 0; i < 3; ++i)
        if (starLabels[i]) starLabels[i]->setText(std::to_string(static_cast<int>(GetDistanceByStarCount(i + 1))) + "m");
    if (auto* pauseObject = m_goBtnPause.get())
        if (auto* button = pauseObject->getComponent<ButtonPointerDown>()) {
            // The callback holds handles, not raw pointers, and looks the controller up at the
            // moment of the press. The button may come back null, which does no harm because
            // OnButtonPause does not use its argument.
            engine::Handle<GameControlMgr> self(this);
            engine::Handle<ButtonPointerDown> pressed(button);
            button->onPointerDown.add([self, pressed] {
                if (auto* controller = self.get()) controller->OnButtonPause(pressed.get());
            });
        }
    fReadyGoTime = 0.0f;
    SetSpeechBubbleText_Start();
    // WAIT_PREPARE has no case in update, so the opening cannot begin until this line has run.
    gameState = GAME_STATE::WAIT;

    playSound(GAME_SOUND::ingame_bgm, true);
    if (auto* quests = QuestDataManager::Instance()) quests->ResetQuestProceed();
}

void GameControlMgr::update() {
    // The opening, the clock and the drain all count this delta, so GamePause holds them by
    // setting the time scale to 0.
    const float dt = engine::Time::deltaTime();
    // Read before the switch, so the result saved in this same frame uses the latest distance and
    // not that of the frame before.
    CheckScore();
    CheckCombo();

    switch (gameState) {
        case GAME_STATE::WAIT:
            fReadyGoTime += dt;
            if (fReadyGoTime >= kWaitSeconds) gameState = GAME_STATE::READY;
            break;
        case GAME_STATE::READY:
            Display_Ready();
            // The same timer serves each wait of the opening, so it has to be zeroed before the
            // next one counts.
            fReadyGoTime = 0.0f;
            gameState = GAME_STATE::READY_WAIT;
            break;
        case GAME_STATE::READY_WAIT:
            fReadyGoTime += dt;
            if (fReadyGoTime >= kReadyWaitSeconds) gameState = GAME_STATE::GO;
            break;
        case GAME_STATE::GO:
            Display_Go();
            fReadyGoTime = 0.0f;
            gameState = GAME_STATE::GO_WAIT;
            break;
        case GAME_STATE::GO_WAIT:
            fReadyGoTime += dt;
            if (fReadyGoTime >= kGoWaitSeconds) {
                // This call also moves the state on to START_WORD, which is why no state is
                // assigned here.
                GameStartValueInit();
                if (auto* bubble = m_goSpeechBubble.get()) bubble->setActive(false);
            }
            break;
        case GAME_STATE::START_WORD:
            EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "", std::any(GAME_ACCESS{}));
            // Assigned after the event call, so a state that a handler sets during the call is
            // overwritten.
            gameState = GAME_STATE::GAME_PROCESS;
            break;
        case GAME_STATE::GAME_PROCESS: {
            // Energy that reaches 0 in this frame is acted on in the next one at the earliest, so
            // an AddEnergy in between keeps the run alive. In Correct_Run_Base an empty bar does
            // not end the game.
            if (fEnergy > 0.0f)
                fEnergy = std::max(fEnergy - fDecreaseEnergySpeed * fDecreaseEnergyStep * dt, 0.0f);
            else if (m_gameStyle == GAME_STYLE::Always_Run_Base)
                gameState = GAME_STATE::GAME_RESULT;
            ApplyEnergyBar(fEnergy);
            fGameTime -= dt;
            if (fGameTime <= 0.0f) {
                // Held at exactly 0 so the clock shows no negative time; SaveGameResultAndShow
                // reads this 0 as having lasted the whole game in Always_Run_Base.
                fGameTime = 0.0f;
                gameState = GAME_STATE::GAME_RESULT;
            }
            const int minutes = static_cast<int>(fGameTime / 60.0f);
            // Each time the whole minutes left change, the drain gets faster. With the default
            // speed of 0.5, a 120 second game loses 0.5 energy a second until less than 60 seconds
            // are left, then 0.6. A 360 second game has five such rises and ends at a factor of 2,
            // or 1.0 a second.
            if (minutes != nGameTimeSave) {
                nGameTimeSave = minutes;
                fDecreaseEnergyStep += kDrainStepRise;
            }
            if (auto* speech = NotRunSpeechMgr::Instance()) speech->Check_NotRun(fEnergy);
            break;
        }
        case GAME_STATE::GAME_RESULT:
            SaveGameResultAndShow();
            if (auto* bubble = m_goSpeechBubble.get()) bubble->setActive(false);
            // The state lasts one frame, so the result is saved and the stars are paid once.
            // update has no case for GAME_RESULT_WAIT, so the machine rests there.
            gameState = GAME_STATE::GAME_RESULT_WAIT;
            break;
        case GAME_STATE::GAME_FINISH:
            gameState = GAME_STATE::GAME_NONE;
            break;
        default:
            break;
    }

    // Both displays drop the fraction while the star test does not round: 499.9 shows as 499 and
    // earns no first star at a limit of 500.
    if (auto* digits = m_numberScore.get()) digits->SetNumber(static_cast<int>(fRunDistance));
    if (auto* clock = m_clock.get()) clock->SetTime(static_cast<int>(fGameTime));
}

// Capped at the top only, so the amount should not be negative. With a maximum of 30, adding 10 to
// 25 gives 30.
void GameControlMgr::AddEnergy(float _fAddEnergy) {
    fEnergy = std::min(fEnergy + _fAddEnergy, fMaxEnergy);
    ApplyEnergyBar(fEnergy);
}

void GameControlMgr::SubEnergy(float _fSubEnergy) {
    fEnergy = fEnergy - _fSubEnergy <= 0.0f ? 0.0f : fEnergy - _fSubEnergy;
    ApplyEnergyBar(fEnergy);
}

void GameControlMgr::ApplyEnergyBar(float _fEnergy) {
    // The slider takes the share of the maximum: 15 of 30 gives 0.5.
    if (auto* slider = energySlider.get()) slider->setValue(_fEnergy / fMaxEnergy, false);
}

// A combo completed while another is running starts the three seconds afresh; the times do not add
// up and the speed stays at 2.
void GameControlMgr::ComboCompleteStart() {
    fComboSpeed = kComboSpeed;
    fComboTime = kComboSeconds;
}

void GameControlMgr::CheckCombo() {
    if (fComboTime <= 0.0f) return;
    fComboTime -= engine::Time::deltaTime();
    // The speed is put back in the frame where the time runs out; the early return above then
    // skips the work until the next combo.
    if (fComboTime <= 0.0f) {
        fComboSpeed = 1.0f;
        fComboTime = 0.0f;
    }
}

// True as soon as play ends, which is one frame before SaveGameResultAndShow runs.
bool GameControlMgr::IsGameOver() const {
    return gameState == GAME_STATE::GAME_RESULT || gameState == GAME_STATE::GAME_RESULT_WAIT ||
           gameState == GAME_STATE::GAME_FINISH;
}

float GameControlMgr::StarDistanceMultiple() const {
    auto* table = QVTableManager::Instance();
    return table && table->m_isChallengeAllSection ? kFinalSectionMultiple : 1.0f;
}

// Gives the distance that a star count from 1 to 3 asks for. It must use the same limits and
// multiplier as GetRewardStarCount, or the labels would promise stars at other distances than
// those that earn them.
float GameControlMgr::GetDistanceByStarCount(int _starCount) const {
    const float m = StarDistanceMultiple();
    switch (_starCount) {
        case 1: return m_fRunClearLimitDistance * m;
        case 2: return m_fRunClearLimitDistance_Star2 * m;
        case 3: return m_fRunClearLimitDistance_Star3 * m;
        default: return m_fRunClearLimitDistance;
    }
}

void GameControlMgr::GameStartValueInit() {
    // Always_Run_Base starts full and lives off the bar; Correct_Run_Base starts empty and has to
    // be given energy through AddEnergy.
    fEnergy = m_gameStyle == GAME_STYLE::Always_Run_Base ? fMaxEnergy : 0.0f;
    auto* table = QVTableManager::Instance();
    const float length = table && table->m_isChallengeAllSection ? fMaxGameTime_Final : fMaxGameTime_General;
    fGameTime = fMaxGameTime = length;
    // The 0.1 keeps a full length from counting as a minute of its own. For 120 seconds this gives
    // 1, the same as the first frame of play computes; a plain division would give 2 and raise the
    // drain at once.
    nGameTimeSave = static_cast<int>((length - 0.1f) / 60.0f);
    if (auto* caption = textDesc.get()) caption->setText(stringOf("MSG_ENERGY"));
    gameState = GAME_STATE::START_WORD;
}

// The next update sends the start-word event and goes back to play; energy and clock stand still
// for that frame. Call it during play only, as it replaces the current state without looking at
// it.
void GameControlMgr::PrepareWord() { gameState = GAME_STATE::START_WORD; }

void GameControlMgr::OnButtonPause(ButtonPointerDown*) {
    playSound(GAME_SOUND::button);
    ShowGamePause();
}

void GameControlMgr::ShowBlackScreen() {
    engine::SceneObject* black = instantiateCentred(m_goBlackScreen, m_goParentResult.get());
    addPopupEaseIfMissing(black);
    // Kept so that ShowGamePause can hand it to the popup, which has to remove it on closing.
    m_blackScreen = black;
}

void GameControlMgr::ShowGamePause() {
    // Created before the popup and under the same parent, so the popup is the later child of the
    // two.
    ShowBlackScreen();
    engine::SceneObject* popup = instantiateCentred(m_goGamePause, m_goParentResult.get());
    if (!popup) return;
    if (auto* pause = popup->getComponent<GamePause>()) pause->m_blackScreen = m_blackScreen;
    addPopupEaseIfMissing(popup);
}

namespace {
void showSign(const std::string& path, engine::SceneObject* parent, GAME_SOUND sound) {
    engine::SceneObject* sign = instantiateCentred(path, parent);
    if (sign) {
        // A sign template without a QuestionResult gets one here. The sound below plays even when
        // the template is missing.
        if (!sign->getComponent<QuestionResult>()) sign->addComponent<QuestionResult>();
        addPopupEaseIfMissing(sign);
    }
    playSound(sound);
}
}  // namespace

void GameControlMgr::Display_Ready() { showSign(m_prefab_Ready, m_goParentDisplayReadyGo.get(), GAME_SOUND::ready); }

void GameControlMgr::Display_Go() { showSign(m_prefab_Go, m_goParentDisplayReadyGo.get(), GAME_SOUND::start); }

void GameControlMgr::ApplySpeechBubble(const std::string& _text) {
    if (auto* label = m_textBubble.get()) label->setText(NotRunSpeechMgr::BreakBubbleLine(_text));
}

void GameControlMgr::SetSpeechBubbleText_Start() { ApplySpeechBubble(kStartSpeech); }

int GameControlMgr::CalcScore() const {
    auto* model = runner.get();
    return model ? static_cast<int>(model->sceneObject()->worldPosition().z) : 0;
}

void GameControlMgr::CheckScore() {
    if (auto* label = scoreLabel.get()) label->setText("Score : " + std::to_string(CalcScore()) + "m");
    if (auto* model = runner.get()) {
        // With no runner the last distance stays in place, so the result still has a value to work
        // with.
        fRunDistance = model->sceneObject()->worldPosition().z;
        if (auto* lives = lifePanel.get()) lives->UpdateLife(model->Life());
    }
}

void GameControlMgr::ApplyTimeBar(float _fTime) {
    auto* gauge = controlGameTime.get();
    if (!gauge) {
        Debug::Log("controlGameTime == null");
        return;
    }
    // Needs GameStartValueInit to have run, because fMaxGameTime is 0 until then and cannot serve
    // as a divisor.
    gauge->SetScale(_fTime / fMaxGameTime);
}

int GameControlMgr::GetRewardStarCount() {
    const float m = StarDistanceMultiple();
    // Tested from the highest limit down, since a distance that reaches three stars also passes
    // the lower ones. On a final section with the default limits, 1900 misses 2100 but reaches
    // 1800 and earns 2.
    if (fRunDistance >= m_fRunClearLimitDistance_Star3 * m) return 3;
    if (fRunDistance >= m_fRunClearLimitDistance_Star2 * m) return 2;
    if (fRunDistance >= m_fRunClearLimitDistance * m) return 1;
    return 0;
}

// Handles a word-book section and a course section separately: the first only updates its own
// record, the second can also pass the section, unlock the next one and report the total of stars.
// Both end in ShowGameResult, which pays the stars.
void GameControlMgr::SaveGameResultAndShow() {
    if (auto* review = GameReviewManager::Instance()) review->AddShowGameResultCount();

    auto* table = QVTableManager::Instance();
    if (!table) {
        Debug::LogError("SaveGameResultAndShow : no word tables");
        return;
    }
    const int s = table->m_nChallengeStageIndex;
    const int c = table->m_nChallengeSectionIndex;
    const bool isFinal = table->m_isChallengeAllSection;
    const int stars = GetRewardStarCount();
    const float distance = fRunDistance;
    auto* quests = QuestDataManager::Instance();
    auto proceed = [quests](QuestType type, int count, int value) {
        if (quests) quests->QuestProceed(type, count, value);
    };

    if (table->m_typeChallengeWord == WORD_TYPE::Custom) {
        if (stars >= 2) proceed(QuestType::Play_My_Word_List, 1, 0);
        auto* sections = CustomSectionManager::Instance();
        auto record = sections ? sections->GetSectionData(s, c) : nullptr;
        float best = distance;
        if (record) {
            // The record is raised before best is read from it, so a new record shows the same
            // number twice: with 550 stored and 620 run, the popup gets 620 and 620.
            if (distance > record->fBestDistance) {
                record->fBestDistance = distance;
                sections->Save();
            }
            if (stars != record->nStarCount) {
                record->nStarCount = stars;
                sections->Save();
            }
            best = record->fBestDistance;
        } else if (auto* windows = WindowManager::Instance()) {
            // A missing record is reported, but the game still ends normally: the distance just
            // run stands in as the best one, and the result popup follows.
            windows->PushOk(stringOf("STR_NOTICE"),
                            "custom stage:" + std::to_string(s) + " section: " + std::to_string(c) + " game result error!!",
                            [] {});
        }
        ShowGameResult(distance, best, stars, 0.0f);
        return;
    }
    if (table->m_typeChallengeWord != WORD_TYPE::StageSection) return;

    auto* progress = StageSectionManager::Instance();
    auto record = progress ? progress->GetSectionData(s, c) : nullptr;
    if (!record) return;

    float marathon = 0.0f;
    // Correct_Run_Base is cleared by reaching the first star's distance, Always_Run_Base by
    // lasting until the clock is at 0. Running out of energy earlier therefore does not clear the
    // section, whatever the distance.
    const bool cleared = (m_gameStyle == GAME_STYLE::Correct_Run_Base && stars >= 1) ||
                         (m_gameStyle == GAME_STYLE::Always_Run_Base && fGameTime <= 0.0f);
    // Must be read before isPass is set below; the first-clear tests depend on the old value.
    const bool wasPassed = record->isPass;
    bool saved = false;
    auto save = [&] {
        progress->Save();
        saved = true;
    };
    if (cleared) {
        // The marathon distance belongs to the first clear. On a replay, or without the level
        // manager, it stays 0.
        if (!wasPassed) {
            auto* level = SelectLevelManager::Instance();
            if (level) marathon = isFinal ? level->MARATHON_FINAL_SECTION() : level->MARATHON_NORMAL_SECTION();
        }
        int nextStage = s;
        int nextSection = c + 1;
        // Past the last section the next one is the first of the following stage: in a stage of 5
        // sections, index 4 leads to 5, which becomes section 0 of the next stage. After the last
        // stage there may be no such record, so next is tested before use.
        if (nextSection >= progress->GetSectionCount(s)) {
            nextStage = s + 1;
            nextSection = 0;
            if (nextStage >= progress->GetStageCount() && !wasPassed) progress->m_isAllStageClear = true;
        }
        // Set before the unlocking, so the save made there already holds the pass.
        record->isPass = true;
        auto next = progress->GetSectionData(nextStage, nextSection);
        // A section that is already open is left alone, so replays neither raise the flag nor
        // count for the quest again.
        if (next && next->isLock) {
            next->isLock = false;
            save();
            progress->m_isOpenNextChallenge = true;
            proceed(QuestType::Next_Challenge_Open, 1, 0);
        }
    }
    // Reported for failed runs too. Here the distance goes in as the value with a count of 0,
    // where the other quests pass a count of 1.
    proceed(QuestType::Run_3000_meter, 0, static_cast<int>(distance));
    if (stars >= 2) {
        if (m_isAllClear) proceed(QuestType::All_Clear_Race, 1, 0);
        if (stars == 3) proceed(QuestType::Complete_3_Star, 1, 0);
    }
    // Distance and stars are raised independently and are not lowered by a weaker run.
    if (distance > record->fBestDistance) {
        record->fBestDistance = distance;
        save();
    }
    if (stars > record->nStarCount) {
        record->nStarCount = stars;
        save();
    }
    // A first clear that changed nothing else (the last section of the course, already at its
    // best) would otherwise lose its pass at the next start.
    if (record->isPass && !wasPassed && !saved) save();
    // Asked for after the star record has been updated, so that the total can include this run.
    if (auto* games = PlayGameMgr::Instance()) games->ReportScore(GPGSIds::GetLeaderboardId_StarRanking(), progress->GetAllStarCount());
    ShowGameResult(distance, record->fBestDistance, stars, marathon);
}

void GameControlMgr::ShowGameResult(float fNowDistance, float fBestDistance, int _nRewardStarCount, float _fMarathonRun) {
    // Pays the stars of this run, not the gain over the record, so a replay pays again. It comes
    // before the popup is created, so a missing template does not cost the player the stars.
    if (auto* money = QVMoneyManager::Instance()) money->AddStar(_nRewardStarCount);
    ShowBlackScreen();
    engine::SceneObject* popup = instantiateCentred(m_goGameResult, m_goParentResult.get());
    if (!popup) return;
    auto* result = popup->getComponent<GameResult>();
    if (!result) result = popup->addComponent<GameResult>();
    result->SetInfo(fNowDistance, fBestDistance, _nRewardStarCount, _fMarathonRun);
    addPopupEaseIfMissing(popup);
}
