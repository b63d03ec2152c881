#pragma once
// A money counter: the medal balance, the most free medals (3) and the point balance, redrawn
// every frame from the money manager, so it follows every change within a frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/widgets/ImageNumberController.h"

class UIMoneyControl : public engine::Component {
public:
    static constexpr int kMaxFreeMedal = 3;

    void update() override;

    // Each optional; set on the screen.
    engine::Handle<ImageNumberController> m_numberMedal;
    engine::Handle<ImageNumberController> m_numberMaxFreeMedal;
    engine::Handle<ImageNumberController> m_numberPoint;
};
