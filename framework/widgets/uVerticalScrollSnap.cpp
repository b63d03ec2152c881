/*
 * An evaluation measures the item spacing, finds the item nearest the marker and turns its index
 * into a target position, which update eases the container towards. During a drag the target is
 * re-evaluated every frame and the container is not moved from here; EndDrag evaluates once more,
 * and the target then holds until another drag or snap. SnapToItem replaces the nearest item with
 * a requested one through a delayed task.
 */
#include "framework/widgets/uVerticalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiLayout.h"

namespace {
// World y puts the items and the marker on one scale, whatever their parents.
float worldY(const engine::SceneObject* object) { return engine::ui_layout::frameOf(object).origin.y; }
float anchoredY(const engine::SceneObject* object) {
    auto* rt = object->getComponent<engine::RectTransform>();
    return rt ? rt->anchoredPosition.y : 0.0f;
}
}  // namespace

void uVerticalScrollSnap::start() { evaluateTarget(); }

void uVerticalScrollSnap::update() {
    if (dragging) {
        evaluateTarget();
        return;
    }
    // The container rests two spacings short of the target: with a spacing of 100, item 3 has
    // target 300 and rests at y 100, item 0 at -200.
    LerpToItem(targetPosition - 2 * itemDistance);
}

void uVerticalScrollSnap::EndDrag() {
    dragging = false;
    evaluateTarget();
}

void uVerticalScrollSnap::evaluateTarget() {
    engine::RectTransform* list = container.get();
    engine::RectTransform* marker = center.get();
    // A list without its parts has nothing to snap.
    if (!list || !marker) return;
    const engine::SceneObject* items = list->sceneObject();
    const std::size_t count = items->childCount();

    // From three items on, the first two give the spacing; below that the marker's height does, so
    // 80.6 becomes 81.
    if (count >= 3)
        itemDistance = std::trunc(std::abs(anchoredY(items->child(1)) - anchoredY(items->child(0))));
    else
        itemDistance = std::trunc(marker->size().y) + 1.0f;

    const float centreY = worldY(marker->sceneObject());
    distances.assign(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) distances[i] = std::abs(worldY(items->child(i)) - centreY);

    // An empty list keeps the previous index.
    if (count > 0) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < count; ++i)
            if (distances[i] <= distances[nearest]) nearest = i;  // on a tie the later item wins
        targetItemIndex = static_cast<int>(nearest);
    }
    targetPosition = itemDistance * static_cast<float>(targetItemIndex);
    reportTarget();
}

void uVerticalScrollSnap::reportTarget() {
    // The last index is recorded only when reported, so a change made while nobody listens is
    // reported by the first evaluation after a listener is added. It starts at -1, so item 0 is
    // reported too.
    if (targetItemIndex == lastTargetItemIndex || snapEvent.empty()) return;
    snapEvent(targetItemIndex);
    lastTargetItemIndex = targetItemIndex;
}

void uVerticalScrollSnap::SnapToItem(int itemIndex) {
    engine::RectTransform* list = container.get();
    const int count = list ? static_cast<int>(list->sceneObject()->childCount()) : 0;
    // A negative index names no item either; it would hand -1 to the snap listeners.
    if (itemIndex < 0 || itemIndex >= count) return;
    startTask(snapTask(itemIndex));
}

engine::Task uVerticalScrollSnap::snapTask(int itemIndex) {
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    snapToItem = itemIndex;
    // Refreshes the spacing used below. It also picks, and may report, the nearest item, so the
    // requested index has to be set after it.
    evaluateTarget();
    targetItemIndex = itemIndex;
    targetPosition = itemDistance * static_cast<float>(itemIndex);
    reportTarget();
    snapToItem = -1;
}

void uVerticalScrollSnap::SetToItem(float position) {
    if (auto* list = container.get()) list->anchoredPosition.y = position;
}

void uVerticalScrollSnap::LerpToItem(float position) {
    engine::RectTransform* list = container.get();
    if (!list) return;
    // The cap makes a frame longer than 0.1 s land on the target instead of passing it; a frame of
    // 0.02 s covers a fifth of the remaining way.
    const float t = std::min(engine::Time::deltaTime() * 10.0f, 1.0f);
    list->anchoredPosition.y += (position - list->anchoredPosition.y) * t;
}
