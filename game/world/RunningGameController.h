#pragma once
// A leftover title-return hook of the running scenes; no flow calls it.

#include "engine/core/Component.h"

class RunningGameController : public engine::Component {
public:
    void ReturnToTitle();
};
