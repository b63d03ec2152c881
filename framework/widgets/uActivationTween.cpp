#include "framework/widgets/uActivationTween.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Tween.h"

void uActivationTween::onEnable() {
    for (auto* tween : sceneObject()->getComponents<engine::TweenPosition>()) {
        tween->resetToBeginning();
        tween->sample(0.0f, false);  // shown at its start in this frame already
        tween->play();
    }
    for (auto* tween : sceneObject()->getComponents<engine::TweenScale>()) {
        tween->resetToBeginning();
        tween->sample(0.0f, false);  // shown at its start in this frame already
        tween->play();
    }
}
