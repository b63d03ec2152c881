#pragma once
// Picks the theme of a running scene and lays its first two track pieces (tips -1 and 0). A
// persistent single instance the loading scene copies from its template; a later copy
// registers nothing and stays inert.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ComponentBase.h"

class StageManager : public ComponentBase {
public:
    static constexpr float kPieceLength = 30.0f;

    static StageManager* Instance() { return m_instatnce.get(); }
    // Without themes set on the template, the first copy takes the registered theme templates.
    void onCreate() override;

    // The theme of the current scene and its two default pieces at z -30 and 0; nothing
    // without a theme. Called when a running scene is created.
    void CreateDefaultStage();
    // A theme template chosen uniformly; empty when there is none.
    std::string GetRandomStageControl() const;

    const std::vector<engine::Handle<engine::SceneObject>>& arrayDefaultStage() const { return m_arrayDefaultStage; }
    engine::SceneObject* nowStageControl() const { return m_nowStageControl.get(); }

    static inline engine::Handle<StageManager> m_instatnce;
    std::vector<std::string> m_arrayStageControl;  // theme template paths
    std::string m_testStageControl;                // when set, used instead of a random theme
    std::vector<engine::Handle<engine::SceneObject>> m_arrayDefaultStage;
    engine::Handle<engine::SceneObject> m_nowStageControl;

private:
    // Takes the obstacles off the points of `piece` that stand before world z `before`.
    static void clearObstacles(engine::SceneObject& piece, float before);
    engine::SceneObject* placePiece(const std::string& path, float z);
};
