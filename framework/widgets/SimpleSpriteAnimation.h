#pragma once
// Cycles an image through a list of sprites at a fixed frame rate, at most one frame change
// per rendered frame. Works on its own while its object is active.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"

class SimpleSpriteAnimation : public engine::Component {
public:
    void start() override;
    // In the late pass, after whatever moved the image this frame.
    void lateUpdate() override;

    engine::Handle<engine::Image> m_image;
    std::vector<engine::SpriteRef> m_arraySprite;
    int m_nFramePerSeconds = 16;
    float m_fTime = 0.0f;
    float m_fAnimationDelay = 0.0f;
    int m_nIndex = 0;

private:
    void show();
};
