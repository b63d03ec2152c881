#pragma once
// A pressable object that sets an integer parameter on animators. The press comes through the
// UI's pointer routing: the object's graphic (or rectangle under a canvas) stands for its
// collider.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

class MecanimButton : public engine::Component, public engine::PointerHandler {
public:
    std::vector<engine::Handle<engine::Animator>> animator;
    std::string int_name;
    int event_value = 0;

    bool handlesPress() const override { return true; }
    void onPointerDown(const engine::PointerEventData&) override { OnMouseDown(); }
    void OnMouseDown();
};
