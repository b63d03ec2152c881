/*
 * Listeners run after the state is set, so they can query it.
 */
#include "framework/widgets/uButtonInteractableDetect.h"

void uButtonInteractableDetect::MyInteractable(bool value) {
    if (value == interactable()) return;
    setInteractable(value);
    fireEvent(interactable());
}
