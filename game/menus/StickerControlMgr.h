#pragma once
// The controller of the sticker board "Sticker": one cell per anchor, filled with the stars the
// user holds, and the reward button that trades 30 stars for 5 medals.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"
#include "game/menus/Sticker.h"

class StickerControlMgr : public ComponentBase {
public:
    static constexpr int kStarsNeeded = 30;
    static constexpr int kStarsSpent = 30;
    static constexpr int kMedalsGiven = 5;

    static StickerControlMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    // Captions, then the cells on the anchors, then the board and button from the balance.
    void start() override;

    void CheckRewardButtonState();
    void RefreshSticker();
    void OnClick_Reward();
    void OnClick_Prev();

    static inline engine::Handle<StickerControlMgr> m_instatnce;
    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textPrev;
    engine::Handle<engine::Text> textDesc;
    engine::Handle<engine::Text> textReward;
    engine::Handle<engine::Button> m_btnReward;
    std::vector<engine::Handle<engine::SceneObject>> m_anchorStickers;
    std::string m_prefabSticker;
    std::vector<engine::Handle<Sticker>> m_listSticker;
    // The other captions of the screen (menu bar) and their string keys.
    std::vector<std::pair<engine::Handle<engine::Text>, std::string>> m_extraCaptions;
};
