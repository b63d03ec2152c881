#pragma once
// Rewarded videos: the advertising service the shop's free-medal button talks to. The service
// is reached through `RewardedVideoService::shared()` (one per run, replaceable for tests).
// Its events may be sent on any thread; a caller that touches game state from them must hop to
// the main thread (MainThreadQueue) first.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class SceneObject;

// The seven events of a rewarded-video object. Unset members are ignored.
struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(double amount, const std::string& type)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// Visible texts and art of a service that draws its own video (the desktop stand-in).
struct RewardedVideoPresentation {
    std::string title = "Video";
    std::string closeLabel = "Close";
    std::string endedText = "The video has ended";  // in place of the count once it runs out
    std::string closeSprite;  // resource path of the close button's background; empty: plain colour
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    virtual void initialize(const std::string& appId) = 0;
    // Replaces the listener. Events already on their way may still reach the previous one.
    virtual void setListener(RewardedVideoEvents events) = 0;
    // Requests one video for the ad unit; answered by `loaded` or `failedToLoad`.
    virtual void load(const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded video; does nothing without one.
    virtual void show() = 0;
    virtual void setPresentation(const RewardedVideoPresentation&) {}

    // The current run's service: the desktop stand-in unless one was set.
    static RewardedVideoService& shared();
    static void setShared(std::shared_ptr<RewardedVideoService> service);

protected:
    // Thread-safe access to the listener for implementations.
    class ListenerSlot {
    public:
        void set(RewardedVideoEvents events);
        RewardedVideoEvents get() const;

    private:
        mutable std::mutex m_mutex;
        RewardedVideoEvents m_events;
    };
};

struct DesktopRewardedVideoOptions {
    bool failLoad = false;  // every load fails: to try the game's failure path by hand
    int seconds = 5;        // length of the stand-in video
    // From the settings "ad_desktop_fail_load" (1/true/yes) and "ad_desktop_seconds" (1 to 30).
    static DesktopRewardedVideoOptions fromSettings();
};

// The desktop stand-in: a full-screen overlay above every canvas with a count-down; the reward
// comes when the count-down ends, "closed" when the user closes the overlay (closing early
// forfeits the reward, as with a real video). Events are sent on the main thread.
class DesktopRewardedVideo final : public RewardedVideoService {
public:
    static constexpr int kOverlaySortingOrder = 30000;
    static constexpr const char* kRewardType = "medal";

    explicit DesktopRewardedVideo(DesktopRewardedVideoOptions options = DesktopRewardedVideoOptions::fromSettings());
    ~DesktopRewardedVideo() override;

    void initialize(const std::string& appId) override;
    void setListener(RewardedVideoEvents events) override;
    void load(const std::string& adUnitId) override;
    bool isLoaded() const override { return m_loaded; }
    void show() override;
    void setPresentation(const RewardedVideoPresentation& presentation) override { m_presentation = presentation; }

    // The overlay while a video shows; null otherwise.
    SceneObject* overlay() const;

    // Shared with the overlay, which may outlive the service by a frame.
    struct State {
        ListenerSlot listener;
    };

private:
    DesktopRewardedVideoOptions m_options;
    RewardedVideoPresentation m_presentation;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    bool m_loaded = false;
    Handle<SceneObject> m_overlay;
};

// A scriptable service for tests. Loads succeed, fail or wait for `finishLoad`; the emit
// calls send an event on the calling thread, as a real service might from its own thread.
class FakeRewardedVideo final : public RewardedVideoService {
public:
    enum class LoadOutcome { Loads, Fails, Waits };

    void initialize(const std::string& appId) override;
    void setListener(RewardedVideoEvents events) override { m_listener.set(std::move(events)); }
    void load(const std::string& adUnitId) override;
    bool isLoaded() const override { return m_loaded; }
    // Opens the video: "opening" and "started" follow at once.
    void show() override;

    void finishLoad();
    void emitLoaded();
    void emitFailedToLoad(const std::string& message);
    void emitOpening();
    void emitStarted();
    void emitRewarded(double amount, const std::string& type);
    void emitClosed();
    void emitLeftApplication();

    std::atomic<LoadOutcome> onLoad{LoadOutcome::Loads};
    std::string failMessage = "No fill";
    std::atomic<int> initializeCalls{0};
    std::atomic<int> loadRequests{0};
    std::atomic<int> shows{0};
    std::string appId;
    std::string lastAdUnitId;

private:
    ListenerSlot m_listener;
    std::atomic<bool> m_loaded{false};
};

}  // namespace engine
