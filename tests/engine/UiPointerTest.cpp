// Pointer routing: which button a press and a click reach, what blocks them, drags that a
// scroll view takes over, and listeners that change things while they run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Sends presses, moves, releases and wheel steps through a Harness and checks which buttons and
// scroll views react. Pointer input is queued and takes effect in the next frame(), so the
// expectations come after one. Buttons made here write their events into a log, whose order and
// content the tests compare, while ScrollFixture counts clicks on a button inside a scrollable
// list. Layout is given in canvas units with y up and pointer input in screen pixels with y down,
// and screen() converts between them for the default screen size only.
SceneObject* makeCanvas(const char* name, int sortingOrder = 0) {
    auto* object = SceneObject::create(name);
    object->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

// A rectangle at canvas position (x, y) (bottom-left, y up) of size (w, h).
RectTransform* place(SceneObject* object, float x, float y, float w, float h) {
    auto* rt = object->addComponent<RectTransform>();
    // With anchors and pivot at the bottom-left, the position counts from the parent's corner. An
    // icon placed at (0, 0) in a button therefore starts at the button's own corner, not at the
    // canvas's.
    rt->setAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return rt;
}

SceneObject* makeImage(const char* name, SceneObject* parent, float x, float y, float w, float h) {
    auto* object = SceneObject::create(name, parent);
    place(object, x, y, w, h);
    object->addComponent<Image>();
    return object;
}

// Records "name:down" and "name:click" into `log`.
Button* makeButton(const char* name, SceneObject* parent, std::vector<std::string>& log, float x = 200, float y = 500,
                   float w = 300, float h = 100) {
    // The default rectangle spans x 200 to 500 and y 500 to 600, so its centre is (350, 550), the
    // point that many presses below aim at.
    SceneObject* object = makeImage(name, parent, x, y, w, h);
    auto* button = object->addComponent<Button>();
    std::string tag = name;
    // The listeners hold a reference to the log, which must exist for as long as the button can be
    // pressed. The name is copied into each of them.
    button->onPointerDownEvent.add([&log, tag] { log.push_back(tag + ":down"); });
    button->onClick.add([&log, tag] { log.push_back(tag + ":click"); });
    return button;
}

// Screen pixels (y down) of a canvas point on the default 720 x 1280 screen.
glm::vec2 screen(float x, float y) { return {x, 1280 - y}; }

// Queues the press and the release before a single frame, so both are handled in that frame. A
// test that looks at the state in between has to send them itself.
void press(Harness& h, glm::vec2 down, glm::vec2 up) {
    h.pointerDown(down.x, down.y);
    h.pointerUp(up.x, up.y);
    h.frame();
}

using Log = std::vector<std::string>;

}  // namespace

// Where a case has two buttons they share one rectangle, so the log shows which of them was on top
// at the pressed point. An empty log means that the press was stopped and did not fall through to
// the button below.
TEST(UiPointerTest, ClickReachesTheTopmostButton) {
    struct Case {
        const char* name;
        std::function<void(Log&)> build;
        Log expected;
    } cases[] = {
        {"later sibling draws over the earlier one",
         [](Log& log) {
             SceneObject* canvas = makeCanvas("Canvas");
             makeButton("A", canvas, log);
             makeButton("B", canvas, log);
         },
         {"B:down", "B:click"}},
        {"sibling index moved to the end",
         [](Log& log) {
             SceneObject* canvas = makeCanvas("Canvas");
             Button* a = makeButton("A", canvas, log);
             makeButton("B", canvas, log);
             // Index 1 is the last place among two siblings, which puts A above B although it was
             // created first.
             a->sceneObject()->setSiblingIndex(1);
         },
         {"A:down", "A:click"}},
        {"higher sorting order wins over creation order",
         [](Log& log) {
             // The canvas with the higher order is created first, so going by creation order alone
             // would pick B and fail the case.
             makeButton("A", makeCanvas("Front", 5), log);
             makeButton("B", makeCanvas("Back", 0), log);
         },
         {"A:down", "A:click"}},
        {"equal sorting order: the later canvas is on top",
         [](Log& log) {
             makeButton("A", makeCanvas("First", 3), log);
             makeButton("B", makeCanvas("Second", 3), log);
         },
         {"B:down", "B:click"}},
        {"a canvas inside another sorts on its own",
         [](Log& log) {
             SceneObject* outer = makeCanvas("Outer", 0);
             makeButton("A", outer, log);
             SceneObject* inner = SceneObject::create("Inner", outer);
             // B comes later in the tree and would cover A if the inner canvas were drawn in tree
             // order. Its own order of -1 places it behind the outer canvas, which has 0.
             inner->addComponent<Canvas>()->sortingOrder = -1;
             makeButton("B", inner, log);
         },
         {"A:down", "A:click"}},
        {"a plain image over a button takes the press",
         [](Log& log) {
             SceneObject* canvas = makeCanvas("Canvas");
             makeButton("A", canvas, log);
             makeImage("Cover", canvas, 0, 0, 720, 1280);
         },
         {}},
        {"the button's own child image still reaches it",
         [](Log& log) {
             SceneObject* canvas = makeCanvas("Canvas");
             Button* a = makeButton("A", canvas, log);
             // The icon covers the whole button and has no Button of its own, so the press has to
             // be passed up from the image that was hit to its parent.
             makeImage("Icon", a->sceneObject(), 0, 0, 300, 100);
         },
         {"A:down", "A:click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case keeps the canvases of one case from lying over those of the
        // next.
        Harness h;
        Log log;
        c.build(log);
        press(h, screen(350, 550), screen(350, 550));
        EXPECT_EQ(log, c.expected);
    }
}

TEST(UiPointerTest, PointerDownRunsInTheFrameOfThePressAndBeforeTheClick) {
    Harness h;
    Log log;
    std::vector<std::uint64_t> frames;
    Button* button = makeButton("A", makeCanvas("Canvas"), log);
    button->onPointerDownEvent.add([&] { frames.push_back(h.runtime().frameCount()); });

    // This frame makes the press fall into the second one, so the listener has to see a frame
    // count of 2. A call delayed by a frame would record 3.
    h.frame();
    h.pointerDown(350, 700);
    EXPECT_TRUE(log.empty());  // queued, not yet applied
    h.frame();
    EXPECT_EQ(log, Log{"A:down"});
    EXPECT_EQ(frames, std::vector<std::uint64_t>{2});
    EXPECT_TRUE(button->pressed());
    // Holding the button for three frames adds no further down event, as the log checked after the
    // release shows.
    h.frame(3);
    h.pointerUp(350, 700);
    h.frame();
    EXPECT_EQ(log, (Log{"A:down", "A:click"}));
    EXPECT_FALSE(button->pressed());

    // Both in one frame: still down first.
    log.clear();
    press(h, {350, 700}, {350, 700});
    EXPECT_EQ(log, (Log{"A:down", "A:click"}));
}

TEST(UiPointerTest, NoClickWhenTheButtonCannotTakeIt) {
    struct Case {
        const char* name;
        // May be null, in which case the button is left as made and only the release point
        // matters.
        std::function<void(Button*, SceneObject* panel)> setup;
        glm::vec2 release;
        Log expected;
    } cases[] = {
        {"released outside", nullptr, screen(600, 100), {"A:down"}},
        {"released on another button", nullptr, screen(350, 1050), {"A:down"}},
        {"released after moving out and back", nullptr, screen(352, 551), {"A:down", "A:click"}},
        {"not interactable", [](Button* b, SceneObject*) { b->setInteractable(false); }, screen(350, 550), {}},
        {"button component disabled", [](Button* b, SceneObject*) { b->setEnabled(false); }, screen(350, 550), {}},
        {"object inactive", [](Button* b, SceneObject*) { b->sceneObject()->setActive(false); }, screen(350, 550), {}},
        {"canvas group turns interaction off",
         [](Button*, SceneObject* panel) { panel->addComponent<CanvasGroup>()->interactable = false; }, screen(350, 550),
         {}},
        {"a disabled canvas group has no say",
         [](Button*, SceneObject* panel) {
             auto* group = panel->addComponent<CanvasGroup>();
             group->interactable = false;
             group->setEnabled(false);
         },
         screen(350, 550), {"A:down", "A:click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Log log;
        SceneObject* canvas = makeCanvas("Canvas");
        SceneObject* panel = SceneObject::create("Panel", canvas);
        // The panel fills the canvas, so the button inside it keeps the same place on the screen,
        // and a CanvasGroup on the panel acts on the button from above.
        panel->addComponent<RectTransform>()->stretch();
        Button* a = makeButton("A", panel, log);
        Log other;
        // Lies apart from A, at y 1000 to 1100, where the second case releases the pointer.
        makeButton("Other", canvas, other, 200, 1000);
        if (c.setup) c.setup(a, panel);
        h.pointerDown(350, 730);
        // Every case leaves the button before the release: this is the canvas point (600, 100),
        // outside both buttons. Only where the pointer is released decides about the click, so
        // coming back to (352, 551) still gives one.
        h.pointerMove(600, 1180);
        h.pointerUp(c.release.x, c.release.y);
        h.frame();
        EXPECT_EQ(log, c.expected);
        // A button that gets the release without having had the press must log nothing, neither a
        // down nor a click.
        EXPECT_TRUE(other.empty());
    }
}

TEST(UiPointerTest, GraphicsThatDoNotCatchThePointerLetThePressThrough) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* cover)> setup;
        bool reachesButton;
    } cases[] = {
        {"an image that catches the pointer blocks", [](SceneObject* cover) { cover->addComponent<Image>(); }, false},
        {"raycastTarget off", [](SceneObject* cover) { cover->addComponent<Image>()->raycastTarget = false; }, true},
        {"a text label (no raycast by default)",
         [](SceneObject* cover) { cover->addComponent<engine::Text>()->setText("label"); }, true},
        {"a canvas group that does not block raycasts",
         [](SceneObject* cover) {
             cover->addComponent<Image>();
             cover->addComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         true},
        {"a disabled image", [](SceneObject* cover) { cover->addComponent<Image>()->setEnabled(false); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Log log;
        SceneObject* canvas = makeCanvas("Canvas");
        makeButton("A", canvas, log);
        // Created after the button and as large as the canvas, so it lies over the pressed point.
        // The setup then adds the graphic whose effect is tested.
        SceneObject* cover = SceneObject::create("Cover", canvas);
        place(cover, 0, 0, 720, 1280);
        c.setup(cover);
        press(h, screen(350, 550), screen(350, 550));
        EXPECT_EQ(log, c.reachesButton ? (Log{"A:down", "A:click"}) : Log{});
    }
}

namespace {

// A 600 x 800 scroll view at (60, 240) with a 2000-unit-tall list whose top starts at the view's top,
// and a button at the list's top.
struct ScrollFixture {
    ScrollFixture(float contentScale, float viewScale) {
        SceneObject* canvas = makeCanvas("Canvas");
        SceneObject* view = SceneObject::create("View", canvas);
        viewRect = view->addComponent<RectTransform>();
        viewRect->sizeDelta = {600, 800};
        viewRect->anchoredPosition = {0, 0};  // centred: (60, 240) .. (660, 1040) unscaled
        view->transform().localScale = glm::vec3(viewScale, viewScale, 1);
        view->addComponent<Image>();
        view->addComponent<engine::RectMask>();
        scroll = view->addComponent<engine::ScrollRect>();

        SceneObject* list = SceneObject::create("Content", view);
        content = list->addComponent<RectTransform>();
        // Anchors along the view's top edge and a pivot at the top make the list as wide as the
        // view and let it hang down from that edge. A position y of 0 is then the start of the
        // list, and larger values move it up.
        content->setAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 2000};
        // Only the height is scaled: with 2, the 2000 units take up 4000 in the view's own units.
        list->transform().localScale = glm::vec3(1, contentScale, 1);
        scroll->content = content;

        SceneObject* item = SceneObject::create("Item", list);
        auto* rt = item->addComponent<RectTransform>();
        rt->setAnchors({0, 1}, {1, 1});
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 150};
        item->addComponent<Image>();
        button = item->addComponent<Button>();
        // The listener keeps a pointer to this fixture, so the fixture must stay where it was
        // built and outlive any click on the button.
        button->onClick.add([this] { ++clicks; });
    }
    // With y up, a rectangle's y is its bottom edge, so the top is y plus the height. This is a
    // world value and includes all scales.
    float contentTop() const { return content->worldRect().y + content->worldRect().h; }
    float viewTop() const { return viewRect->worldRect().y + viewRect->worldRect().h; }

    RectTransform* viewRect;
    RectTransform* content;
    engine::ScrollRect* scroll;
    Button* button;
    int clicks = 0;
};

}  // namespace

TEST(UiPointerTest, DragInAScrollViewMovesTheListAndCancelsTheClick) {
    struct Case {
        const char* name;
        float contentScale, viewScale;
    } cases[] = {
        {"unscaled", 1, 1},
        {"view scaled down (a popup opening)", 1, 0.5f},
        {"list scaled up", 2, 1},
        {"list scaled up inside a scaled view", 2, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ScrollFixture f(c.contentScale, c.viewScale);
        const Rect view = f.viewRect->worldRect();
        const Rect item = f.button->sceneObject()->getComponent<RectTransform>()->worldRect();
        const float x = item.x + item.w / 2, y = 1280 - (item.y + item.h / 2);
        EXPECT_NEAR(f.contentTop(), f.viewTop(), 1e-3f);

        // A small wobble is still a click.
        h.pointerDown(x, y);
        // The wobble is 3 across and 4 up, a distance of 5, which stays below the ten canvas units
        // that start a drag.
        h.pointerMove(x + 3, y - 4);
        h.pointerUp(x + 3, y - 4);
        h.frame();
        EXPECT_EQ(f.clicks, 1);
        EXPECT_NEAR(f.contentTop(), f.viewTop(), 1e-3f);

        // A drag upwards moves the list with the pointer and is no click.
        h.pointerDown(x, y);
        h.pointerMove(x, y - 50);
        h.pointerMove(x, y - 120);
        h.frame();
        // The pointer is still down here. The drag has already taken the press away from the
        // button, so the release that follows cannot become a click.
        EXPECT_FALSE(f.button->pressed());
        h.pointerUp(x, y - 120);
        h.frame();
        EXPECT_EQ(f.clicks, 1);
        // The list moves by the full 120, including the part before the drag was recognised. This
        // is measured in the world: in a view scaled by 0.5, the list's own position has to change
        // by 240.
        EXPECT_NEAR(f.contentTop(), f.viewTop() + 120, 1e-2f);

        // Far beyond the end: the list's bottom stops at the view's bottom.
        h.pointerDown(x, y);
        // The list has moved since the first press, so the pointer may now be over the item or
        // over the view's own image. The drag has to scroll in both cases.
        h.pointerMove(x, y - 5000);
        h.pointerUp(x, y - 5000);
        h.frame();
        EXPECT_NEAR(f.content->worldRect().y, view.y, 1e-2f);
        // The normalized position runs from 1 at the start of the list to 0 at its end.
        EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);

        // And back down past the start: the list's top stops at the view's top.
        h.pointerDown(x, 640);
        // The middle of the screen lies inside the view at both view scales, wherever the list has
        // been scrolled to.
        h.pointerMove(x, 640 + 9000);
        h.pointerUp(x, 640 + 9000);
        h.frame();
        EXPECT_NEAR(f.contentTop(), f.viewTop(), 1e-2f);
        EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
        EXPECT_EQ(f.clicks, 1);

        f.scroll->setVerticalNormalizedPosition(0.25f);
        EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
        // A quarter of the hidden height is left below the view. Unscaled, that is 0.25 * (2000 -
        // 800) = 300, which puts the list's bottom at 240 - 300 = -60.
        EXPECT_NEAR(f.content->worldRect().y, view.y - 0.25f * (f.content->worldRect().h - view.h), 1e-2f);
    }
}

TEST(UiPointerTest, DragStartsAfterTenCanvasUnitsWhateverTheScreen) {
    struct Case {
        int width, height;
        float units;  // pointer travel in canvas units
        bool drags;
    } cases[] = {
        {720, 1280, 9, false},
        {720, 1280, 11, true},
        {1080, 1920, 9, false},  // 13.5 pixels: still under the threshold
        {1080, 1920, 11, true},
        {1080, 2340, 11, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << c.units);
        Harness h;
        h.backend().setScreenSize(c.width, c.height);
        ScrollFixture f(1, 1);
        Rect item = h.runtime().ui().screenRectOf(f.button->sceneObject());
        const float x = item.x + item.w / 2, y = item.y + item.h / 2;
        // Dividing by the width alone is enough because in all these sizes the width decides the
        // canvas scale. At 1080 it is 1.5, so 11 units are 16.5 pixels.
        const float scale = static_cast<float>(c.width) / 720;
        h.pointerDown(x, y);
        h.pointerMove(x, y - c.units * scale);
        h.pointerUp(x, y - c.units * scale);
        h.frame();
        EXPECT_EQ(f.clicks, c.drags ? 0 : 1);
        EXPECT_NEAR(f.contentTop() - f.viewTop(), c.drags ? c.units : 0.0f, 1e-3f);
    }
}

TEST(UiPointerTest, PartsOfAListOutsideItsMaskTakeNoPress) {
    Harness h;
    ScrollFixture f(1, 1);
    f.content->anchoredPosition.y = 100;  // the item's top 100 units are above the view now
    const Rect item = f.button->sceneObject()->getComponent<RectTransform>()->worldRect();
    const float viewTop = f.viewTop();
    // Both presses mean something only if the item crosses the view's top edge, so the test stops
    // here if it does not.
    ASSERT_GT(item.y + item.h, viewTop);
    ASSERT_LT(item.y, viewTop);
    // The item now spans y 990 to 1140 and the view ends at 1040. The point 1090 is on the item
    // but cut off by the mask, while 1020 below is on its visible part.
    press(h, screen(360, viewTop + 50), screen(360, viewTop + 50));
    EXPECT_EQ(f.clicks, 0);
    press(h, screen(360, viewTop - 20), screen(360, viewTop - 20));
    EXPECT_EQ(f.clicks, 1);
}

TEST(UiPointerTest, WheelScrollsTheViewUnderThePointer) {
    Harness h;
    ScrollFixture f(1, 1);
    h.pointerMove(360, 640);  // the pointer rests over the view; nothing is pressed
    h.runtime().input().queueScroll(-1.0f);
    h.frame();
    EXPECT_NEAR(f.contentTop(), f.viewTop() + f.scroll->scrollSensitivity, 1e-3f);
    // Three steps back against one step forward would take the list past its start, so the clamp
    // has to hold it there.
    h.runtime().input().queueScroll(3.0f);  // past the top: clamped
    h.frame();
    EXPECT_NEAR(f.contentTop(), f.viewTop(), 1e-3f);

    h.pointerMove(10, 10);  // outside the view
    // The list rests at its start, where a negative step could still move it. That it stays put
    // therefore comes from the pointer being outside the view, not from the clamp.
    h.runtime().input().queueScroll(-1.0f);
    h.frame();
    EXPECT_NEAR(f.contentTop(), f.viewTop(), 1e-3f);
}

TEST(UiPointerTest, ListenersRemovedByTokenNoLongerRun) {
    Harness h;
    Log log;
    SceneObject* canvas = makeCanvas("Canvas");
    Button* button = makeButton("A", canvas, log);
    // Declared ahead of the listeners because the first one captures it by reference. It gets its
    // token only after that listener has been added, but before any click runs it.
    int third = 0;
    int first = button->onClick.add([&] {
        log.push_back("first");
        button->onClick.remove(third);  // counts from the next click: "third" still runs this time
    });
    third = button->onClick.add([&] { log.push_back("third"); });
    EXPECT_NE(first, third);
    EXPECT_TRUE(h.click(button->sceneObject()));
    // The first listener removes the third during this click, yet the third still runs: a removal
    // does not affect the round of calls already under way.
    EXPECT_EQ(log, (Log{"A:down", "A:click", "first", "third"}));

    log.clear();
    EXPECT_TRUE(h.click(button->sceneObject()));
    EXPECT_EQ(log, (Log{"A:down", "A:click", "first"}));

    log.clear();
    button->onClick.remove(first);
    button->onClick.remove(12345);  // unknown tokens are ignored
    EXPECT_TRUE(h.click(button->sceneObject()));
    EXPECT_EQ(log, (Log{"A:down", "A:click"}));
}

TEST(UiPointerTest, ListenerThatDestroysItsOwnButtonIsSafe) {
    struct Case {
        const char* name;
        bool onDown;
        bool immediate;
    } cases[] = {
        {"click, deferred", false, false},
        {"click, immediate", false, true},
        {"pointer down, deferred", true, false},
        {"pointer down, immediate", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Log log;
        SceneObject* canvas = makeCanvas("Canvas");
        Button* button = makeButton("A", canvas, log);
        // A handle can still be asked whether the object is alive after its destruction, when the
        // raw button pointer may no longer be used.
        engine::Handle<SceneObject> object = button->sceneObject();
        auto kill = [&, immediate = c.immediate] {
            if (immediate) object.get()->destroyImmediate();
            else object.get()->destroy();
        };
        if (c.onDown) button->onPointerDownEvent.add(kill);
        else button->onClick.add(kill);
        // Added behind the destroying listener, so on a click it shows that the remaining
        // listeners still run after the button they belong to has been destroyed.
        button->onClick.add([&] { log.push_back("after"); });

        // Press and release fall into one frame. A deferred destroy on the press leaves the button
        // there for the click, while an immediate one removes it before the release is handled.
        press(h, screen(350, 550), screen(350, 550));
        h.frame(2);
        EXPECT_FALSE(object.alive());
        // An immediate destroy on the press leaves no button to click.
        const Log expected = c.onDown && c.immediate ? Log{"A:down"} : Log{"A:down", "A:click", "after"};
        EXPECT_EQ(log, expected);
        const Log before = log;
        // Repeats the press at the same point and compares with the earlier log, so a listener
        // that outlived its button would show up as an extra entry.
        press(h, screen(350, 550), screen(350, 550));  // nothing there any more
        EXPECT_EQ(log, before);
        EXPECT_EQ(h.runtime().ui().raycast(screen(350, 550)).graphic, nullptr);
    }
}
