#pragma once
// A backdrop of two images scrolling left as one endless strip in a screen-space scene: the
// left image moves, the right one sits against it, and they swap once the left one's centre
// has passed half a reference width left of the middle.

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ComponentBase.h"

class SimpleParallax : public ComponentBase {
public:
    void onCreate() override;
    void lateUpdate() override;

    // The canvas whose reference width is the screen width in layout units.
    engine::Handle<engine::Canvas> m_scaler;
    engine::Handle<engine::Image> m_image_1;
    engine::Handle<engine::Image> m_image_2;
    float m_fMoveSpeed = 20.0f;  // layout units per second
    engine::Handle<engine::RectTransform> m_rt_1, m_rt_2;
    engine::Handle<engine::RectTransform> m_rt_Left, m_rt_Right;

private:
    void findRects();
};
