#pragma once
// Keeps an image number inside its box: after the number is set each frame, the number's object
// (a child of the box) is scaled about its pivot so that its row of digits fits the box's width
// and height, never above `m_maxScale`. A long balance shrinks instead of running past its box.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/widgets/ImageNumberController.h"

class ImageNumberFit : public engine::Component {
public:
    // Late, so that it sees the digits of this frame's number.
    void lateUpdate() override;

    engine::Handle<ImageNumberController> m_number;
    float m_maxScale = 1.0f;
};
