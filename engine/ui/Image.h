#pragma once
// A sprite (or a plain colour without one) stretched over the rectangle; "filled" images show
// the part of the sprite that fillAmount says, from the left.

#include "engine/render/Images.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    SpriteRef sprite;
    Type type = Type::Simple;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Sets the sprite by resource path; false (and no sprite) when there is none.
    bool setSprite(std::string_view resourcePath);
    // Sizes the rectangle to the sprite.
    void setNativeSize();
    void draw(UiDrawContext& context) override;
};

}  // namespace engine
