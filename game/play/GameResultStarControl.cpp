/*
 * Plays the star reward of the result popup. PlayReward hides the stars and starts RewardTask,
 * which then shows the earned ones in turn with a scale effect, a shake and a sound. Both work on
 * m_listStar, whose order from left to right is the order in which stars are paid out.
 */
#include "game/play/GameResultStarControl.h"

#include <string>

#include "framework/logging/Debug.h"
#include "framework/sound/GameSoundManager.h"
#include "framework/widgets/PanelShaker.h"
#include "framework/widgets/ScaleAction.h"

namespace {
constexpr double kFirstStarDelay = 1.5;
constexpr double kStarInterval = 1.0;
}  // namespace

void GameResultStarControl::onCreate() { collectStars(); }

// Stars that are not set are left out, so the list can be shorter than three and later stars move
// up a place.
void GameResultStarControl::collectStars() {
    m_listStar.clear();
    for (auto* star : {m_star_left.get(), m_star_center.get(), m_star_right.get()})
        if (star) m_listStar.emplace_back(star);
}

void GameResultStarControl::ResetStar() {
    for (auto& handle : m_listStar)
        if (auto* star = handle.get()) star->setActive(false);
}

void GameResultStarControl::PlayReward(int nStarCount) {
    // The stars may have been set after creation (a popup built in code).
    if (m_listStar.empty()) collectStars();
    ResetStar();
    startTask(RewardTask(nStarCount));
}

// With nStarCount 2 the first star shows at 1.5 s and the second at 2.5 s. Zero or less shows
// none, and more than 3 acts like 3.
engine::Task GameResultStarControl::RewardTask(int nStarCount) {
    co_await engine::seconds(kFirstStarDelay);
    Debug::Log("Reward nStarCount : " + std::to_string(nStarCount));
    for (int i = 0; i < 3; ++i) {
        // Each star is fetched again through its handle, because the task sleeps between rounds
        // and the object may be gone by then.
        engine::SceneObject* star =
            i < static_cast<int>(m_listStar.size()) ? m_listStar[static_cast<std::size_t>(i)].get() : nullptr;
        ScaleAction* action = star ? star->getComponent<ScaleAction>() : nullptr;
        if (i < nStarCount && action) {
            Debug::Log("action : " + std::to_string(i));
            star->setActive(true);
            action->Action(1.7f, 1.0f, 2.0f);
            if (auto* shaker = m_panelShaker.get()) shaker->VibrateForTime(0.2f);
            if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::star_get, false);
        }
        co_await engine::seconds(kStarInterval);
    }
}
