/*
 * Sells speed levels for points. ApplySpeedLevel() reads the level from QVMoneyManager, draws it
 * and leaves the price of the next level in nUpgradeNeedPoint, which OnClick_Upgrade() then checks
 * and charges. The price is therefore as fresh as the last ApplySpeedLevel() call, so that method
 * must run after each change of level.
 */
#include "game/menus/UpgradeControlMgr.h"

#include <algorithm>
#include <cstdio>

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/menus/popups/PopupSupport.h"

namespace {

using menupopup::stringOf;
using menupopup::playSound;

void notice(const char* key) {
    if (auto* windows = WindowManager::Instance()) windows->PushOk(stringOf("STR_NOTICE"), stringOf(key), [] {});
}

}  // namespace

void UpgradeControlMgr::onCreate() { m_instatnce = this; }

void UpgradeControlMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::upgrade;
    if (auto* t = textTitle.get()) t->setText(stringOf("BTN_UPGRADE"));
    if (auto* t = textDesc.get()) t->setText(stringOf("STR_GET_POINT"));
    if (auto* t = textPrev.get()) t->setText(stringOf("BTN_PREV"));
    for (const auto& [label, key] : m_extraCaptions)
        if (auto* t = label.get()) t->setText(stringOf(key));
    ApplySpeedLevel();
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
}

// Seven significant digits hide the rounding noise of a float: 5.1f widened to double is about
// 5.0999999, yet prints as 5.1. The g form also drops trailing zeros, so 5.0 prints as 5.
std::string UpgradeControlMgr::SpeedText(float speed) {
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(speed));
    return std::string("speed : ") + number + " m/s";
}

void UpgradeControlMgr::ApplySpeedLevel() {
    auto* money = QVMoneyManager::Instance();
    if (!money) return;
    const int level = money->speedLevel();
    // Level 1 costs 2 * 2000 - 2000 = 2000 and level 3 costs 6000. The min keeps the number from
    // growing past the top level, where the label is blanked below anyway.
    nUpgradeNeedPoint = std::min(level + 1, money->maxSpeedLevel()) * 2000 - 2000;
    if (auto* t = textSpeedLevel.get()) t->setText("Speed Level " + std::to_string(level));
    if (auto* t = textNowSpeed.get()) t->setText(SpeedText(money->baseSpeed() * money->speedMultiple()));
    if (auto* t = textNeedPoint.get()) t->setText("next upgrade need " + std::to_string(nUpgradeNeedPoint) + " point");
    if (level >= money->maxSpeedLevel()) {
        if (auto* t = textNeedPoint.get()) t->setText("");
        if (auto* b = btnUpgrade.get()) b->setInteractable(false);
    }
}

void UpgradeControlMgr::OnClick_Upgrade() {
    playSound(GAME_SOUND::button);
    auto* money = QVMoneyManager::Instance();
    if (!money) return;
    // This test comes before the one for the top level, so a stray call there with too few points
    // still shows the notice.
    if (money->point() < nUpgradeNeedPoint) {
        notice("STR_NOT_ENOUGH_POINT");
        return;
    }
    // The button is disabled at the top level; a stray call spends nothing either.
    if (money->speedLevel() >= money->maxSpeedLevel()) return;
    // Kept apart because ApplySpeedLevel() overwrites nUpgradeNeedPoint with the price of the
    // following level.
    const int price = nUpgradeNeedPoint;
    money->SetSpeedLevel(money->speedLevel() + 1);
    money->UsePoint(price);
    ApplySpeedLevel();
    playSound(GAME_SOUND::speed_level_up);
    notice("STR_UPGRADE_SUCCESS");
}

void UpgradeControlMgr::OnClick_Prev() {
    playSound(GAME_SOUND::button_change);
    engine::Runtime::current().scenes().loadScene("StageSection");
}
