#include "engine/platform/RewardedVideo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// Filled on the first call of shared(); setting a null service makes the next call build the
// desktop one again.
RunScoped<std::shared_ptr<RewardedVideoService>> g_service;

// Case is ignored but spaces are not: "YES" is on, " yes" and "2" are off.
bool settingIsOn(std::string_view value) {
    std::string v(value);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

// Counts the stand-in video down on real time (a paused game must not stall the video) and
// turns the close button into the way out.
class RewardedVideoOverlay : public Component {
public:
    std::weak_ptr<DesktopRewardedVideo::State> state;
    double remaining = 5.0;
    Handle<Text> countText;
    std::string endedText;
    bool rewarded = false;
    bool closed = false;

    void update() override {
        // Stops the count after the reward, so that it is sent once, and after a close, so that
        // closing early earns nothing.
        if (rewarded || closed) return;
        remaining -= Time::unscaledDeltaTime();
        if (remaining > 0.0) {
            // Rounded up, so 4.2 seconds left shows 5, and 0 does not appear while the video runs.
            if (Text* t = countText.get()) t->setText(std::to_string(static_cast<int>(std::ceil(remaining))));
            return;
        }
        rewarded = true;
        if (Text* t = countText.get()) {
            t->fontSize = 40;
            t->setText(endedText);
        }
        // If the service is gone, lock gives null and nothing is reported; otherwise the shared
        // pointer keeps the slot alive during the callback.
        if (auto s = state.lock())
            if (auto fn = s->listener.get().rewarded) fn(1.0, DesktopRewardedVideo::kRewardType);
    }

    void close() {
        if (closed) return;
        // Set before the callback, so a listener that causes a second close gets no second event.
        closed = true;
        if (auto s = state.lock())
            if (auto fn = s->listener.get().closed) fn();
        sceneObject()->destroy();
    }
};

}  // namespace

RewardedVideoService& RewardedVideoService::shared() {
    auto& service = g_service.get();
    if (!service) service = std::make_shared<DesktopRewardedVideo>();
    return *service;
}

void RewardedVideoService::setShared(std::shared_ptr<RewardedVideoService> service) { g_service.get() = std::move(service); }

void RewardedVideoService::ListenerSlot::set(RewardedVideoEvents events) {
    std::lock_guard lock(m_mutex);
    m_events = std::move(events);
}

// Returns a copy so that the caller runs callbacks with the mutex free; a callback that sets a new
// listener would otherwise deadlock.
RewardedVideoEvents RewardedVideoService::ListenerSlot::get() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

DesktopRewardedVideoOptions DesktopRewardedVideoOptions::fromSettings() {
    DesktopRewardedVideoOptions o;
    const Settings& settings = Settings::shared();
    o.failLoad = settingIsOn(settings.get("ad_desktop_fail_load", "0"));
    std::string seconds = settings.get("ad_desktop_seconds", "5");
    try {
        o.seconds = std::stoi(seconds);
    } catch (const std::exception&) {
        Log::error("The setting ad_desktop_seconds is not a number; using 5");
        o.seconds = 5;
    }
    // "45" parses but falls outside the range and becomes 5, as do 0 and negative numbers.
    if (o.seconds < 1 || o.seconds > 30) {
        Log::error("The setting ad_desktop_seconds must be 1 to 30; using 5");
        o.seconds = 5;
    }
    return o;
}

DesktopRewardedVideo::DesktopRewardedVideo(DesktopRewardedVideoOptions options) : m_options(options) {}

DesktopRewardedVideo::~DesktopRewardedVideo() {
    // The overlay cannot report to a service that is gone; it closes with the run.
    if (SceneObject* o = m_overlay.get())
        if (auto* driver = o->getComponent<RewardedVideoOverlay>()) driver->state.reset();
}

void DesktopRewardedVideo::initialize(const std::string& appId) {
    Log::info(fmt::format("Desktop rewarded videos ready (app id of {} characters)", appId.size()));
}

void DesktopRewardedVideo::setListener(RewardedVideoEvents events) { m_state->listener.set(std::move(events)); }

// The ad unit id plays no part here. m_loaded changes before the callback, so a listener may call
// show from inside loaded.
void DesktopRewardedVideo::load(const std::string&) {
    if (m_options.failLoad) {
        m_loaded = false;
        if (auto fn = m_state->listener.get().failedToLoad) fn("No video available (ad_desktop_fail_load is set)");
        return;
    }
    m_loaded = true;
    if (auto fn = m_state->listener.get().loaded) fn();
}

SceneObject* DesktopRewardedVideo::overlay() const { return m_overlay.get(); }

void DesktopRewardedVideo::show() {
    // An overlay still on screen also blocks a new show. Like the check for a run below, this
    // returns before m_loaded is cleared, so a loaded video stays available.
    if (!m_loaded || m_overlay.get()) {
        Log::warning("Rewarded video: nothing loaded to show");
        return;
    }
    if (!Runtime::currentOrNull()) return;
    m_loaded = false;

    SceneObject* root = ui::canvas("RewardedVideoOverlay", kOverlaySortingOrder);
    root->dontDestroyOnLoad();
    // The backdrop takes every pointer press, so nothing underneath can be used meanwhile.
    ui::image(ui::stretched(root, "Backdrop"), {}, Color{0.04f, 0.05f, 0.09f, 0.97f});
    SceneObject* screen = ui::rect(root, "Screen", {0, 40}, {640, 360});
    ui::image(screen, {}, Color::rgba8(58, 134, 255));
    ui::text(ui::rect(root, "Title", {0, 360}, {640, 80}), m_presentation.title, 40, Color::white());
    Text* count = ui::text(ui::stretched(screen, "Count"), std::to_string(m_options.seconds), 120, Color::white());
    Button* close = ui::button(root, "Close", {0, -300}, {240, 96}, m_presentation.closeSprite,
                               m_presentation.closeLabel, 34, Color::white());

    auto* driver = root->addComponent<RewardedVideoOverlay>();
    driver->state = m_state;
    driver->remaining = m_options.seconds;
    driver->countText = count;
    driver->endedText = m_presentation.endedText;
    Handle<RewardedVideoOverlay> handle(driver);
    // The handle is checked at click time, so a click after the component is gone does nothing.
    close->onClick.add([handle] {
        if (RewardedVideoOverlay* d = handle.get()) d->close();
    });
    // Stored before the events go out, so a listener that loads and shows again at once is turned
    // away.
    m_overlay = root;

    // One copy serves both events, so they reach the same listener even if opening sets another.
    RewardedVideoEvents events = m_state->listener.get();
    if (events.opening) events.opening();
    if (events.started) events.started();
}

// --- the fake -------------------------------------------------------------------------------

void FakeRewardedVideo::initialize(const std::string& id) {
    appId = id;
    ++initializeCalls;
}

void FakeRewardedVideo::load(const std::string& adUnitId) {
    lastAdUnitId = adUnitId;
    ++loadRequests;
    switch (onLoad.load()) {
        case LoadOutcome::Loads: finishLoad(); break;
        case LoadOutcome::Fails: emitFailedToLoad(failMessage); break;
        // Nothing is sent; the test answers later with finishLoad or an emit call.
        case LoadOutcome::Waits: break;
    }
}

void FakeRewardedVideo::show() {
    if (!m_loaded) return;
    m_loaded = false;
    ++shows;
    emitOpening();
    emitStarted();
}

void FakeRewardedVideo::finishLoad() {
    // Set before the event, so a listener can call show straight from loaded.
    m_loaded = true;
    emitLoaded();
}

void FakeRewardedVideo::emitLoaded() {
    if (auto fn = m_listener.get().loaded) fn();
}
void FakeRewardedVideo::emitFailedToLoad(const std::string& message) {
    if (auto fn = m_listener.get().failedToLoad) fn(message);
}
void FakeRewardedVideo::emitOpening() {
    if (auto fn = m_listener.get().opening) fn();
}
void FakeRewardedVideo::emitStarted() {
    if (auto fn = m_listener.get().started) fn();
}
// Sends the event whether or not a video was shown, so a test can send it at any point.
void FakeRewardedVideo::emitRewarded(double amount, const std::string& type) {
    if (auto fn = m_listener.get().rewarded) fn(amount, type);
}
void FakeRewardedVideo::emitClosed() {
    if (auto fn = m_listener.get().closed) fn();
}
void FakeRewardedVideo::emitLeftApplication() {
    if (auto fn = m_listener.get().leftApplication) fn();
}

}  // namespace engine
