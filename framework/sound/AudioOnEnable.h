#pragma once
// Plays a clip once on the effect pool whenever its object is enabled.

#include <string>

#include "engine/core/Component.h"

class AudioOnEnable : public engine::Component {
public:
    void onEnable() override;

    // The clip's resource path, set where the component is placed; empty plays nothing.
    std::string audioName;
};
