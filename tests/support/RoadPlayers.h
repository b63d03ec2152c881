#pragma once
// A new player's game on the road, played headless in the real "Main" scene by a scripted
// player: it answers every question right a fixed time after the question appears (pressing the
// board's buttons through the pointer) and, if it steers, taps Left or Right whenever an
// obstacle it can see a short way ahead stands in its lane. Shared by the road benchmark and its
// test, so both measure the same player.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "data/courses/SelectLevelManager.h"
#include "data/strings/QVTableManager.h"
#include "data/words/WORD_TYPE.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/EventManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/play/GameControlMgr.h"
#include "game/question/AnswerButton.h"
#include "game/question/LetterBoardWidgets.h"
#include "game/question/WordControlMgr.h"
#include "game/runner/RunnerController.h"
#include "game/world/EnemyPoint.h"
#include "game/world/StageGenerator.h"
#include "game/world/StageManager.h"
#include "game/world/layouts/RunnerWorldLayout.h"

namespace roadplay {

struct Player {
    bool steers;
    double answerAfter = 3.0;  // seconds from a question's appearance to its right answer
    // Metres of road ahead it watches: a second of running at the base speed, as a player
    // reading the board glances at the road just ahead.
    float lookAhead = 5.0f;
};

inline constexpr Player kSteering{true};
inline constexpr Player kStraight{false};

// What a new player should reach in section 1: one star steering, and a fair way without.
inline constexpr float kSteeringGoal = 500.0f;
inline constexpr float kStraightGoal = 100.0f;

struct Run {
    float distance = 0.0f;
    int hits = 0;
    float firstHitZ = -1.0f;  // where the first obstacle was hit, -1 when none was
    std::string theme;
    std::string problem;  // set when the game could not be played
};

inline const std::vector<LevelType>& courses() {
    static const std::vector<LevelType> all = {LevelType::Kids, LevelType::Basic, LevelType::Toeic_700,
                                               LevelType::Toeic_800, LevelType::Toeic_900};
    return all;
}

// The themes in turn by seed, so that a few seeds meet every theme.
inline std::string themeOfSeed(std::uint64_t seed) {
    const std::vector<std::string> themes = runnerThemeTemplates();
    return themes[seed % themes.size()];
}

namespace detail {

struct Box {
    float x0, x1, z0, z1;
};

// The obstacles standing on the laid track, as the player sees them.
inline std::vector<Box> obstacles(StageGenerator& generator) {
    std::vector<Box> out;
    for (const auto& handle : generator.generatedStageList) {
        engine::SceneObject* piece = handle.get();
        if (!piece || !piece->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < piece->childCount(); ++i) {
            engine::SceneObject* point = piece->child(i);
            if (!point->getComponent<EnemyPoint>()) continue;
            for (std::size_t k = 0; k < point->childCount(); ++k) {
                engine::SceneObject* obstacle = point->child(k);
                if (!obstacle->isAlive() || obstacle->tag() != "Robo") continue;
                if (auto* box = obstacle->getComponent<engine::BoxCollider>()) {
                    const glm::vec3 lo = box->worldMin(), hi = box->worldMax();
                    out.push_back({lo.x, hi.x, lo.z, hi.z});
                }
            }
        }
    }
    return out;
}

// Metres to the nearest obstacle in lane `lane` within `reach` ahead of a runner at z, or
// nothing when the lane is clear that far.
inline std::optional<float> nearestIn(const std::vector<Box>& boxes, int lane, float z, float reach, float halfWidth) {
    const float x = static_cast<float>(lane) * RunnerController::LaneWidth;
    std::optional<float> nearest;
    for (const Box& b : boxes) {
        if (b.x1 <= x - halfWidth || b.x0 >= x + halfWidth) continue;
        if (b.z1 < z - halfWidth || b.z0 > z + reach) continue;
        const float d = std::max(b.z0 - z, 0.0f);
        if (!nearest || d < *nearest) nearest = d;
    }
    return nearest;
}

// The lane to steer to: the current one while it is clear, else the nearest clear lane that can
// be reached without crossing an obstacle right beside the runner; else the lane whose obstacle
// is farthest.
inline int laneToSteer(const std::vector<Box>& boxes, int current, float z, float reach) {
    constexpr float kHalfWidth = 0.35f;  // the runner's radius and a few centimetres
    constexpr float kBeside = 2.0f;      // a lane being crossed must be clear this far
    const auto ahead = nearestIn(boxes, current, z, reach, kHalfWidth);
    if (!ahead) return current;
    int best = current;
    float bestDistance = *ahead;
    for (int offset = 1; offset <= RunnerController::MaxLane - RunnerController::MinLane; ++offset)
        for (int lane : {current - offset, current + offset}) {
            if (lane < RunnerController::MinLane || lane > RunnerController::MaxLane) continue;
            bool crossable = true;
            for (int k = std::min(lane, current) + 1; k < std::max(lane, current); ++k)
                crossable = crossable && !nearestIn(boxes, k, z, kBeside, kHalfWidth);
            if (!crossable) continue;
            const auto d = nearestIn(boxes, lane, z, reach, kHalfWidth);
            if (!d) return lane;
            if (*d > bestDistance) {
                best = lane;
                bestDistance = *d;
            }
        }
    return best;
}

}  // namespace detail

// One game of section 1 of `course` on `theme` (a theme template, or empty for the game's own
// draw), with the run's random source seeded by `seed`.
inline Run play(LevelType course, std::uint64_t seed, const Player& player, const std::string& theme = {}) {
    Run run;
    engine::Settings::shared().set("language", "en");
    engine::testing::HarnessOptions options;
    options.resources = defaultResourcesDir();
    options.seed = seed;
    engine::testing::Harness h(options);
    registerGameScenes(h.runtime());
    EventManager::checkInstance();
    auto scene = [&] { return h.runtime().scenes().activeScene()->name(); };
    auto leave = [&](const std::string& name) {
        const double until = h.runtime().realTime() + 30.0;
        while (scene() == name && h.runtime().realTime() < until) h.frame();
    };
    auto finish = [&](const char* problem) {
        run.problem = problem;
        engine::Settings::shared().set("language", "");
        return run;
    };

    h.runtime().scenes().loadScene("Loading");
    h.frame();
    leave("Loading");
    if (!SelectLevelManager::Instance() || !QVTableManager::Instance() || !StageManager::Instance())
        return finish("\"Loading\" placed no managers");
    if (SelectLevelManager::Instance()->levelType() != course) {
        // The course's words come with a pass through "Loading", as after the course screen.
        SelectLevelManager::Instance()->SetLevelType(course);
        h.runtime().scenes().loadScene("Loading");
        h.frame();
        leave("Loading");
    }
    StageManager::Instance()->m_testStageControl = theme;
    QVTableManager::Instance()->SetChallengeInfo(0, 0, false, WORD_TYPE::StageSection);
    h.runtime().scenes().loadScene("Main");
    h.frame();
    GameControlMgr* game = GameControlMgr::Instance();
    if (scene() != "Main" || !game || !game->runner.get() || !game->m_wordControlMgr.get())
        return finish("\"Main\" did not start");
    if (auto* control = StageManager::Instance()->nowStageControl()) run.theme = control->name();
    engine::SceneObject* generatorObject = h.runtime().findObject("StageGenerator");
    StageGenerator* generator = generatorObject ? generatorObject->getComponent<StageGenerator>() : nullptr;
    if (!generator) return finish("no track generator");

    // Nobody watches: the world is not drawn. Drawing is three quarters of a headless frame and
    // decides nothing of the game.
    if (engine::SceneObject* camera = h.runtime().findObject("GameCamera"))
        if (auto* view = camera->getComponent<engine::Camera>()) view->setEnabled(false);

    RunnerController* runner = game->runner.get();
    WordControlMgr* board = game->m_wordControlMgr.get();
    auto& ui = h.runtime().ui();
    auto tap = [&](engine::Component* button) {
        const engine::Rect r = ui.screenRectOf(button->sceneObject());
        if (r.w <= 0 || r.h <= 0) return;
        h.pointerDown(r.x + r.w / 2, r.y + r.h / 2);
        h.pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    };
    // The right press for the question on the board, or null when none is left to make.
    auto rightPress = [&]() -> ButtonPointerDown* {
        for (auto& handle : board->m_list_btn_answer)
            if (ButtonPointerDown* b = handle.get())
                if (b->sceneObject()->getComponent<AnswerButton>()->isCorrect) return b;
        auto placed = [&](ButtonPointerDown* tile) {
            for (auto& s : board->m_list_holder)
                if (s.get() && s.get()->sceneObject()->getComponent<AlphabetHolder>()->m_alphabet_button.get() == tile)
                    return true;
            return false;
        };
        for (auto& s : board->m_list_holder) {
            AlphabetHolder* slot = s.get() ? s.get()->sceneObject()->getComponent<AlphabetHolder>() : nullptr;
            if (!slot || slot->m_alphabet_button.get()) continue;
            for (auto& handle : board->m_list_button) {
                ButtonPointerDown* tile = handle.get();
                if (tile && !placed(tile) && tile->sceneObject()->getComponent<AlphabetButton>()->m_alphabet == slot->m_alphabet)
                    return tile;
            }
            return nullptr;
        }
        return nullptr;
    };
    // What identifies the question on the board: its first choice or slot, by handle, so that a
    // new button made where an old one was freed still counts as a new question.
    auto questionOnBoard = [&]() -> engine::HandleId {
        if (!board->m_list_btn_answer.empty()) return board->m_list_btn_answer.front().id();
        if (!board->m_list_holder.empty()) return board->m_list_holder.front().id();
        return {};
    };

    const double limit = h.runtime().realTime() + 400.0;
    engine::HandleId question;
    double askedAt = 0.0;
    while (!game->IsGameOver() && runner->Life() > 0 && h.runtime().realTime() < limit) {
        const double now = h.runtime().realTime();
        if (engine::HandleId q = questionOnBoard(); !(q == question)) {
            question = q;
            askedAt = now;
        }
        if (!(question == engine::HandleId{}) && !board->isAnswerLocked() && now >= askedAt + player.answerAfter) {
            if (ButtonPointerDown* press = rightPress()) tap(press);
        }
        if (player.steers && runner->isGrounded() && !runner->IsStan()) {
            const float z = runner->sceneObject()->worldPosition().z;
            const int lane = detail::laneToSteer(detail::obstacles(*generator), runner->targetLane, z, player.lookAhead);
            if (lane != runner->targetLane) {
                const engine::KeyCode key = lane < runner->targetLane ? engine::KeyCode::LeftArrow : engine::KeyCode::RightArrow;
                h.pressKey(key);
                h.releaseKey(key);
            }
        }
        const int lifeBefore = runner->Life();
        h.frame();
        if (runner->Life() < lifeBefore && run.firstHitZ < 0.0f) run.firstHitZ = runner->sceneObject()->worldPosition().z;
    }
    run.distance = runner->sceneObject()->worldPosition().z;
    run.hits = RunnerController::DefaultLife - runner->Life();
    engine::Settings::shared().set("language", "");
    return run;
}

}  // namespace roadplay
