/*
 * Loads the popup canvas under the manager and binds it to the main camera, again after each scene
 * load, since the camera may have changed with the scene.
 */
#include "framework/popups/PanelInstantManager.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/resources/PrefabLoader.h"

void PanelInstantManager::onCreate() {
    // When setInstance refuses, no canvas is loaded for this object.
    if (!setInstance()) return;
    model = PrefabLoader::load(PREFAB_NAME, sceneObject());
    reloadCamera();
}

GameModelPanelInstant* PanelInstantManager::GetInstant() {
    PanelInstantManager* manager = Instance();
    engine::SceneObject* canvas = manager ? manager->model.get() : nullptr;
    return canvas ? canvas->getComponent<GameModelPanelInstant>() : nullptr;
}

void PanelInstantManager::reloadCamera() {
    engine::SceneObject* canvasObject = model.get();
    if (!canvasObject) return;
    auto* canvas = canvasObject->getComponent<engine::Canvas>();
    if (!canvas) return;
    auto& rt = engine::Runtime::current();
    for (engine::Component* c : rt.components()) {
        auto* camera = dynamic_cast<engine::Camera*>(c);
        // The first match wins; without one the canvas keeps the worldCamera it had.
        if (camera && camera->sceneObject()->tag() == "MainCamera") {
            canvas->worldCamera = camera;
            return;
        }
    }
}
