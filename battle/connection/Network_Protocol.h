#pragma once
// A component the protocol's scene carries with no fields and no behaviour; nothing refers to
// it. Kept so that a scene naming it still builds.

#include "engine/core/Component.h"

namespace battle {

class Network_Protocol : public engine::Component {};

}  // namespace battle
