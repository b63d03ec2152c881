/*
 * Builds the course screen in code: a title bar, a description panel and one card per row of
 * kCourses. Labels are created empty and registered with the controller, whose start() gives them
 * their text. A tap on a card first changes its badge and then hands the course to the controller,
 * which leaves the scene.
 */
#include "game/course/layouts/SelectLevelScene.h"

#include "data/courses/CourseTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"
#include "game/course/SelectLevelBtn.h"
#include "game/course/SelectLevelControlMgr.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
namespace ui = engine::ui;

using palette::kInk;
using palette::kSoftInk;

// Every text made here is also entered in the controller's m_captions, with the key copied into a
// std::string. A text made without this helper gets no caption from start().
engine::Text* label(SceneObject* parent, const char* name, glm::vec2 position, glm::vec2 size, int fontSize,
                    Color colour, TextAlign align, SelectLevelControlMgr* controller, const char* key) {
    auto* text = ui::text(ui::rect(parent, name, position, size), "", fontSize, colour, align);
    controller->m_captions.emplace_back(text, key);
    return text;
}

// One course: the whole card takes the tap; its badge shows the chosen face once tapped.
void buildCard(SceneObject* canvas, const CourseInfo& card, float y, SelectLevelControlMgr* controller) {
    // Children are placed from the card's centre: the strip at -302, 16 wide, reaches -310, the
    // left edge of a card 620 wide. The name spans -175 to 127 and the badge begins at 138, so
    // widening either one soon makes them overlap.
    SceneObject* root = ui::rect(canvas, std::string("Course_") + card.name, {0, y}, {620, 150});
    auto* face = ui::image(root, {}, Color{1.0f, 0.973f, 0.906f, 0.96f});
    auto* button = root->addComponent<engine::Button>();
    button->targetGraphic = face;
    ui::image(ui::rect(root, "Strip", {-302, 0}, {16, 150}), {}, card.strip);

    SceneObject* well = ui::rect(root, "IconWell", {-236, 0}, {104, 104});
    ui::image(well, {}, Color{card.strip.r, card.strip.g, card.strip.b, 0.25f});
    ui::image(ui::rect(well, "Icon", {0, 0}, {72, 72}), card.icon);

    // Name and description end short of the badge; a description that needs more than two
    // lines there is shown smaller.
    label(root, "Name", {-24, 30}, {302, 56}, 40, kInk, TextAlign::MiddleLeft, controller, card.nameKey);
    label(root, "Desc", {-24, -30}, {302, 60}, 22, kSoftInk, TextAlign::MiddleLeft, controller, card.descKey)
        ->fitDownTo(16);

    // The colour name is part of the sprite path: "green" would give
    // "Sprites/UI/button_green_normal", so each colour in the course table needs both a normal and
    // a pressed sprite.
    std::string normal = std::string("Sprites/UI/button_") + card.colour + "_normal";
    std::string pressed = std::string("Sprites/UI/button_") + card.colour + "_pressed";
    SceneObject* badge = ui::rect(root, "Badge", {218, 0}, {160, 66});
    auto* badgeImage = ui::image(badge, normal);
    // The badge lies over the card, so its image must not take the tap meant for the card's
    // button.
    badgeImage->raycastTarget = false;
    label(badge, "Text", {0, 2}, {150, 56}, 32, Color::white(), TextAlign::MiddleCenter, controller, "STR_CHOOSE");
    auto* look = badge->addComponent<SelectLevelBtn>();
    look->m_spriteNormal = engine::Images::shared().sprite(normal);
    look->m_spriteClicked = engine::Images::shared().sprite(pressed);

    // The click handler holds handles, not raw pointers, and checks each one at the tap, so it
    // does nothing for a component that is gone.
    engine::Handle<SelectLevelControlMgr> target(controller);
    engine::Handle<SelectLevelBtn> lookHandle(look);
    // Points into the course table, which outlives the handler. This holds only while the card is
    // passed by reference all the way from the loop; a copy there would leave the pointer
    // dangling.
    const CourseInfo* course = &card;
    button->onClick.add([target, lookHandle, course] {
        if (auto* l = lookHandle.get()) l->OnClicked();
        if (auto* c = target.get()) c->OnClicked_Course(*course);
    });
}

}  // namespace

void buildSelectLevelScene(engine::Scene&) {
    // Made before the widgets because each label and card needs it while being built.
    auto* controller = SceneObject::create("SelectLevelControlMgr")->addComponent<SelectLevelControlMgr>();

    SceneObject* canvas = ui::canvas("Canvas", 0);
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/menu_sky");

    SceneObject* bar = ui::rect(canvas, "TitleBar", {0, 520}, {560, 112});
    ui::image(bar, "Sprites/UI/title_bar_green");
    label(bar, "Title", {0, 6}, {440, 80}, 44, Color::white(), TextAlign::MiddleCenter, controller, "STR_SELECT_LEVEL");

    SceneObject* descPanel = ui::rect(canvas, "DescPanel", {0, 400}, {620, 100});
    ui::image(descPanel, {}, Color{1.0f, 0.973f, 0.906f, 0.9f});
    label(descPanel, "Desc", {0, 0}, {580, 90}, 26, kSoftInk, TextAlign::MiddleCenter, controller,
          "STR_SELECT_LEVEL_DESC");

    // Cards are 150 high and set 170 apart, which leaves a gap of 20: the first three sit at 250,
    // 80 and -90.
    float y = 250.0f;
    for (const CourseInfo& card : kCourses) {
        buildCard(canvas, card, y, controller);
        y -= 170.0f;
    }
    controller->m_testText = ui::text(ui::rect(canvas, "TestText", {0, -590}, {600, 40}), "", 20, kSoftInk);
}
