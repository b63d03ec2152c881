#pragma once
// The popup that lists the leaderboards or the achievements kept by the game-services
// platform: a title, one line per entry, and a close button.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"

class GameServicesBoard : public ComponentBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Popup/Popup GameServices";

    void onCreate() override;
    // Shows the lines (or the "no records" text when there are none).
    void SetList(const std::string& title, const std::vector<std::string>& lines);
    void OnClickClose();

    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtList;
    engine::Handle<engine::Button> btnClose;
};
