#pragma once
// Holds the popup canvas, copied from its template when the manager is made and kept across
// scene loads with it.

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/core/UniqueComponent.h"

class GameModelPanelInstant;

class PanelInstantManager : public UniqueComponent<PanelInstantManager> {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Common/[Panel Instant]";

    void onCreate() override;
    void onSceneLoaded(int) override { reloadCamera(); }

    // The canvas component of the popup canvas, making the manager on first request; none
    // without a canvas.
    static GameModelPanelInstant* GetInstant();
    // Binds the canvas to the scene object tagged "MainCamera", when it has a camera.
    void reloadCamera();

    engine::SceneObject* Model() const { return model.get(); }
    engine::Handle<engine::SceneObject> model;
};

// The component on the popup canvas; its references are set in the canvas template.
class GameModelPanelInstant : public engine::Component {
public:
    static constexpr const char* PanelInstanceTagName = "[Panel Instant]";

    engine::Handle<engine::SceneObject> objGlobalConcentrate;
    engine::Handle<engine::SceneObject> objPopupContainer;
    engine::Handle<engine::SceneObject> objLoading;
    engine::Handle<engine::SceneObject> objConcentrate;
    engine::Handle<engine::SceneObject> objLoadingContent;
    engine::Handle<engine::SceneObject> objConcentrateContent;
    engine::Handle<engine::Text> txtLoadingText;
};
