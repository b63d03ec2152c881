/*
 * Plays a popup's ease as a task that sets the scale, waits a frame and adds the frame's time.
 * PopupEase::Action starts it, and a new start replaces the running one.
 */
#include "framework/popups/PopupComponents.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"

namespace {

// Scales x and y linearly from `from` to `to` over `seconds`, ending exactly on `to`.
engine::Task scaleXY(engine::Handle<engine::SceneObject> object, glm::vec2 from, glm::vec2 to, float seconds) {
    double elapsed = 0.0;
    for (;;) {
        // The object can be destroyed between frames, so it is looked up again each time and the
        // task ends quietly without it.
        auto* o = object.get();
        if (!o) co_return;
        // A duration of zero or less jumps straight to the end scale.
        float t = seconds > 0.0f ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f;
        glm::vec2 s = t >= 1.0f ? to : from + (to - from) * t;
        o->transform().localScale.x = s.x;
        o->transform().localScale.y = s.y;
        if (t >= 1.0f) co_return;
        co_await engine::nextFrame();
        elapsed += engine::Runtime::current().deltaTime();
    }
}

engine::Task ease(engine::Handle<engine::SceneObject> object, glm::vec2 own, float from, float to, float outSeconds,
                  float inSeconds) {
    co_await scaleXY(object, glm::vec2(from), glm::vec2(to), outSeconds);
    co_await scaleXY(object, glm::vec2(to), own, inSeconds);
}

}  // namespace

void PopupEase::Action() {
    engine::SceneObject* o = sceneObject();
    // Read before the next line overwrites it, as the second half of the ease returns to this
    // scale.
    glm::vec2 own(o->transform().localScale.x, o->transform().localScale.y);
    o->transform().localScale = glm::vec3(scaleFrom, scaleFrom, 1.0f);
    stopAllTasks();
    startTask(ease(engine::Handle<engine::SceneObject>(o), own, scaleFrom, scaleTo, timeEaseOut * timeScale,
                   timeEaseIn * timeScale));
}
