/*
 * A press writes the same integer to each listed animator whose handle still resolves.
 */
#include "framework/widgets/MecanimButton.h"

#include "framework/logging/Debug.h"

void MecanimButton::OnMouseDown() {
    Debug::Log("Triggered : " + int_name);
    for (auto& a : animator)
        if (auto* anim = a.get()) anim->setInteger(int_name, event_value);
}
