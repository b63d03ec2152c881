#pragma once
// Draws the canvases in sorting order, each followed by the cameras tied to it, and routes the
// pointer: pointer-down to the nearest handler above the topmost graphic under it, click on
// release over the same handler, drags to the nearest drag handler, wheel to the nearest
// scroll handler.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class InputField;
class Renderer;
class SceneObject;

class UiSystem {
public:
    void registerCanvas(Canvas* canvas);
    void draw(Renderer& renderer);
    void routeInput();

    // The topmost graphic under a screen point (pixels, y downwards), with its canvas.
    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };
    Hit raycast(glm::vec2 screenPoint);
    // The screen rectangle of a UI object (pixels, y downwards); empty when it is not under a canvas.
    Rect screenRectOf(const SceneObject* object) const;
    static Canvas* canvasOf(const SceneObject* object);

    void setFocus(InputField* field);
    InputField* focus() const;

    static UiSystem& shared();

private:
    std::vector<Canvas*> liveCanvases();
    // The perspective cameras tied to `canvas`, by depth.
    void drawCamerasAfter(Renderer& renderer, const Canvas* canvas);
    void pointerDown(glm::vec2 p);
    void pointerMove(glm::vec2 p);
    void pointerUp(glm::vec2 p);

    std::vector<Handle<Canvas>> m_canvases;
    Handle<Component> m_pressTarget;
    Handle<Component> m_dragTarget;
    Handle<Canvas> m_pressCanvas;
    Handle<InputField> m_focus;
    glm::vec2 m_pressPosition{0.0f};
    glm::vec2 m_lastPosition{0.0f};
    bool m_pressing = false;
    bool m_dragging = false;
};

}  // namespace engine
