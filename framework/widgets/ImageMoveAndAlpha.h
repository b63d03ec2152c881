#pragma once
// An image that drifts in one direction while it fades out or in (a point gain, the combo
// images, a speech bubble). A fade-out ends by deactivating its own object; the next Action
// activates it again and starts from the same rest position.
//
// The fade runs every frame while the object is active, Action or not, so an object that
// carries this is kept inactive until its first Action.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ImageMoveAndAlpha : public engine::Component {
public:
    LEXI_NESTED_ENUM(ImageMove, int, Left = 0, Right = 1, Up = 2, Down = 3, Stay = 4);
    // Down fades out, Up fades in.
    LEXI_NESTED_ENUM(ImageAlpha, int, Down = 0, Up = 1);

    void onCreate() override;
    void update() override;

    // Restarts the effect from the rest position.
    void Action(ImageAlpha _alphaType, float _alphaSpeed, ImageMove _moveType, float _moveSpeed);
    // Takes the rectangle, its rest position and the image, once; later calls keep the first.
    void InitValue();

    engine::Handle<engine::RectTransform> m_rt;
    // Layout units per second.
    float m_fMoveSpeed = 10.0f;
    // Alpha per second.
    float m_fAlphaSpeed = 1.0f;
    engine::Handle<engine::Image> m_image;
    ImageMove m_moveType = ImageMove::Up;
    ImageAlpha m_alphaType = ImageAlpha::Down;
    glm::vec2 m_vInitPos{0.0f, 0.0f};
    bool m_isMove = false;

private:
    bool m_initialised = false;
};
