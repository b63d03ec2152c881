#include "game/world/StageManager.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "framework/logging/Debug.h"
#include "game/world/EnemyPoint.h"
#include "game/world/StageControl.h"
#include "game/world/layouts/RunnerWorldLayout.h"

void StageManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("StageManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
    if (m_arrayStageControl.empty()) m_arrayStageControl = runnerThemeTemplates();
}

std::string StageManager::GetRandomStageControl() const {
    if (m_arrayStageControl.empty()) return {};
    int index = engine::Random::shared().range(0, static_cast<int>(m_arrayStageControl.size()));
    return m_arrayStageControl[static_cast<std::size_t>(index)];
}

engine::SceneObject* StageManager::placePiece(const std::string& path, float z) {
    engine::SceneObject* piece = engine::Runtime::current().templates().instantiate(path);
    if (!piece) {
        Debug::LogError(fmt::format("resource file not exist : {}", path));
        return nullptr;
    }
    piece->transform().localPosition = glm::vec3(0.0f, 0.0f, z);
    m_arrayDefaultStage.emplace_back(piece);
    return piece;
}

// No obstacle behind the start line, where it would stand between the trailing camera and the
// runner, nor on the theme's clear first metres after it. The two default pieces are never
// pooled, so what is taken from them stays taken.
void StageManager::clearObstacles(engine::SceneObject& piece, float before) {
    if (auto* point = piece.getComponent<EnemyPoint>(); point && piece.worldPosition().z < before) point->prefab.clear();
    for (std::size_t i = 0; i < piece.childCount(); ++i) clearObstacles(*piece.child(i), before);
}

void StageManager::CreateDefaultStage() {
    if (m_arrayStageControl.empty() && m_testStageControl.empty()) return;
    // The draw is made even with a test theme, so a scene sees the same numbers either way.
    std::string theme = GetRandomStageControl();
    if (!m_testStageControl.empty()) theme = m_testStageControl;

    engine::SceneObject* control = engine::Runtime::current().templates().instantiate(theme);
    m_nowStageControl = control;
    m_arrayDefaultStage.clear();
    if (!control) {
        Debug::LogError(fmt::format("resource file not exist : {}", theme));
        return;
    }
    auto* stage = control->getComponent<StageControl>();
    if (!stage) {
        Debug::LogError(fmt::format("StageControl missing on theme : {}", theme));
        return;
    }
    std::string first = stage->GetRandomPrefab();
    if (!first.empty())
        if (engine::SceneObject* behind = placePiece(first, -kPieceLength))
            clearObstacles(*behind, std::numeric_limits<float>::infinity());
    std::string second = stage->GetRandomPrefab();
    if (!second.empty())
        if (engine::SceneObject* start = placePiece(second, 0.0f)) clearObstacles(*start, stage->m_fStartClear);
}
