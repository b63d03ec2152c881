/*
 * The full length is measured by start or by the first SetScale, whichever comes first, because
 * SetScale then overwrites the very size it is measured from.
 */
#include "framework/widgets/ScaleControl.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

// A bar already set before start keeps the full length it measured then.
void ScaleControl::start() {
    if (!m_taken) take();
}

void ScaleControl::take() {
    m_taken = true;
    rtImage = sceneObject()->getComponent<engine::RectTransform>();
    Init();
}

// Needs the bar at full size: after SetScale(0.5) it would take the halved length as full.
void ScaleControl::Init() {
    engine::RectTransform* rt = rtImage.get();
    if (!rt) return;
    fMaxSize = scaleType == SCALE_TYPE::HEIGHT ? rt->size().y : rt->size().x;
}

void ScaleControl::SetScale(float _scale) {
    if (!m_taken) take();
    engine::RectTransform* rt = rtImage.get();
    if (!rt) return;
    const float f = _scale <= 0.0f ? 0.0f : std::min(_scale, 1.0f);
    glm::vec2 size = rt->size();
    if (scaleType == SCALE_TYPE::HEIGHT)
        size.y = f * fMaxSize;
    else
        size.x = f * fMaxSize;
    rt->setSize(size);
}
