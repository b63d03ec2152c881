#pragma once
// The controller of "Upgrade": the speed level bought with points (level, speed, price of the
// next level, the upgrade button), the back button, and the captions of the scene's menu bar.
// The scene also holds the character screen (game/menus/character).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"

class UpgradeControlMgr : public ComponentBase {
public:
    static UpgradeControlMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    void ApplySpeedLevel();
    void OnClick_Upgrade();
    void OnClick_Prev();

    // "speed : " + the speed in the shortest general form (5, 5.5, 14.5) + " m/s".
    static std::string SpeedText(float speed);

    static inline engine::Handle<UpgradeControlMgr> m_instatnce;
    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textDesc;
    engine::Handle<engine::Text> textPrev;
    engine::Handle<engine::Text> textSpeedLevel;
    engine::Handle<engine::Text> textNowSpeed;
    engine::Handle<engine::Text> textNeedPoint;
    engine::Handle<engine::Button> btnUpgrade;
    int nUpgradeNeedPoint = 0;
    // Fixed captions of the scene (menu bar, character panel) and their string keys.
    std::vector<std::pair<engine::Handle<engine::Text>, std::string>> m_extraCaptions;
};
