#pragma once
// Sets every toggle in its object's subtree to the state of the toggle on its own object.

#include "engine/core/Component.h"

class uToggleChildAll : public engine::Component {
public:
    // Depth first, each object before its children, children in order; the own toggle too.
    // Nothing without a toggle on the own object.
    void OnToggleValueChanged();
};
