#pragma once
// Something a canvas draws: a colour (alpha included) and whether it catches the pointer.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Renderer;
class Canvas;

struct UiDrawContext {
    Renderer& renderer;
    const Canvas& canvas;
    Rect screenRect;    // this graphic's rectangle on the screen
    float alpha = 1.0f; // the product of the canvas groups above it
    float pixelScale = 1.0f;  // screen pixels per canvas unit, with the parents' scales
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void setAlpha(float a) { color.a = a; }
    float alpha() const { return color.a; }
    virtual void draw(UiDrawContext& context) = 0;
};

// Multiplies the alpha of everything below it; can stop its subtree from taking the pointer.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips its subtree to its rectangle (scroll views' viewports).
class RectMask : public Component {};

}  // namespace engine
