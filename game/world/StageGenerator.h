#pragma once
// Extends the track of a running scene as the runner advances: keeps `preInstantiate` pieces
// ahead of the runner's current piece and at most `preInstantiate` + 2 in place, reusing pieces
// that fell behind instead of making new ones.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ComponentBase.h"
#include "game/world/FreeStage.h"

class StageGenerator : public ComponentBase {
public:
    static constexpr int StageTipSize = 30;

    void start() override;
    void update() override;

    // The tip the track must reach for a runner at `z` (whole pieces, toward zero).
    int TargetTipIndex(float z) const { return preInstantiate + static_cast<int>(z / StageTipSize); }
    void UpdateStage(int toTipIndex);
    // Null (logged) when the theme has no piece templates.
    engine::SceneObject* GenerateStage(int tipIndex);
    void DestroyOldestStage();
    // An inactive pooled piece of that template, or null.
    engine::SceneObject* GetFreeStage(int _stageIndex) const;
    void AddFreeStage(int _stageIndex, engine::SceneObject* _goStage);
    void DeactiveFreeStage(engine::SceneObject* _goStage);

    int currentTipIndex = 0;
    engine::Handle<engine::SceneObject> character;
    std::vector<std::string> m_listStageTips;  // template paths
    int startTipIndex = 1;
    int preInstantiate = 3;
    std::vector<engine::Handle<engine::SceneObject>> generatedStageList;
    std::vector<FreeStage> m_listFreeStage;
    bool m_isUseFreeStage = true;
};
