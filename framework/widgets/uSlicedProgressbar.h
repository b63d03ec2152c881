#pragma once
// A bar that sizes its rectangle by a fraction of its full size on each axis. The setters only
// store the fractions; UpdateSizeDelta applies them.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class uSlicedProgressbar : public engine::Component {
public:
    // Takes the full size from the own rectangle.
    void onCreate() override;

    // val / max; 0 when either is 0.
    void SetAmountX(int val, int max);
    void SetAmountX(float amount) { amountDelta.x = amount; }
    void SetAmountY(float amount) { amountDelta.y = amount; }
    void UpdateSizeDelta();

    glm::vec2 sizeDelta{0.0f, 0.0f};
    glm::vec2 amountDelta{1.0f, 1.0f};
};
