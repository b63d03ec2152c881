#pragma once
// Replays the position tweens and then the scale tweens of its object, from their beginning,
// every time the object is enabled.

#include "engine/core/Component.h"

class uActivationTween : public engine::Component {
public:
    void onEnable() override;
};
