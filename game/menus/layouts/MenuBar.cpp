/*
 * Builds the parts the menu scenes have in common and places the section tiles. The builders
 * create objects under a given parent, connect them to their components and return what the caller
 * still has to caption or bind. Captions start out empty: the menu bar's labels are handed over
 * with their string keys, and the title's text is returned. Clicks go through bind, which holds
 * its target by handle, so a button may outlive the component it calls.
 */
#include "game/menus/layouts/MenuBar.h"

#include "data/strings/QVTableManager.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "framework/ui/Palette.h"
#include "framework/widgets/ImageNumber.h"
#include "framework/widgets/ImageNumberController.h"
#include "framework/logging/Debug.h"
#include "framework/resources/PrefabLoader.h"
#include "game/menus/ImageNumberFit.h"
#include "game/menus/Section.h"
#include "game/menus/UIMoneyControl.h"
#include "game/menus/UISystemButton.h"

namespace menulayout {

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

using palette::kDimPanel;

// The most a counter's digits are scaled: 64 high, they stand 40 high in the 64 of the panel.
constexpr float kDigitScale = 0.62f;

// The digit template of a number display: an inactive object the controllers copy. The digits
// take their size from their sprites; the number's box scales them.
SceneObject* digitTemplate(SceneObject* parent, const char* set) {
    SceneObject* digit = ui::rect(parent, std::string("Digit_") + set, {0, 0}, {48, 64});
    digit->setActive(false);
    ui::image(digit)->raycastTarget = false;
    auto* number = digit->addComponent<ImageNumber>();
    // The sprites are pushed in the order 0 to 9, so a digit's value is its index in
    // m_spriteNumbers. Changing the order would show wrong numbers.
    for (int d = 0; d <= 9; ++d)
        number->m_spriteNumbers.push_back(
            engine::Images::shared().sprite(std::string("Sprites/Digits/") + set + "/" + std::to_string(d)));
    return digit;
}

// A counter panel: an icon, and beside it the number's box "Number", from the icon to the
// panel's right margin. The digits end at the box's right edge and shrink towards it until the
// whole balance fits, up to the largest an int holds.
ImageNumberController* counterPanel(SceneObject* parent, const char* name, glm::vec2 position, const char* icon,
                                    SceneObject* digit) {
    // Across the panel's 200 units, from -100 to 100, the icon takes -97 to -43 and the number's
    // box -36 to 92. Widening one of them means moving the other.
    SceneObject* panel = ui::rect(parent, name, position, {200, 64});
    ui::image(panel, {}, kDimPanel);
    SceneObject* iconObject = ui::rect(panel, "Icon", {-70, 0}, {54, 54});
    ui::image(iconObject, icon)->raycastTarget = false;
    SceneObject* box = ui::rect(panel, "Number", {28, 0}, {128, 44});
    // The row has no size of its own and is anchored at the middle of the box's right edge, so
    // right-aligned digits extend to the left from there.
    SceneObject* row = ui::rect(box, "Digits", {0, 0}, {0, 0}, {1.0f, 0.5f});
    auto* controller = row->addComponent<ImageNumberController>();
    controller->m_prefabImageNumber = digit;
    controller->m_align = ImageNumberController::Align::Right;
    auto* fit = box->addComponent<ImageNumberFit>();
    fit->m_number = controller;
    fit->m_maxScale = kDigitScale;
    return controller;
}

}  // namespace

// Expects a live button and returns the text found in its hierarchy. Builders use it to caption a
// button after it was created with an empty label.
engine::Text* labelOf(engine::Button* button) { return button->sceneObject()->getComponentInChildren<engine::Text>(); }

engine::Button* iconButton(SceneObject* parent, const char* name, glm::vec2 position, float size, const char* face,
                           const char* icon) {
    auto* button = ui::button(parent, name, position, {size, size}, face, "");
    // The icon takes 0.62 of the button's side, so an 84 unit button gets an icon of about 52
    // units. Its raycastTarget is off, as otherwise it would catch the taps meant for the button
    // below it.
    SceneObject* iconObject = ui::rect(button->sceneObject(), "Icon", {0, 4}, {size * 0.62f, size * 0.62f});
    ui::image(iconObject, icon)->raycastTarget = false;
    return button;
}

UIMoneyControl* buildMoneyCounters(SceneObject* top, glm::vec2 medalAt, glm::vec2 pointAt) {
    // Both counters copy their digits from this one template. It is a child of `top`, like the
    // panels, so it stays available as long as they do.
    SceneObject* digits = digitTemplate(top, "white");
    auto* money = top->addComponent<UIMoneyControl>();
    money->m_numberMedal = counterPanel(top, "Medal", medalAt, "Sprites/Icons/medal", digits);
    money->m_numberPoint = counterPanel(top, "Point", pointAt, "Sprites/Icons/point", digits);
    return money;
}

SceneObject* buildSceneTopBar(SceneObject* canvas, UISystemButton* menu) {
    // Anchored to the middle of the canvas's top edge: with a height of 120 and its centre 60
    // below the edge, the bar ends flush with the top whatever the canvas height.
    SceneObject* top = ui::rect(canvas, "TopBar", {0, -60}, {720, 120}, {0.5f, 1.0f});
    buildMoneyCounters(top);
    auto* option =
        iconButton(top, "Option", {296, 8}, 84, "Sprites/UI/button_square_blue_normal", "Sprites/Icons/option");
    bind(option, menu, &UISystemButton::OnOptionButtonClicked);
    return top;
}

engine::Text* buildSceneTitle(SceneObject* canvas, const char* bar, const char* icon) {
    SceneObject* title = ui::rect(canvas, "Title", {0, 478}, {560, 112});
    // The scale applies to the icon and the caption too, so the bar's 560 units appear as about
    // 459. Sizes given below are before scaling.
    title->transform().localScale = {0.82f, 0.82f, 1.0f};
    ui::image(title, bar);
    SceneObject* iconObject = ui::rect(title, "Icon", {-228, 6}, {60, 60});
    ui::image(iconObject, icon)->raycastTarget = false;
    SceneObject* label = ui::rect(title, "Text", {0, 6}, {330, 80});
    return ui::text(label, "", 44, Color::white());
}

// Returns the button with an empty caption and no click handler; the scene has to supply both.
engine::Button* buildPrevButton(SceneObject* canvas, glm::vec2 position) {
    auto* prev = ui::button(canvas, "Prev", position, {260, 84}, "Sprites/UI/button_grey_normal", "", 34);
    SceneObject* icon = ui::rect(prev->sceneObject(), "Icon", {-96, 4}, {44, 44});
    ui::image(icon, "Sprites/Icons/home")->raycastTarget = false;
    return prev;
}

MenuBarParts buildMenuBar(SceneObject* canvas, const std::vector<MenuEntry>& entries) {
    // Anchored to the bottom edge, with the centre at half the height of 128, so the bar sits
    // flush with the bottom.
    SceneObject* bar = ui::rect(canvas, "MenuBar", {0, 64}, {720, 128}, {0.5f, 0.0f});
    ui::image(bar, {}, kBarPanel);
    MenuBarParts parts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Columns are 120 apart: entries 0 to 5 stand at -300, -180, -60, 60, 180 and 300. A
        // seventh would be centred at 420, beyond the bar's half width of 360.
        const float x = -300.0f + 120.0f * static_cast<float>(i);
        parts.buttons.push_back(iconButton(bar, entries[i].name, {x, 14}, 80, entries[i].face, entries[i].icon));
        // One line under the button: a caption wider than its column is shown smaller, never
        // wrapped below the window's edge.
        SceneObject* label = ui::rect(bar, std::string(entries[i].name) + "Label", {x, -44}, {118, 28});
        engine::Text* caption = ui::text(label, "", 21, kInk);
        caption->fitDownTo(14);
        parts.labels.push_back(caption);
    }
    return parts;
}

MenuBarParts buildSceneMenuBar(SceneObject* canvas, UISystemButton* menu,
                               std::vector<std::pair<engine::Handle<engine::Text>, std::string>>& captions) {
    // The bind calls below pick buttons by their position in this list. Moving or inserting an
    // entry requires changing those indexes as well, or a button will open the wrong screen.
    const std::vector<MenuEntry> entries = {kMenuSection, kMenuCustom,  kMenuShop,
                                            kMenuUpgrade, kMenuSticker, kMenuBattle};
    MenuBarParts parts = buildMenuBar(canvas, entries);
    // Pairs are appended and earlier ones kept, so calling this twice with the same vector would
    // leave two sets of captions in it. The key of entry i goes with label i.
    for (std::size_t i = 0; i < entries.size(); ++i) captions.emplace_back(parts.labels[i], entries[i].key);
    bind(parts.buttons[0], menu, &UISystemButton::OnSectionButtonClicked);
    bind(parts.buttons[1], menu, &UISystemButton::OnCustomButtonClicked);
    bind(parts.buttons[2], menu, &UISystemButton::OnShopButtonClicked);
    bind(parts.buttons[3], menu, &UISystemButton::OnUpgradeButtonClicked);
    bind(parts.buttons[4], menu, &UISystemButton::OnStickerButtonClicked);
    bind(parts.buttons[5], menu, &UISystemButton::OnBattleButtonClicked);
    return parts;
}

std::vector<engine::Handle<SceneObject>> buildTileAnchors(SceneObject* row, int count) {
    constexpr float kColumns[] = {-220.0f, 0.0f, 220.0f};
    constexpr float kRows[] = {240.0f, 0.0f, -240.0f};
    std::vector<engine::Handle<SceneObject>> anchors;
    for (int i = 0; i < count; ++i) {
        // The first three lines come from kRows, and further lines continue downwards in steps of
        // 240. Index 4 is the centre tile at {0, 0}; index 9 starts a fourth line at y = -240 -
        // 240 * (3 - 2) = -480.
        const float y = i / 3 < 3 ? kRows[i / 3] : kRows[2] - 240.0f * static_cast<float>(i / 3 - 2);
        anchors.emplace_back(ui::rect(row, "Anchor" + std::to_string(i), {kColumns[i % 3], y}, {180, 180}));
    }
    return anchors;
}

std::vector<engine::Handle<Section>> placeSectionTiles(const std::vector<engine::Handle<SceneObject>>& anchors,
                                                       const std::string& prefab, const char* owner, int stageIndex,
                                                       WORD_TYPE type, TileTaps taps) {
    std::vector<engine::Handle<Section>> tiles;
    const std::size_t count = anchors.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* anchor = anchors[i].get();
        // A dead anchor is skipped without renumbering the rest, so the returned list can be
        // shorter than `anchors`, and a position in it is not necessarily a section index.
        if (!anchor) continue;
        SceneObject* copy = PrefabLoader::load(prefab, anchor);
        Section* tile = copy ? copy->getComponent<Section>() : nullptr;
        if (!tile) {
            Debug::LogError(std::string(owner) + " : no section tile template " + prefab);
            // A copy without a Section component would stay on the anchor as a stray object, so it
            // is removed before the next anchor is tried.
            if (copy) copy->destroyImmediate();
            continue;
        }
        // Centres the copy on its anchor, whatever position the template gave it.
        if (auto* rt = copy->getComponent<engine::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
        tile->m_eventOnClick_Main.add(taps.main);
        tile->m_eventOnClick_Challenge.add(taps.challenge);
        tile->m_eventOnClick_View.add(taps.view);
        // Decided by the anchor's position, not by the tiles made so far: with nine anchors index
        // 8 is the final section even if earlier tiles failed. If the last anchor is dead, no tile
        // is final.
        const bool isFinal = i + 1 == count;
        if (isFinal) {
            auto* table = QVTableManager::Instance();
            // Without a string table the key itself is shown, so the tile still has a caption.
            tile->SetMainText(table ? table->GetString("STR_FINAL") : "STR_FINAL");
        } else {
            tile->SetMainText(std::to_string(i + 1));
        }
        // The tile is told its index counted from zero, while its caption counts from one: index 3
        // reads "4".
        tile->ApplyInfo(false, 0.0f, stageIndex, static_cast<int>(i), isFinal, type);
        tiles.emplace_back(tile);
    }
    return tiles;
}

}  // namespace menulayout
