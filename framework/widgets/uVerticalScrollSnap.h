#pragma once
// A vertical list that snaps to the item nearest a centre marker and reports that item's index
// through `snapEvent`. The scroll view's drag is bound to StartDrag and EndDrag on the screen;
// while nobody drags, the container eases towards the target a fixed share of the way each
// frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ListenerList.h"

class uVerticalScrollSnap : public engine::Component {
public:
    void start() override;
    void update() override;

    int TargetItemIndex() const { return targetItemIndex; }
    void StartDrag() { dragging = true; }
    void EndDrag();
    // Snaps to the item two frames from now; an index that names no item does nothing.
    void SnapToItem(int itemIndex);
    // The container's y, at once; x stays.
    void SetToItem(float position);
    // One step of the container's y towards `position`; x stays.
    void LerpToItem(float position);

    // Called with the new target index; the list reports a change of target only while
    // something listens.
    ListenerList<int> snapEvent;
    // Holds the items as children and moves vertically.
    engine::Handle<engine::RectTransform> container;
    // Marks the snap position.
    engine::Handle<engine::RectTransform> center;
    std::vector<float> distances;
    bool dragging = false;
    float itemDistance = 0.0f;
    int targetItemIndex = 0;
    float targetPosition = 0.0f;
    int lastTargetItemIndex = -1;
    int snapToItem = -1;

private:
    // Finds the item nearest the centre marker and reports a changed target.
    void evaluateTarget();
    void reportTarget();
    engine::Task snapTask(int itemIndex);
};
