#pragma once
// A button whose interactable state is set through MyInteractable, which reports each real
// change through `fireEvent` with the new state.

#include "engine/ui/Widgets.h"
#include "framework/core/ListenerList.h"

class uButtonInteractableDetect : public engine::Button {
public:
    bool MyInteractable() const { return interactable(); }
    // An equal value changes and reports nothing.
    void MyInteractable(bool value);

    ListenerList<bool> fireEvent;
};
