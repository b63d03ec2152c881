#include "framework/widgets/ButtonPointerDown.h"

// The toolkit's button already routes the press (with its interactable test and its tint);
// this only forwards it to the widget's own event.
ButtonPointerDown::ButtonPointerDown() {
    onPointerDownEvent.add([this] { PointerDown(); });
}

void ButtonPointerDown::PointerDown() { onPointerDown(); }
