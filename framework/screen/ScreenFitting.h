#pragma once
// Fitting the 9:16 layout to the device: boxing the cameras, sizing the black bars, moving
// top- and bottom-anchored panels out of the unusable margins. A screen taller than 1.86 times
// its width counts as a centred band of 1.86 x width.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/EnumInfo.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Color.h"

namespace engine {
class RectTransform;
class SceneObject;
}

// The usable area with its cache for tall screens; each component keeps its own.
struct ScreenRatioArea {
    engine::Rect ratioArea{};
    int nSaveScreenWidth = 0;
    int nSaveScreenHeight = 0;
    engine::Rect get();
};

class BlackScreenArea : public engine::Component {
public:
    bool m_isHalf = false;
    engine::Handle<engine::RectTransform> m_rt;
    engine::Rect LastSafeArea{};

    void onCreate() override;
    void update() override { Refresh(); }
    void Refresh();
    engine::Rect GetNowScreenRatioArea() { return m_area.get(); }
    engine::Rect GetRatioArea() { return m_area.get(); }

private:
    ScreenRatioArea m_area;
};

class SafeArea : public engine::Component {
public:
    LEXI_NESTED_ENUM(SimDevice, int, None = 0, iPhoneX = 1)
    static inline SimDevice Sim = SimDevice::None;
    static constexpr engine::Rect NSA_iPhoneX[2] = {{0.0f, 102.0f / 2436, 1.0f, 2202.0f / 2436},
                                                    {132.0f / 2436, 63.0f / 1125, 2172.0f / 2436, 1062.0f / 1125}};

    engine::Handle<engine::RectTransform> Panel;
    glm::vec2 vSavePosition{0.0f};
    engine::Rect LastSafeArea{};

    void onCreate() override;
    void update() override { Refresh(); }
    void Refresh();
    engine::Rect GetNowScreenRatioArea() { return m_area.get(); }
    engine::Rect GetRatioArea() { return m_area.get(); }
    engine::Rect GetSafeArea() const;

private:
    ScreenRatioArea m_area;
};

class FixedResolution : public engine::Component {
public:
    // The template of a bar camera (copied twice); empty: plain black cameras.
    std::string m_objBackScissor;
    void onCreate() override { UpdateResolution(); }
    void UpdateResolution();
};

// Cycles simulated devices; only where a developer asks for it (the "safe_area_test" setting).
class SafeAreaTest : public engine::Component {
public:
    engine::KeyCode KeySafeArea = engine::KeyCode::A;
    int SimIdx = 0;
    void onCreate() override;
    void update() override;
    void ToggleSafeArea();
};
