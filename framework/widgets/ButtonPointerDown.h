#pragma once
// A button that acts when the pointer goes down on it, not when it is released (the game's
// letter tiles, answer choices and other action buttons). Screens add their listeners to
// `onPointerDown` in code. Releasing or leaving the button does nothing more; a button that
// is not interactable (or sits in a non-interactable canvas group) does not act.

#include "engine/ui/Widgets.h"
#include "framework/core/ListenerList.h"

class ButtonPointerDown : public engine::Button {
public:
    ButtonPointerDown();

    // Runs the listeners of `onPointerDown`; the press calls it.
    void PointerDown();

    ListenerList<> onPointerDown;
};
