// The fit check of tests/support/TextFit.h on small layouts at 450 x 800: each rule catches the
// fault it is there for, and the placings that are meant (a corner close button, a row scrolled
// out of its mask, a label inside its own button) pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Images.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "framework/widgets/ImageNumber.h"
#include "tests/support/TextFit.h"

namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// Builds tiny layouts in code, draws one frame of each and runs the fit check on the canvas. A
// table pairs each layout with the start of the rule it must break, or with none when the placing
// is meant to pass. A second test checks that skipping an object by name also leaves out what lies
// below it. The check reads drawn layout, so the frame has to come between building and checking.
SceneObject* popup(SceneObject* canvas) {
    SceneObject* panel = ui::rect(canvas, "Popup", {0, 0}, {600, 800});
    ui::image(panel, "Sprites/UI/popup_panel");
    return panel;
}

struct Case {
    const char* name;
    // Called with an empty canvas of its own; whatever it adds there is what gets checked.
    std::function<void(SceneObject* canvas)> build;
    const char* rule;  // the rule every failure names the start of; empty: no failure
};

}  // namespace

// The layouts are plain data and the loop below holds all the expectations, so a new rule needs
// only a new entry in the table.
TEST(TextFitCheck, EachRuleCatchesItsFaultAndMeantPlacingsPass) {
    if (engine::TextRenderer::findFont().empty()) GTEST_SKIP() << "no font installed";
    const Case cases[] = {
        {"a line wider than its label",
         [](SceneObject* c) { ui::text(ui::rect(c, "Label", {0, 0}, {100, 40}), "a line far too long for it", 30)->wrap = false; },
         "label"},
        {"a label past the window's edge",
         [](SceneObject* c) { ui::text(ui::rect(c, "Label", {350, 0}, {120, 40}), "edge", 30); }, "window"},
        {"digits past the window's edge",
         [](SceneObject* c) {
             // The digit is an image with an ImageNumber and has no text, so the window rule has
             // to cover number images as well as labels.
             SceneObject* digit = ui::rect(c, "Digit", {350, 0}, {48, 64});
             ui::image(digit);
             digit->addComponent<ImageNumber>();
         },
         "window"},
        {"a button on a popup's border line",
         [](SceneObject* c) { ui::button(popup(c), "Cell", {250, 0}, {90, 90}, "Sprites/UI/button_square_blue_normal", ""); },
         "box"},
        {"a label running under a badge drawn as a button",
         [](SceneObject* c) {
             // The badge is given only a button sprite, not built with ui::button. Its centre is
             // 140 from the label's, while their half widths add up to 80 + 150 = 230, so the two
             // overlap by 90.
             SceneObject* badge = ui::rect(c, "Badge", {100, 0}, {160, 66});
             ui::image(badge, "Sprites/UI/button_green_normal");
             ui::text(ui::rect(c, "Desc", {-40, 0}, {300, 80}), "runs on into the badge beside it", 24);
         },
         "button"},
        {"a corner close button", [](SceneObject* c) { ui::button(popup(c), "Close", {280, 380}, {88, 88}, "Sprites/UI/close", ""); },
         ""},
        {"a label inside its own button",
         [](SceneObject* c) { ui::button(popup(c), "Play", {0, 0}, {260, 96}, "Sprites/UI/button_green_normal", "Play"); }, ""},
        {"a row scrolled out of its mask",
         [](SceneObject* c) {
             // The row's middle lies 300 below the view's, and their half heights add up to only
             // 100 + 30 = 130, so the mask hides the row entirely. Its text box is wider than the
             // row on purpose: hidden text must raise no failure.
             SceneObject* view = ui::rect(popup(c), "View", {0, 0}, {500, 200});
             ui::image(view, {}, engine::Color::rgba8(226, 206, 160));
             view->addComponent<engine::RectMask>();
             SceneObject* row = ui::rect(view, "Row", {0, -300}, {480, 60});
             ui::image(row, {}, engine::Color::white());
             ui::text(ui::rect(row, "Text", {0, 0}, {600, 40}), "wider than its row, but not shown", 30);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::HarnessOptions o;
        o.resources = LEXI_RESOURCES;
        // A new harness for each case, so no object of one layout can cause a failure in the next.
        engine::testing::Harness h(o);
        h.backend().setScreenSize(450, 800);
        SceneObject* canvas = ui::canvas("Canvas", 0);
        c.build(canvas);
        h.frame();
        const auto failures = textfit::check(canvas, h.runtime().ui());
        if (*c.rule == '\0') {
            EXPECT_TRUE(failures.empty()) << textfit::report(failures);
            continue;
        }
        // Without this, a check that found nothing would skip the loop below and pass.
        ASSERT_FALSE(failures.empty());
        // rfind from position 0 is a "starts with" test: it gives 0 when the rule begins with the
        // expected word and npos otherwise. Every failure must match, so a layout that also breaks
        // a different rule fails its case.
        for (const auto& f : failures) EXPECT_EQ(f.rule.rfind(c.rule, 0), 0u) << textfit::report({f});
    }
}

TEST(TextFitCheck, SkippedNamesLeaveTheirSubtreesOut) {
    if (engine::TextRenderer::findFont().empty()) GTEST_SKIP() << "no font installed";
    engine::testing::HarnessOptions o;
    o.resources = LEXI_RESOURCES;
    engine::testing::Harness h(o);
    h.backend().setScreenSize(450, 800);
    SceneObject* canvas = ui::canvas("Canvas", 0);
    SceneObject* counter = ui::rect(canvas, "Medal", {330, 0}, {120, 40});
    // The long number sits in the child "Count", while the name skipped later is that of its
    // parent, "Medal".
    ui::text(ui::rect(counter, "Count", {0, 0}, {120, 40}), "99999999", 40);
    h.frame();
    // First proves that the layout does fail without the option; otherwise the empty result below
    // would say nothing about skipping.
    EXPECT_FALSE(textfit::check(canvas, h.runtime().ui()).empty());
    textfit::Options options;
    options.skip = {"Medal"};
    EXPECT_TRUE(textfit::check(canvas, h.runtime().ui(), options).empty());
}
