#pragma once
// The menu screens' bottom bar as a user sees it: each button by its path in the scene, its
// caption's path and string key, and the scene it leads to. The stage screen's bar has no
// button back to itself (its fifth place opens the quests).

#include <string>

namespace menubar {

struct BarButton {
    const char* button;
    const char* label;
    const char* key;    // the caption's string key
    const char* scene;  // the scene a press leads to
};

inline constexpr BarButton kBarButtons[] = {
    {"Canvas/MenuBar/Section", "Canvas/MenuBar/SectionLabel", "MSG_TITLE", "StageSection"},
    {"Canvas/MenuBar/Custom", "Canvas/MenuBar/CustomLabel", "BTN_CUSTOM", "CustomWord"},
    {"Canvas/MenuBar/Shop", "Canvas/MenuBar/ShopLabel", "BTN_SHOP", "Shop"},
    {"Canvas/MenuBar/Upgrade", "Canvas/MenuBar/UpgradeLabel", "BTN_UPGRADE", "Upgrade"},
    {"Canvas/MenuBar/Sticker", "Canvas/MenuBar/StickerLabel", "BTN_STICKER", "Sticker"},
    {"Canvas/MenuBar/Battle", "Canvas/MenuBar/BattleLabel", "BTN_BATTLE", "Battle"},
};

// Whether the stage screen's bar has the button.
inline bool onStageScreen(const BarButton& b) { return std::string(b.scene) != "StageSection"; }

}  // namespace menubar
