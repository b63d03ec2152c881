/*
 * Draws the canvases from the lowest sorting order to the highest and turns pointer events into
 * handler calls. Drawing and hit testing share one depth-first walk, which is why the last graphic
 * hit is also the one on top. A press runs through pointerDown(), pointerMove() and pointerUp(),
 * which share the press target, the drag target and the canvas. These are held as handles and
 * looked up again for later events, since a callback may have destroyed them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

using ui_layout::Frame;

// Pointer travel (canvas units) after which a press becomes a drag.
constexpr float kDragThreshold = 10.0f;

// A missing clip counts as unbounded. Rectangles that do not overlap give a zero-sized clip rather
// than none, so the content stays hidden.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Visits a canvas's live, active objects in drawing order with their canvas rectangles.
struct Visit {
    SceneObject* object;
    Rect canvasRect;
    float alpha;
    bool raycasts;
    std::optional<Rect> clip;  // canvas units
    float scale;               // canvas units per local unit (x)
};

// Visits a parent before its children and siblings in child order, so later visits lie on top.
// Alpha, the raycast flag and the clip are passed by value, so a change made here reaches this
// subtree and not the siblings.
void walk(SceneObject* object, const Frame& parentFrame, float alpha, bool raycasts, std::optional<Rect> clip,
          const std::function<void(const Visit&)>& visit, bool isRoot) {
    if (!object->activeInHierarchy()) return;
    // A canvas further down is a root of its own, drawn and hit in its own sorting order.
    if (!isRoot && object->getComponent<Canvas>()) return;
    Frame frame = isRoot ? ui_layout::canvasFrame() : ui_layout::childFrame(object, parentFrame);
    if (auto* group = object->getComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Raycasts can be switched off on the
        // way down but not on again.
        alpha *= group->alpha;
        raycasts = raycasts && group->blocksRaycasts;
    }
    Rect rect = ui_layout::toWorld(frame);
    visit(Visit{object, rect, alpha, raycasts, clip, std::abs(frame.scale.x)});
    // Narrowed after the visit, so a mask clips its descendants but not the graphics on its own
    // object.
    if (auto* mask = object->getComponent<RectMask>(); mask && mask->isActiveAndEnabled()) clip = intersect(clip, rect);
    for (std::size_t i = 0; i < object->childCount(); ++i)
        walk(object->child(i), frame, alpha, raycasts, clip, visit, false);
}

// Climbs from the object to the first enabled component of type T that accept() approves. The
// canvas object's own components are still tried, then the climb stops, so a nested canvas does
// not pass events to handlers outside it.
template <class T>
T* firstUp(SceneObject* object, const std::function<bool(T*)>& accept) {
    for (SceneObject* o = object; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<T*>(c); h && accept(h)) return h;
        }
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

void UiSystem::registerCanvas(Canvas* canvas) { m_canvases.emplace_back(canvas); }

std::vector<Canvas*> UiSystem::liveCanvases() {
    // Handles of destroyed canvases are dropped here, so a canvas need not unregister. Disabled
    // ones stay registered and are just left out of the result.
    std::erase_if(m_canvases, [](const Handle<Canvas>& h) { return !h.get(); });
    std::vector<Canvas*> out;
    for (auto& h : m_canvases)
        if (auto* c = h.get(); c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps registration order among equal sorting orders, so the canvas
    // registered later is on top.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Canvas* UiSystem::canvasOf(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

void UiSystem::draw(Renderer& renderer) {
    for (Canvas* canvas : liveCanvases()) {
        const float screenScale = canvas->screenScale();
        std::optional<Rect> currentClip;
        walk(canvas->sceneObject(), ui_layout::canvasFrame(), 1.0f, true, std::nullopt,
             [&](const Visit& v) {
                 // The renderer's clip persists between visits, so it is set again just when the
                 // clip differs from the last one.
                 if (v.clip != currentClip) {
                     if (v.clip) {
                         Rect clip = canvas->canvasToScreen(*v.clip);
                         renderer.setClip(&clip);
                     } else {
                         renderer.setClip(nullptr);
                     }
                     currentClip = v.clip;
                 }
                 for (std::size_t i = 0; i < v.object->componentCount(); ++i) {
                     auto* g = dynamic_cast<Graphic*>(v.object->component(i));
                     if (!g || !g->isActiveAndEnabled()) continue;
                     UiDrawContext ctx{renderer, *canvas, canvas->canvasToScreen(v.canvasRect), v.alpha,
                                       screenScale * v.scale};
                     g->draw(ctx);
                 }
             },
             true);
        // The last object visited may have left its clip set. It must be removed before the
        // cameras and the next canvas draw, because that canvas starts out assuming no clip.
        if (currentClip) renderer.setClip(nullptr);
        drawCamerasAfter(renderer, canvas);
    }
}

void UiSystem::drawCamerasAfter(Renderer& renderer, const Canvas* canvas) {
    std::vector<Camera*> cameras;
    for (Camera* c : ComponentList<Camera>::live())
        if (c->perspective && c->drawsAfterCanvas() && c->afterCanvas() == canvas && c->isActiveAndEnabled())
            cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras) WorldRenderer::shared().drawCamera(renderer, *c);
}

UiSystem::Hit UiSystem::raycast(glm::vec2 screenPoint) {
    Hit hit;
    for (Canvas* canvas : liveCanvases()) {
        glm::vec2 p = canvas->screenToCanvas(screenPoint);
        walk(canvas->sceneObject(), ui_layout::canvasFrame(), 1.0f, true, std::nullopt,
             [&](const Visit& v) {
                 // This return ends the visit, not the walk, so a child that reaches outside its
                 // parent's rectangle can still be hit.
                 if (!v.raycasts || !v.canvasRect.contains(p.x, p.y)) return;
                 if (v.clip && !v.clip->contains(p.x, p.y)) return;
                 for (std::size_t i = 0; i < v.object->componentCount(); ++i) {
                     auto* g = dynamic_cast<Graphic*>(v.object->component(i));
                     // Each hit overwrites the one before, so the search must run to the end to
                     // find the topmost graphic.
                     if (g && g->raycastTarget && g->isActiveAndEnabled()) hit = Hit{g, canvas};
                 }
             },
             true);
    }
    return hit;
}

Rect UiSystem::screenRectOf(const SceneObject* object) const {
    Canvas* canvas = canvasOf(object);
    if (!canvas) return {};
    Rect r = object->getComponent<Canvas>() ? ui_layout::toWorld(ui_layout::canvasFrame())
                                             : ui_layout::toWorld(ui_layout::frameOf(object));
    return canvas->canvasToScreen(r);
}

void UiSystem::routeInput() {
    auto& input = Runtime::current().input();
    // Events are replayed in order, so a press and release within one frame still make a click.
    for (const auto& e : input.pointerEvents()) {
        glm::vec2 p(e.x, e.y);
        switch (e.phase) {
            case Input::PointerPhase::Down: pointerDown(p); break;
            case Input::PointerPhase::Move: pointerMove(p); break;
            case Input::PointerPhase::Up: pointerUp(p); break;
        }
    }
    if (input.scrollDelta() != 0.0f) {
        Hit hit = raycast(glm::vec2(input.pointerX(), input.pointerY()));
        if (hit.graphic)
            if (auto* h = firstUp<PointerHandler>(hit.graphic->sceneObject(), [](PointerHandler* h) { return h->handlesScroll(); }))
                h->onScroll(input.scrollDelta());
    }
}

namespace {
PointerHandler* asHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }
}  // namespace

void UiSystem::pointerDown(glm::vec2 p) {
    Hit hit = raycast(p);
    m_pressing = true;
    m_dragging = false;
    // Targets are cleared before the hit is examined, so a press on empty space leaves nothing of
    // the previous press for a later move or release.
    m_pressTarget.reset();
    m_dragTarget.reset();
    m_pressCanvas = hit.canvas;
    if (!hit.graphic) {
        if (auto* field = m_focus.get()) field->deactivate();
        return;
    }
    glm::vec2 cp = hit.canvas->screenToCanvas(p);
    m_pressPosition = m_lastPosition = cp;
    SceneObject* object = hit.graphic->sceneObject();
    // The two targets are sought separately and may differ, as with a button inside a draggable
    // area.
    auto* press = firstUp<PointerHandler>(object, [](PointerHandler* h) { return h->handlesPress(); });
    auto* drag = firstUp<PointerHandler>(object, [](PointerHandler* h) { return h->handlesDrag(); });
    // A press on the focused field itself keeps the edit going. A press anywhere else ends it
    // before the new handler is called.
    if (auto* field = m_focus.get(); field && dynamic_cast<PointerHandler*>(field) != press) field->deactivate();
    if (press) m_pressTarget = dynamic_cast<Component*>(press);
    if (drag) m_dragTarget = dynamic_cast<Component*>(drag);
    // Called once both targets are stored, so if the callback destroys a handler, later events
    // find its handle empty.
    if (press) press->onPointerDown(PointerEventData{cp, {0, 0}});
}

void UiSystem::pointerMove(glm::vec2 p) {
    if (!m_pressing) return;
    Canvas* canvas = m_pressCanvas.get();
    if (!canvas) return;
    glm::vec2 cp = canvas->screenToCanvas(p);
    PointerHandler* drag = asHandler(m_dragTarget.get());
    if (!drag) return;
    if (!m_dragging) {
        glm::vec2 d = cp - m_pressPosition;
        // Squared lengths are compared: 6 across and 8 up give 36 + 64 = 100, which is not below
        // the limit, so the drag starts at exactly 10 units.
        if (d.x * d.x + d.y * d.y < kDragThreshold * kDragThreshold) return;
        m_dragging = true;
        PointerHandler* press = asHandler(m_pressTarget.get());
        // A drag taken by another handler cancels the press, so the release cannot click. A
        // handler that takes both keeps its press.
        if (press && press != drag) {
            press->onPointerCancel();
            m_pressTarget.reset();
        }
        drag->onBeginDrag(PointerEventData{cp, cp - m_lastPosition});
    }
    // The last position is still the press position on the first drag, so that delta covers the
    // whole travel and what is dragged catches up with the pointer.
    drag->onDrag(PointerEventData{cp, cp - m_lastPosition});
    m_lastPosition = cp;
}

void UiSystem::pointerUp(glm::vec2 p) {
    if (!m_pressing) return;
    m_pressing = false;
    Canvas* canvas = m_pressCanvas.get();
    glm::vec2 cp = canvas ? canvas->screenToCanvas(p) : glm::vec2(0);
    if (m_dragging)
        if (PointerHandler* drag = asHandler(m_dragTarget.get())) drag->onEndDrag(PointerEventData{cp, cp - m_lastPosition});
    PointerHandler* press = asHandler(m_pressTarget.get());
    if (press) {
        press->onPointerUp(PointerEventData{cp, {0, 0}});
        // A click needs the release over the same handler (and no drag taken elsewhere).
        Hit hit = raycast(p);
        // onPointerUp() may have destroyed the handler, so the handle is read again before the
        // pointer is used. The raycast above also sees whatever that callback changed.
        if (hit.graphic && asHandler(m_pressTarget.get()) == press) {
            auto* under = firstUp<PointerHandler>(hit.graphic->sceneObject(), [](PointerHandler* h) { return h->handlesPress(); });
            if (under == press) press->onPointerClick(PointerEventData{cp, {0, 0}});
        }
    }
    m_pressTarget.reset();
    m_dragTarget.reset();
    m_dragging = false;
}

// Just records the field. InputField::activate() and deactivate() call this and switch the text
// input themselves.
void UiSystem::setFocus(InputField* field) { m_focus = field; }
InputField* UiSystem::focus() const { return m_focus.get(); }

UiSystem& UiSystem::shared() { return Runtime::current().ui(); }

}  // namespace engine
