/*
 * Drives the rewarded-video service through load, show, reward and reload. onCreate reads the ids
 * and starts the initialisation, which connects the service's events to the Handle methods and
 * requests the first video. Show_RewardVideo plays a loaded video or remembers the wish until one
 * arrives. A reward pays the medal and starts the cool-down, and closing a video requests the next
 * one.
 */
#include "services/ads/Admob_Controller.h"

#include <fmt/format.h>

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/RewardedVideo.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"

namespace {

// Without the string table the key itself is shown, so a text is never missing altogether.
std::string uiString(const char* key) {
    QVTableManager* table = QVTableManager::Instance();
    return table ? table->GetString(key) : std::string(key);
}

}  // namespace

void Admob_Controller::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("Admob_Controller is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    const engine::Settings& settings = engine::Settings::shared();
    // Both ids must be read before the task starts, because AD_Initialize passes one to the
    // service and its first request uses the other.
    m_App_Id = settings.get("ad_app_id", kDefaultAppId);
    m_Ad_UnitId_Reward = settings.get("ad_reward_unit_id", kDefaultRewardUnitId);
    startTask(Initialize());
    Debug::LogWarning("m_instatnce == null");
}

engine::Task Admob_Controller::Initialize() {
    AD_Initialize();
    co_await engine::nextFrame();
}

void Admob_Controller::AD_Init() { startTask(Initialize()); }

void Admob_Controller::AD_Initialize() {
    engine::RewardedVideoService& service = engine::RewardedVideoService::shared();
    service.initialize(m_App_Id);
    m_AD_RewardVideo = &service;

    // Every event hops to the main thread; a controller gone by then takes nothing.
    engine::Handle<Admob_Controller> self(this);
    // Turns a handler call into a queued one. The handle is resolved when the queued call runs,
    // not when the event arrives, so a controller destroyed in between is noticed.
    auto onMain = [self](auto call) {
        engine::MainThreadQueue::post([self, call = std::move(call)] {
            if (Admob_Controller* c = self.get()) call(*c);
        });
    };
    engine::RewardedVideoEvents events;
    events.loaded = [onMain] { onMain([](Admob_Controller& c) { c.HandleRewardBasedVideoLoaded(); }); };
    // The message is captured by value: the handler runs later from the queue, when the string
    // behind the reference may be gone.
    events.failedToLoad = [onMain](const std::string& message) {
        onMain([message](Admob_Controller& c) { c.HandleRewardBasedVideoFailedToLoad(message); });
    };
    events.opening = [onMain] { onMain([](Admob_Controller& c) { c.HandleRewardBasedVideoOpened(); }); };
    events.started = [onMain] { onMain([](Admob_Controller& c) { c.HandleRewardBasedVideoStarted(); }); };
    events.rewarded = [onMain](double amount, const std::string& type) {
        onMain([amount, type](Admob_Controller& c) { c.HandleRewardBasedVideoRewarded(amount, type); });
    };
    events.closed = [onMain] { onMain([](Admob_Controller& c) { c.HandleRewardBasedVideoClosed(); }); };
    events.leftApplication = [onMain] {
        onMain([](Admob_Controller& c) { c.HandleRewardBasedVideoLeftApplication(); });
    };
    // The listener is in place before the first request, so the outcome of that request has a
    // handler to reach.
    service.setListener(std::move(events));
    AD_Request();
}

void Admob_Controller::AD_Request() {
    // The service pointer stays null until AD_Initialize has run; a request before that is
    // dropped, and AD_Initialize makes its own at the end.
    if (!m_AD_RewardVideo) return;
    m_AD_RewardVideo->load(m_Ad_UnitId_Reward);
    Debug::Log("request ad");
}

void Admob_Controller::Show_RewardVideo() {
    if (m_AD_RewardVideo && m_AD_RewardVideo->isLoaded()) {
        // Texts of the language in use now, which may have changed since start-up.
        m_AD_RewardVideo->setPresentation(
            {uiString("STR_AD_VIDEO_TITLE"), uiString("BTN_AD_VIDEO_CLOSE"), uiString("STR_AD_VIDEO_ENDED"),
             "Sprites/UI/button_red_normal"});
        m_AD_RewardVideo->show();
        return;
    }
    Debug::Log("ad no loaded!!!!");
    // The wish to show outlives this call: HandleRewardBasedVideoLoaded plays the video as soon as
    // a load succeeds. The flag is set before the request so that it already stands when the load
    // is reported.
    m_isCommandShowAd = true;
    AD_Request();
}

void Admob_Controller::HandleRewardBasedVideoLoaded() {
    Debug::Log("HandleRewardBasedVideoLoaded event received");
    if (m_isCommandShowAd) {
        // Cleared before the call, because Show_RewardVideo sets the flag again when the video
        // turns out not to be loaded; clearing it afterwards would lose that wish.
        m_isCommandShowAd = false;
        Show_RewardVideo();
    }
}

void Admob_Controller::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void Admob_Controller::HandleRewardBasedVideoOpened() { Debug::Log("HandleRewardBasedVideoOpened event received"); }

void Admob_Controller::HandleRewardBasedVideoStarted() { Debug::Log("HandleRewardBasedVideoStarted event received"); }

void Admob_Controller::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    Debug::Log(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", amount, type));
    // Whatever the service reports, a view is worth one medal.
    if (QVMoneyManager* money = QVMoneyManager::Instance()) {
        money->AddViewAdCount(1);
        money->AddMedal(1);
        // Flag 0 is what AdCoolTimeManager reads as a running cool-down, so its countdown begins
        // with its next update.
        money->SetAdCoolTimeOver(0);
    } else {
        Debug::LogError("A rewarded video ended without the money manager; no medal given");
        // Leaves before the dialog, which would otherwise announce an award that was not given.
        return;
    }
    WindowManager::Instance()->PushOk(uiString("STR_NOTICE"), uiString("STR_AD_AWARD"), [] {});
}

void Admob_Controller::HandleRewardBasedVideoClosed() {
    Debug::Log("HandleRewardBasedVideoClosed event received");
    AD_Request();
}

void Admob_Controller::HandleRewardBasedVideoLeftApplication() {
    Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}
