/*
 * Runs the shop screen: captions at start, then button handlers. The free-medal button either
 * tells the player to wait or asks whether to watch a video, and the video starts only from the
 * callback of that question. This code adds no medal itself; it just asks the ad controller to
 * show the video. Leaving goes back to the "StageSection" scene.
 */
#include "game/menus/ShopControlMgr.h"

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "services/ads/Admob_Controller.h"
#include "services/analytics/FirebaseManager.h"
#include "game/menus/popups/PopupSupport.h"

namespace {

std::string uiString(const char* key) {
    auto* table = QVTableManager::Instance();
    // A missing table leaves the key visible as the caption.
    return table ? table->GetString(key) : std::string(key);
}

using menupopup::playSound;

}  // namespace

void ShopControlMgr::onCreate() { m_instatnce = this; }

void ShopControlMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::shop;
    if (auto* t = textTitle.get()) t->setText(uiString("BTN_SHOP"));
    if (auto* t = textPrev.get()) t->setText(uiString("BTN_PREV"));
    for (const auto& [label, key] : m_extraCaptions)
        if (auto* t = label.get()) t->setText(uiString(key.c_str()));
}

void ShopControlMgr::OnClick_Buy_Medal_Free() {
    playSound(GAME_SOUND::button_popup);
    Debug::Log("OnClick_Buy_Medal_Free");
    auto* windows = WindowManager::Instance();
    // Checked first because both outcomes, the wait notice and the offer, need a dialog.
    if (!windows) {
        Debug::LogError("ShopControlMgr : no window manager for the free-medal offer");
        return;
    }
    auto* money = QVMoneyManager::Instance();
    // Without a money manager there is no cool-down to read, so the offer is made.
    const bool coolDownOver = !money || money->adCoolTimeOver() != 0;
    if (!coolDownOver) {
        windows->PushOk(uiString("STR_NOTICE"), uiString("STR_WAIT_AD_COOLTIME"), [] {});
        return;
    }
    windows->PushYesNo(
        uiString("STR_NOTICE"), uiString("STR_AD_INFO_1") + "\n" + uiString("STR_AD_INFO_3"),
        [] {
            // The controller is looked up when the player agrees, not when the dialog opens, so
            // the callback holds no pointer that could go stale.
            if (auto* ads = Admob_Controller::Instance()) ads->Show_RewardVideo();
            else Debug::LogError("ShopControlMgr : no rewarded-video controller");
            if (auto* analytics = FirebaseManager::Instance()) analytics->Log_WatchAd();
        },
        [] {});
}

void ShopControlMgr::OnClick_Prev() {
    playSound(GAME_SOUND::button_change);
    engine::Runtime::current().scenes().loadScene("StageSection");
}

void ShopControlMgr::OnClick_Reset() {
    if (auto* money = QVMoneyManager::Instance()) money->ResetValue();
}
