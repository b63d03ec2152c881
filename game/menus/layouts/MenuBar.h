#pragma once
// The parts the menu screens share: the medal and point counters, the top bar, title and back
// button, the bottom bar of menu buttons, and the row of nine section tile anchors with the
// placing of the tiles on them.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "data/words/WORD_TYPE.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"

class Section;
class UIMoneyControl;
class UISystemButton;

namespace menulayout {

using palette::kBarPanel;
using palette::kInk;

// Calls `method` on the component when the button is clicked, while the component lives.
template <class T, class Method>
void bind(engine::Button* button, T* component, Method method) {
    engine::Handle<T> target(component);
    button->onClick.add([target, method] {
        if (auto* c = target.get()) (c->*method)();
    });
}

engine::Text* labelOf(engine::Button* button);

// A square icon button.
engine::Button* iconButton(engine::SceneObject* parent, const char* name, glm::vec2 position, float size,
                           const char* face, const char* icon);

// The medal counter ("Medal") and the point counter ("Point") under `top`, kept current by a
// UIMoneyControl on `top`; each balance is right-aligned in its box and shrunk to fit it.
UIMoneyControl* buildMoneyCounters(engine::SceneObject* top, glm::vec2 medalAt = {-240, 8},
                                   glm::vec2 pointAt = {-30, 8});

// The top bar "TopBar" of a menu scene: the money counters and the option button "Option".
engine::SceneObject* buildSceneTopBar(engine::SceneObject* canvas, UISystemButton* menu);

// The scene's title bar "Title" with an icon; returns its caption.
engine::Text* buildSceneTitle(engine::SceneObject* canvas, const char* bar, const char* icon);

// The back button "Prev" under the scene's content, with the home icon.
engine::Button* buildPrevButton(engine::SceneObject* canvas, glm::vec2 position = {0, -436});

struct MenuEntry {
    const char* name;
    const char* face;
    const char* icon;
    const char* key;  // the caption's string key
};

// The entries of the bar, by the scene they lead to or the popup they open.
inline constexpr MenuEntry kMenuSection{"Section", "Sprites/UI/button_square_blue_normal", "Sprites/Icons/home",
                                        "MSG_TITLE"};
inline constexpr MenuEntry kMenuCustom{"Custom", "Sprites/UI/button_square_purple_normal", "Sprites/Icons/book",
                                       "BTN_CUSTOM"};
inline constexpr MenuEntry kMenuShop{"Shop", "Sprites/UI/button_square_orange_normal", "Sprites/Icons/shop",
                                     "BTN_SHOP"};
inline constexpr MenuEntry kMenuUpgrade{"Upgrade", "Sprites/UI/button_square_green_normal", "Sprites/Icons/upgrade",
                                        "BTN_UPGRADE"};
inline constexpr MenuEntry kMenuSticker{"Sticker", "Sprites/UI/button_square_red_normal", "Sprites/Icons/sticker",
                                        "BTN_STICKER"};
inline constexpr MenuEntry kMenuQuest{"Quest", "Sprites/UI/button_square_blue_normal", "Sprites/Icons/quest",
                                      "BTN_QUEST"};
inline constexpr MenuEntry kMenuBattle{"Battle", "Sprites/UI/button_square_yellow_normal", "Sprites/Icons/battle",
                                       "BTN_BATTLE"};

struct MenuBarParts {
    std::vector<engine::Button*> buttons;  // in entry order, named as the entries
    std::vector<engine::Text*> labels;     // "<name>Label", empty until captioned
};

// The bottom bar "MenuBar" with one button and caption per entry, six to the bar.
MenuBarParts buildMenuBar(engine::SceneObject* canvas, const std::vector<MenuEntry>& entries);

// The bar of a menu scene: a button per menu scene, each bound to the scene's UISystemButton.
// The captions and their keys go to `captions`.
MenuBarParts buildSceneMenuBar(engine::SceneObject* canvas, UISystemButton* menu,
                               std::vector<std::pair<engine::Handle<engine::Text>, std::string>>& captions);

// A row of tile anchors, three to a line, in `row`: eight word sections and the final one.
inline constexpr int kTileRowAnchors = 9;
std::vector<engine::Handle<engine::SceneObject>> buildTileAnchors(engine::SceneObject* row,
                                                                  int count = kTileRowAnchors);

// Where a row's tiles report their taps.
struct TileTaps {
    std::function<void(engine::SceneObject*)> main, challenge, view;
};

// One copy of the tile template `prefab` per live anchor, in anchor order, placed on its anchor
// and captioned with its number, the last anchor's tile being the stage's final section
// (captioned with "STR_FINAL"). `owner` names the row in the error a missing template gives.
std::vector<engine::Handle<Section>> placeSectionTiles(const std::vector<engine::Handle<engine::SceneObject>>& anchors,
                                                       const std::string& prefab, const char* owner, int stageIndex,
                                                       WORD_TYPE type, TileTaps taps);

// The same for a row component with the anchors, template, word type and tap handlers of the
// tile rows; the taps reach the row while it lives.
template <class Row>
std::vector<engine::Handle<Section>> placeSectionTiles(Row* row, const char* owner, int stageIndex) {
    engine::Handle<Row> self(row);
    auto forward = [self](void (Row::*method)(engine::SceneObject*)) {
        return [self, method](engine::SceneObject* tile) {
            if (Row* r = self.get()) (r->*method)(tile);
        };
    };
    return placeSectionTiles(row->m_arrayAnchorSection, row->m_prefabSection, owner, stageIndex, row->m_wordType,
                             TileTaps{forward(&Row::OnClick_Section_Main), forward(&Row::OnClick_Section_Challenge),
                                      forward(&Row::OnClick_Section_View)});
}

}  // namespace menulayout
