#pragma once
// One digit of a number drawn with pictures: shows one of ten digit sprites on its image and
// sizes its rectangle to that sprite.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ImageNumber : public engine::Component {
public:
    // Takes the rectangle and the image of its own object.
    void onCreate() override;

    // Shows the sprite of `number` (0 to 9) and sizes the rectangle to it, at scale 1.
    // A value with no sprite is refused with an error line; the digit keeps what it showed.
    void SetNumber(int number);
    // Moves the digit's centre to x; y stays.
    void SetPosX(float x);
    // Width in pixels of the digit now shown.
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

    engine::Handle<engine::RectTransform> m_rt;
    engine::Handle<engine::Image> m_image;
    // Index i shows the digit i; set on the digit template.
    std::vector<engine::SpriteRef> m_spriteNumbers;
    float m_width = 0.0f;
    float m_height = 0.0f;
};
