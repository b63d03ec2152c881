/*
 * Lays track pieces ahead of the runner and retires the oldest ones behind. Start adopts the
 * pieces already standing, copies the theme's template list and builds the first stretch; update
 * then extends the track whenever the runner's position calls for a higher tip index. Retired
 * pieces are either destroyed or deactivated for reuse, depending on m_isUseFreeStage.
 */
#include "game/world/StageGenerator.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "framework/logging/Debug.h"
#include "game/runner/RunnerManager.h"
#include "game/world/StageControl.h"
#include "game/world/StageManager.h"

void StageGenerator::start() {
    generatedStageList.clear();
    m_listStageTips.clear();
    if (auto* stages = StageManager::Instance()) {
        for (const auto& piece : stages->arrayDefaultStage())
            if (piece.get()) generatedStageList.push_back(piece);
        if (auto* theme = stages->nowStageControl())
            if (auto* control = theme->getComponent<StageControl>()) m_listStageTips = control->m_arrayStagePrefab;
    }
    if (auto* runners = RunnerManager::Instance()) character = runners->nowRunner();
    // One below the first index, because UpdateStage begins with the tip after the current one.
    // With startTipIndex 1 and preInstantiate 5, it builds tips 1 to 5.
    currentTipIndex = startTipIndex - 1;
    UpdateStage(preInstantiate);
}

void StageGenerator::update() {
    auto* runner = character.get();
    if (!runner) return;
    int target = TargetTipIndex(runner->worldPosition().z);
    if (currentTipIndex < target) UpdateStage(target);
}

// Builds every missing tip up to the target, then trims from the front. With preInstantiate 5, at
// most 7 pieces remain.
void StageGenerator::UpdateStage(int toTipIndex) {
    if (currentTipIndex >= toTipIndex) return;
    for (int i = currentTipIndex + 1; i <= toTipIndex; ++i)
        if (auto* piece = GenerateStage(i)) generatedStageList.emplace_back(piece);
    while (generatedStageList.size() > static_cast<std::size_t>(preInstantiate + 2)) DestroyOldestStage();
    // Advances even when a piece could not be made, so a failed tip leaves a gap and is not tried
    // again.
    currentTipIndex = toTipIndex;
}

engine::SceneObject* StageGenerator::GenerateStage(int tipIndex) {
    if (m_listStageTips.empty()) {
        Debug::LogError(fmt::format("StageGenerator : no stage piece for tip {}", tipIndex));
        return nullptr;
    }
    int k = engine::Random::shared().range(0, static_cast<int>(m_listStageTips.size()));
    // The tip index alone fixes the place along z: with a tip size of 30, tip 4 stands at 120.
    glm::vec3 position(0.0f, 0.0f, static_cast<float>(StageTipSize * tipIndex));
    if (m_isUseFreeStage) {
        if (auto* free = GetFreeStage(k)) {
            free->setActive(true);
            free->transform().localPosition = position;
            return free;
        }
    }
    const std::string& path = m_listStageTips[static_cast<std::size_t>(k)];
    engine::SceneObject* piece = engine::Runtime::current().templates().instantiate(path);
    if (!piece) {
        Debug::LogError(fmt::format("resource file not exist : {}", path));
        return nullptr;
    }
    piece->transform().localPosition = position;
    piece->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Recorded once, when created. The piece is still active, so it cannot be handed out again
    // until DestroyOldestStage deactivates it.
    if (m_isUseFreeStage) AddFreeStage(k, piece);
    return piece;
}

void StageGenerator::DestroyOldestStage() {
    if (generatedStageList.empty()) return;
    engine::Handle<engine::SceneObject> oldest = generatedStageList.front();
    generatedStageList.erase(generatedStageList.begin());
    auto* piece = oldest.get();
    // The piece may already be gone; its entry has been removed from the list either way, so the
    // trimming loop still ends.
    if (!piece) return;
    if (m_isUseFreeStage)
        piece->setActive(false);
    else
        piece->destroy();
}

// Matches on the template index, so a reused piece has the look that was drawn.
engine::SceneObject* StageGenerator::GetFreeStage(int _stageIndex) const {
    for (const auto& record : m_listFreeStage)
        if (record.stageIndex == _stageIndex)
            if (auto* piece = record.goStage.get(); piece && !piece->activeSelf()) return piece;
    return nullptr;
}

void StageGenerator::AddFreeStage(int _stageIndex, engine::SceneObject* _goStage) {
    m_listFreeStage.push_back(FreeStage{_stageIndex, _goStage});
}

void StageGenerator::DeactiveFreeStage(engine::SceneObject* _goStage) {
    if (_goStage) _goStage->setActive(false);
}
