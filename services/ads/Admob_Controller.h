#pragma once
// The rewarded-video controller: keeps one video loaded, shows it when the shop asks and turns
// each earned reward into one medal, after which the ad cool-down runs. A persistent single
// instance the loading scene copies from its template.
// The service may send its events on any thread; each handler runs on the main thread, from
// the frame loop's dispatch, so the balance and the dialog are only touched there.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

namespace engine {
class RewardedVideoService;
}

class Admob_Controller : public ComponentBase {
public:
    static constexpr const char* kDefaultAppId = "lexidash-desktop-app";
    static constexpr const char* kDefaultRewardUnitId = "lexidash-desktop-rewarded";

    static Admob_Controller* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    // The advertising service's initialisation and the first video request.
    engine::Task Initialize();
    void AD_Initialize();
    void AD_Request();
    // Starts the initialisation task again.
    void AD_Init();
    void Show_RewardVideo();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    // Settings "ad_app_id" and "ad_reward_unit_id".
    std::string m_App_Id;
    std::string m_Ad_UnitId_Reward;
    engine::RewardedVideoService* m_AD_RewardVideo = nullptr;
    bool m_isCommandShowAd = false;

    static inline engine::Handle<Admob_Controller> m_instatnce;
};
