#pragma once
// What a UI component does with the pointer. The UI finds, for the topmost graphic under the
// pointer, the nearest handler up its parents for each kind of event.

#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
    glm::vec2 position;  // canvas units of the handler's canvas
    glm::vec2 delta;     // since the last event, canvas units
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }
    virtual bool handlesScroll() const { return false; }
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    virtual void onScroll(float delta) {}
    // Another handler took the pointer (a drag began elsewhere).
    virtual void onPointerCancel() {}
};

}  // namespace engine
