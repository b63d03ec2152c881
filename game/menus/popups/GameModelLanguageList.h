#pragma once
// The language list popup: one row per content language of "Table/Language", in its order.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"
#include "game/menus/popups/ContentLanguage.h"

class GameModelLanguageList : public ComponentFramework {
public:
    void start() override;

    void UpdateLanguageList();
    void DeleteAllContentLanguage();
    void OnClickClose();

    // Rows hang from the top of the content, this far apart.
    static constexpr float kRowX = -10.0f;
    static constexpr float kRowTop = -15.0f;
    static constexpr float kRowStep = 30.0f;

    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::SceneObject> m_goScrollView_Content;
    // The row template's resource path.
    std::string m_goContentLanguage;
    std::vector<engine::Handle<ContentLanguage>> m_listContentLanguage;
};
