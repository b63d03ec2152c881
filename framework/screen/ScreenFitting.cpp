/*
 * Fits the layout to the screen in three ways: bars are sized to the margins outside the usable
 * area, panels anchored to an edge are shifted inward by those margins, and cameras are squeezed
 * into the 9:16 part of the screen. Bars and panels ask their own ScreenRatioArea on every update
 * and act only when the rectangle differs from the last one they handled. The cameras are boxed
 * when a FixedResolution is created.
 */
#include "framework/screen/ScreenFitting.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/logging/Debug.h"

namespace {

// Height over width: 1080 x 1920 gives 1.78 and stays below the limit, 1080 x 2160 gives 2.0 and
// counts as tall.
constexpr float kTallRatio = 1.86f;

std::string text(const engine::Rect& r) { return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.w, r.h); }

engine::Rect wholeScreen() {
    auto& d = engine::Device::shared();
    return engine::Rect{0, 0, static_cast<float>(d.screenWidth()), static_cast<float>(d.screenHeight())};
}

// The margins of a usable area: the part above it and the part below it.
float topInset(const engine::Rect& area) { return static_cast<float>(engine::Device::shared().screenHeight()) - (area.y + area.h); }
// The area's y is measured upward from the bottom edge, so it is the lower margin as it stands,
// while the top margin has to be worked out from the screen height.
float bottomInset(const engine::Rect& area) { return area.y; }

// Both anchors must lie on the edge, so a panel stretched from 0 to 1 counts as neither top nor
// bottom.
bool anchoredTop(const engine::RectTransform& rt) { return rt.anchorMin.y == 1.0f && rt.anchorMax.y == 1.0f; }
bool anchoredBottom(const engine::RectTransform& rt) { return rt.anchorMin.y == 0.0f && rt.anchorMax.y == 0.0f; }

}  // namespace

// Screens up to the limit get the device's safe area, read afresh each time; taller ones get a
// cached centred band that does not depend on the safe area. The width test comes first and keeps
// a zero width out of the division.
engine::Rect ScreenRatioArea::get() {
    auto& d = engine::Device::shared();
    const int W = d.screenWidth(), H = d.screenHeight();
    if (W <= 0 || static_cast<float>(H) / static_cast<float>(W) <= kTallRatio) return d.safeArea();
    bool make = false;
    if (ratioArea == engine::Rect{}) {
        Debug::LogWarning("ratioArea is zero and make");
        make = true;
    }
    if (nSaveScreenWidth != W || nSaveScreenHeight != H) {
        Debug::LogWarning("screen size change and make");
        make = true;
    }
    if (!make) return ratioArea;
    // On 1080 x 2400 the band is 2008.8 high and starts at y 195.6, which leaves 195.6 free above
    // and below.
    const float band = kTallRatio * static_cast<float>(W);
    ratioArea = engine::Rect{0, (static_cast<float>(H) - band) * 0.5f, static_cast<float>(W), band};
    // Without the saved size each later call would see a changed screen, then recompute and log
    // again.
    nSaveScreenWidth = W;
    nSaveScreenHeight = H;
    Debug::LogWarning("ratioArea is : " + text(ratioArea));
    Debug::LogWarning(fmt::format("screen width : {}", W));
    Debug::LogWarning(fmt::format("screen height : {}", H));
    return ratioArea;
}

// The bar starts with height 0 and the whole screen as last area, so without margins it stays
// flat. LastSafeArea has to be set before Refresh, which compares against it.
void BlackScreenArea::onCreate() {
    m_rt = sceneObject()->getComponent<engine::RectTransform>();
    if (auto* rt = m_rt.get()) rt->setSize({rt->size().x, 0.0f});
    LastSafeArea = wholeScreen();
    Debug::LogWarning("screen area : " + text(LastSafeArea));
    Debug::LogWarning("safe area : " + text(engine::Device::shared().safeArea()));
    Refresh();
}

void BlackScreenArea::Refresh() {
    engine::Rect area = m_area.get();
    if (area == LastSafeArea) return;
    Debug::LogWarning("blackscreen last safe area : " + text(LastSafeArea));
    Debug::LogWarning("blackscreen change new safe area : " + text(area));
    if (auto* rt = m_rt.get()) {
        // A bar at the top covers the top margin, one at the bottom the bottom margin.
        float inset = anchoredTop(*rt) ? topInset(area) : bottomInset(area);
        // For a margin of 195.6 the bar becomes 195.6 high with m_isHalf and 391.2 without it. A
        // bar not anchored to the top is sized by the bottom margin.
        rt->setSize({rt->size().x, m_isHalf ? inset : 2.0f * inset});
        Debug::LogWarning(fmt::format("blackscreen size : ({:.2f}, {:.2f})", rt->size().x, rt->size().y));
    }
    LastSafeArea = area;
}

void SafeArea::onCreate() {
    Panel = sceneObject()->getComponent<engine::RectTransform>();
    // The position from the layout is kept because each later shift starts from it; shifting the
    // current position would add up over several changes.
    if (auto* rt = Panel.get()) vSavePosition = rt->anchoredPosition;
    LastSafeArea = wholeScreen();
    Debug::LogWarning("screen area : " + text(LastSafeArea));
    Debug::LogWarning("safe area : " + text(engine::Device::shared().safeArea()));
    Refresh();
}

void SafeArea::Refresh() {
    engine::Rect area = m_area.get();
    if (area == LastSafeArea) return;
    Debug::LogWarning("last safe area : " + text(LastSafeArea));
    Debug::LogWarning("change new safe area : " + text(area));
    // With a top margin of 195.6, a top panel saved at y -50 moves to -245.6. Panels with other
    // anchors stay put, yet the area is still recorded as handled.
    if (auto* rt = Panel.get()) {
        // A top panel moves down by the top margin, a bottom panel up by the bottom margin.
        if (anchoredTop(*rt)) rt->anchoredPosition = {vSavePosition.x, vSavePosition.y - topInset(area)};
        else if (anchoredBottom(*rt)) rt->anchoredPosition = {vSavePosition.x, vSavePosition.y + bottomInset(area)};
    }
    LastSafeArea = area;
}

engine::Rect SafeArea::GetSafeArea() const {
    engine::Rect area = engine::Device::shared().safeArea();
    if (Sim == SimDevice::iPhoneX) {
        auto& d = engine::Device::shared();
        const float W = static_cast<float>(d.screenWidth()), H = static_cast<float>(d.screenHeight());
        // Entry 0 is for portrait and entry 1 for landscape, which a square screen also takes. On
        // 1125 x 2436 the result is y 102 and height 2202 at full width.
        const engine::Rect& f = H > W ? NSA_iPhoneX[0] : NSA_iPhoneX[1];
        area = engine::Rect{f.x * W, f.y * H, f.w * W, f.h * H};
    }
    return area;
}

// Compares the size of one layout unit across and down: 1080 x 1920 gives 120 for both and needs
// no boxing. Each call scales the viewports as they currently are and adds two bars, so repeated
// calls add up.
void FixedResolution::UpdateResolution() {
    auto& d = engine::Device::shared();
    const float a = static_cast<float>(d.screenWidth()) / 9.0f, b = static_cast<float>(d.screenHeight()) / 16.0f;
    if (a <= 0 || b <= 0 || a == b) return;
    // The cameras are collected before the bars exist, so the bars' own cameras are not squeezed
    // along with them.
    std::vector<engine::Camera*> cameras;
    for (engine::Component* c : engine::Runtime::current().components())
        if (auto* cam = dynamic_cast<engine::Camera*>(c)) cameras.push_back(cam);
    engine::Rect first, second;
    if (a > b) {
        // Too wide: 1920 x 1080 gives side 0.342 and keep 0.316, a middle part about 607 pixels
        // wide. A camera that covered only part of the screen keeps its share of that middle.
        const float side = (a - b) * 0.5f / a, keep = 1.0f - 2.0f * side;
        for (auto* cam : cameras) {
            auto& v = cam->viewport;
            v = engine::Rect{side + keep * v.x, v.y, keep * v.w, v.h};
        }
        first = {0, 0, side, 1};
        second = {1 - side, 0, side, 1};
    } else {
        // Too tall: 1080 x 2400 gives units of 120 and 150, so band is 0.1 and keep 0.8, which
        // leaves 1920 pixels of height.
        const float band = (b - a) * 0.5f / b, keep = 1.0f - 2.0f * band;
        for (auto* cam : cameras) {
            auto& v = cam->viewport;
            v = engine::Rect{v.x, band + keep * v.y, v.w, keep * v.h};
        }
        first = {0, 0, 1, band};
        second = {0, 1 - band, 1, band};
    }
    for (const engine::Rect& viewport : {first, second}) {
        engine::SceneObject* bar = nullptr;
        // If the template yields no object, a plain one is created, and a camera is added to a bar
        // that lacks one.
        if (!m_objBackScissor.empty()) bar = engine::Runtime::current().templates().instantiate(m_objBackScissor, sceneObject());
        if (!bar) bar = engine::SceneObject::create("BackScissor", sceneObject());
        auto* cam = bar->getComponent<engine::Camera>();
        if (!cam) cam = bar->addComponent<engine::Camera>();
        cam->viewport = viewport;
        cam->background = engine::Color::black();
    }
}

void SafeAreaTest::onCreate() {
    // A developer tool: without the setting it removes its own object.
    if (engine::Settings::shared().get("safe_area_test", "0") != "1") sceneObject()->destroy();
}

void SafeAreaTest::update() {
    if (engine::Input::shared().getKeyDown(KeySafeArea)) ToggleSafeArea();
}

// The modulus matches the two SimDevice values and must grow with them. Sim is static, so one
// toggle applies to every SafeArea.
void SafeAreaTest::ToggleSafeArea() {
    SimIdx = (SimIdx + 1) % 2;
    SafeArea::Sim = static_cast<SafeArea::SimDevice>(SimIdx);
}
