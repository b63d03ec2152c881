#pragma once
// A gauge bar: one side of its rectangle is a clamped fraction of that side's full length
// (the solo game's time bar).

#include "engine/core/Component.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

class ScaleControl : public engine::Component {
public:
    LEXI_NESTED_ENUM(SCALE_TYPE, int, HEIGHT = 0, WIDTH = 1);

    void start() override;

    // Re-reads the full length from the rectangle's current size.
    void Init();
    // 0 at or below 0, full at or above 1. Before start it first takes the rectangle and its
    // full length, so a bar set while its screen is built still measures against its full size.
    void SetScale(float _scale);

    SCALE_TYPE scaleType = SCALE_TYPE::HEIGHT;
    engine::Handle<engine::RectTransform> rtImage;
    float fMaxSize = 0.0f;

private:
    void take();
    bool m_taken = false;
};
