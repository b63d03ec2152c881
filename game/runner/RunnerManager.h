#pragma once
// Creates runner models from their templates: the selected character's runner for the game
// scene and a runner of any character for the battle. A persistent single instance the loading
// scene copies from its template; a later copy registers nothing and stays inert.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ComponentBase.h"

class RunnerManager : public ComponentBase {
public:
    static constexpr const char* kRunnerFolder = "Prefabs/Runner/";

    static RunnerManager* Instance() { return m_instatnce.get(); }
    // Without runners set on the template, the first copy takes the registered runner models.
    void onCreate() override;

    // The selected character's runner for the game scene (kept in m_nowRunner).
    engine::SceneObject* CreateRunner();
    // Falls back to the first of m_arrayRunner (logged) when no character is selected or its
    // model is missing; null only when there is nothing to build.
    engine::SceneObject* CreateRunner_BySelect();
    // A fresh runner of that character type for the battle; null for an unknown type.
    engine::SceneObject* CreateRunnerByType(int nType);
    // A runner template chosen uniformly; empty when there is none.
    std::string GetRandomRunner() const;
    engine::SceneObject* CreateRunner_ByRandom();

    engine::SceneObject* nowRunner() const { return m_nowRunner.get(); }
    engine::SceneObject* enemyRunner() const { return m_enemyRunner.get(); }

    static inline engine::Handle<RunnerManager> m_instatnce;
    std::vector<std::string> m_arrayRunner;  // runner template paths
    engine::Handle<engine::SceneObject> m_nowRunner;
    engine::Handle<engine::SceneObject> m_enemyRunner;
};
