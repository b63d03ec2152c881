#pragma once
// The menu bar of the menu screens: a button per menu scene and the option button. A scene
// button only plays its sound while its scene is the one shown, so the bar is the same in
// every menu scene.

#include "engine/core/Component.h"

class UISystemButton : public engine::Component {
public:
    void OnSectionButtonClicked();
    void OnCustomButtonClicked();
    void OnShopButtonClicked();
    void OnStickerButtonClicked();
    void OnUpgradeButtonClicked();
    void OnBattleButtonClicked();
    void OnOptionButtonClicked();
};
