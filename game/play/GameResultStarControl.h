#pragma once
// The result popup's row of stars: after 1.5 s the earned stars pop in one per second.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class PanelShaker;

class GameResultStarControl : public ComponentBase {
public:
    void onCreate() override;

    // Hides every star and starts the star task.
    void PlayReward(int nStarCount);
    void ResetStar();

    engine::Handle<engine::SceneObject> m_star_left;
    engine::Handle<engine::SceneObject> m_star_center;
    engine::Handle<engine::SceneObject> m_star_right;
    std::vector<engine::Handle<engine::SceneObject>> m_listStar;
    engine::Handle<PanelShaker> m_panelShaker;

private:
    void collectStars();
    engine::Task RewardTask(int nStarCount);
};
