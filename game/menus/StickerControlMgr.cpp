/*
 * Builds the sticker board and trades stars for medals. start() makes the cells once, and
 * CheckRewardButtonState() and RefreshSticker() then draw the button and the stars from the
 * balance in QVMoneyManager, which is read anew on each call. No copy of the balance is kept, so
 * both must run again after stars are spent, as OnClick_Reward() does.
 */
#include "game/menus/StickerControlMgr.h"

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/resources/PrefabLoader.h"
#include "framework/sound/GameSoundManager.h"
#include "game/menus/popups/PopupSupport.h"

namespace {

using menupopup::stringOf;
using menupopup::playSound;

// Without a money manager the balance counts as 0, which leaves the board empty and the reward
// button disabled.
int starBalance() {
    auto* money = QVMoneyManager::Instance();
    return money ? money->starCount() : 0;
}

}  // namespace

void StickerControlMgr::onCreate() { m_instatnce = this; }

void StickerControlMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::sticker;
    if (auto* t = textTitle.get()) t->setText(stringOf("STR_STICKER"));
    if (auto* t = textPrev.get()) t->setText(stringOf("BTN_PREV"));
    if (auto* t = textDesc.get()) t->setText(stringOf("STR_GET_REWARD_STAR"));
    if (auto* t = textReward.get())
        t->setText(stringOf("STR_REWARD") + " " + std::to_string(kMedalsGiven) + stringOf("STR_MEDAL"));
    for (const auto& [label, key] : m_extraCaptions)
        if (auto* t = label.get()) t->setText(stringOf(key));

    for (const auto& anchor : m_anchorStickers) {
        engine::SceneObject* parent = anchor.get();
        if (!parent) continue;
        engine::SceneObject* copy = PrefabLoader::load(m_prefabSticker, parent);
        Sticker* cell = copy ? copy->getComponent<Sticker>() : nullptr;
        if (!cell) {
            Debug::LogError("StickerControlMgr : no sticker cell template " + m_prefabSticker);
            // A copy without a Sticker component is of no use to the board, so it is removed
            // rather than left on the anchor.
            if (copy) copy->destroyImmediate();
            continue;
        }
        // Skipped anchors leave no gap in the list: its index counts the cells made, not the
        // anchors, so the stars still fill neighbouring entries.
        m_listSticker.emplace_back(cell);
    }
    CheckRewardButtonState();
    RefreshSticker();
}

void StickerControlMgr::CheckRewardButtonState() {
    if (auto* button = m_btnReward.get()) button->setInteractable(starBalance() >= kStarsNeeded);
}

void StickerControlMgr::RefreshSticker() {
    const int stars = starBalance();
    for (std::size_t i = 0; i < m_listSticker.size(); ++i) {
        Sticker* cell = m_listSticker[i].get();
        if (!cell) continue;
        // With 12 stars the cells 0 to 11 are lit and the rest dark; a balance above the number of
        // cells lights them all.
        if (static_cast<int>(i) < stars) cell->StarActive();
        else cell->StarDeActive();
    }
}

void StickerControlMgr::OnClick_Reward() {
    playSound(GAME_SOUND::button);
    auto* money = QVMoneyManager::Instance();
    // The balance is tested again at the click, so the trade does not rest on the button state
    // alone. kStarsNeeded is the gate and kStarsSpent the price, so the price must not be raised
    // above the gate.
    if (!money || money->starCount() < kStarsNeeded) return;
    playSound(GAME_SOUND::speed_level_up);
    money->UseStar(kStarsSpent);
    money->AddMedal(kMedalsGiven);
    CheckRewardButtonState();
    RefreshSticker();
    if (auto* windows = WindowManager::Instance())
        windows->PushOk(stringOf("STR_NOTICE"), stringOf("STR_REWARD_COMPLETE"), [] {});
}

void StickerControlMgr::OnClick_Prev() {
    playSound(GAME_SOUND::button_change);
    engine::Runtime::current().scenes().loadScene("StageSection");
}
