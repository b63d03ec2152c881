// Input widgets on the toolkit's buttons, toggles and scroll views, and the companions that
// follow a toggle's state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UiBuilder.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "framework/widgets/MecanimButton.h"
#include "framework/widgets/ToggleButton.h"
#include "framework/widgets/ToggleButtonGroup.h"
#include "framework/widgets/ToggleTarget.h"
#include "framework/widgets/uActivationTween.h"
#include "framework/widgets/uButtonInteractableDetect.h"
#include "framework/widgets/uFireOnlyActiveToggle.h"
#include "framework/widgets/uScrollSnapTextColorChange.h"
#include "framework/widgets/uSlicedProgressbar.h"
#include "framework/widgets/uToggleChildAll.h"
#include "framework/widgets/uToggleObjectChange.h"
#include "framework/widgets/uToggleSpriteChange.h"
#include "framework/widgets/uToggleTextChange.h"
#include "framework/widgets/uToggleTextColor.h"
#include "framework/widgets/uToggleTextColorChange.h"
#include "framework/widgets/uVerticalScrollSnap.h"

using engine::Color;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

const Color kOn = Color::rgba8(255, 200, 0);
const Color kOff = Color::rgba8(90, 90, 90);

struct ButtonWidgetTest : ::testing::Test {
    Harness h;
    SceneObject* canvas = nullptr;
    void SetUp() override {
        canvas = SceneObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
    }
    SceneObject* element(const char* name, SceneObject* parent = nullptr, glm::vec2 position = {0, 0},
                         glm::vec2 size = {100, 100}) {
        SceneObject* o = SceneObject::create(name, parent ? parent : canvas);
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    glm::vec2 centreOf(const SceneObject* o) {
        engine::Rect r = h.runtime().ui().screenRectOf(o);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A toggle of the toolkit with its label.
    engine::Toggle* toggleWithLabel(const char* name, engine::Text** label) {
        SceneObject* o = element(name);
        o->addComponent<engine::Image>();
        auto* toggle = o->addComponent<engine::Toggle>();
        *label = element("Label", o)->addComponent<engine::Text>();
        return toggle;
    }
};

}  // namespace

// ---- ButtonPointerDown -------------------------------------------------------------------

TEST_F(ButtonWidgetTest, PointerDownButtonFiresOnPressOnly) {
    SceneObject* tile = element("Tile", nullptr, {0, 0}, {120, 120});
    tile->addComponent<engine::Image>();
    auto* button = tile->addComponent<ButtonPointerDown>();
    int presses = 0, clicks = 0;
    button->onPointerDown.add([&] { ++presses; });
    button->onClick.add([&] { ++clicks; });
    h.frame();
    glm::vec2 c = centreOf(tile);

    h.pointerDown(c.x, c.y);
    h.frame();
    EXPECT_EQ(presses, 1);
    h.pointerUp(c.x, c.y);
    h.frame();
    EXPECT_EQ(presses, 1);  // releasing adds nothing

    h.pointerDown(c.x, c.y);
    h.frame();
    h.pointerMove(c.x + 400, c.y + 400);
    h.frame();
    h.pointerUp(c.x + 400, c.y + 400);
    h.frame();
    EXPECT_EQ(presses, 2);  // neither does leaving
    EXPECT_EQ(clicks, 1);   // the toolkit's click is a separate event

    button->PointerDown();
    EXPECT_EQ(presses, 3);
}

TEST_F(ButtonWidgetTest, PointerDownButtonThatIsNotInteractableDoesNotAct) {
    SceneObject* tile = element("Tile", nullptr, {0, 0}, {120, 120});
    tile->addComponent<engine::Image>();
    auto* button = tile->addComponent<ButtonPointerDown>();
    int presses = 0;
    button->onPointerDown.add([&] { ++presses; });
    button->setInteractable(false);
    h.frame();
    glm::vec2 c = centreOf(tile);
    h.pointerDown(c.x, c.y);
    h.frame();
    h.pointerUp(c.x, c.y);
    h.frame();
    EXPECT_EQ(presses, 0);
}

// ---- ToggleButton and ToggleButtonGroup --------------------------------------------------

namespace {
struct ButtonWidgetToggleGroupTest : ButtonWidgetTest {
    ToggleButtonGroup* group = nullptr;
    std::vector<ToggleButton*> members;
    void SetUp() override {
        ButtonWidgetTest::SetUp();
        // As a screen build: fields first, creation notices once the build is done.
        engine::Runtime::CreationBatch build(h.runtime());
        group = element("Tabs")->addComponent<ToggleButtonGroup>();
        for (const char* name : {"A", "B", "C"}) {
            SceneObject* o = element(name, group->sceneObject());
            element("Check", o)->addComponent<engine::Image>();
            auto* tb = o->addComponent<ToggleButton>();
            tb->group = group;
            members.push_back(tb);
        }
    }
    std::vector<bool> states() const {
        std::vector<bool> out;
        for (auto* m : members) out.push_back(m->isOn());
        return out;
    }
    std::vector<bool> checkMarks() const {
        std::vector<bool> out;
        for (auto* m : members) out.push_back(m->imgCheck.get()->enabled());
        return out;
    }
};
}  // namespace

TEST_F(ButtonWidgetToggleGroupTest, MembersJoinTheGroupStartOffAndTheirCheckMarkIgnoresThePointer) {
    ASSERT_EQ(group->toggles.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(group->toggles[i].get(), members[i]);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(checkMarks(), (std::vector<bool>{false, false, false}));
    for (auto* m : members) EXPECT_FALSE(m->imgCheck.get()->raycastTarget);
}

TEST_F(ButtonWidgetToggleGroupTest, SwitchingOneOnSwitchesTheOthersOffAndOffTouchesNoOther) {
    struct Step {
        int member;
        bool value;
        std::vector<bool> after;
    };
    for (const Step& s : {Step{0, true, {true, false, false}}, Step{2, true, {false, false, true}},
                          Step{1, false, {false, false, true}}, Step{1, true, {false, true, false}},
                          Step{1, false, {false, false, false}}, Step{0, true, {true, false, false}},
                          Step{0, true, {true, false, false}}}) {
        SCOPED_TRACE(::testing::Message() << "member " << s.member << " to " << s.value);
        members[static_cast<std::size_t>(s.member)]->isOn(s.value);
        EXPECT_EQ(states(), s.after);
        EXPECT_EQ(checkMarks(), s.after);
    }
}

TEST_F(ButtonWidgetToggleGroupTest, ADestroyedMemberIsSkipped) {
    members[1]->sceneObject()->destroyImmediate();
    members[0]->isOn(true);
    members[2]->isOn(true);
    EXPECT_FALSE(members[0]->isOn());
    EXPECT_TRUE(members[2]->isOn());
}

TEST_F(ButtonWidgetTest, ToggleButtonWithoutASingleChildHasNoCheckMark) {
    for (int children : {0, 2}) {
        SCOPED_TRACE(children);
        SceneObject* o = element("Toggle");
        for (int i = 0; i < children; ++i) element("Child", o)->addComponent<engine::Image>();
        auto* tb = o->addComponent<ToggleButton>();
        EXPECT_FALSE(tb->imgCheck.alive());
        EXPECT_FALSE(tb->isOn());
        tb->isOn(true);
        EXPECT_TRUE(tb->isOn());
        for (std::size_t i = 0; i < o->childCount(); ++i)
            EXPECT_TRUE(o->child(i)->getComponent<engine::Image>()->raycastTarget);
    }
}

TEST_F(ButtonWidgetTest, ToggleButtonInteractableFollowsTheButtonBesideIt) {
    auto* bare = element("Bare")->addComponent<ToggleButton>();
    EXPECT_FALSE(bare->interactable());
    bare->interactable(true);  // nothing to set
    EXPECT_FALSE(bare->interactable());

    SceneObject* o = element("WithButton");
    auto* button = o->addComponent<engine::Button>();
    auto* tb = o->addComponent<ToggleButton>();
    EXPECT_TRUE(tb->interactable());
    tb->interactable(false);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(tb->interactable());
}

// ---- Toggle companions -------------------------------------------------------------------

TEST_F(ButtonWidgetTest, ToggleTargetShowsItsTargetWhileTheToggleIsOn) {
    SceneObject* o = element("Toggle");
    auto* toggle = o->addComponent<engine::Toggle>();
    auto* target = o->addComponent<ToggleTarget>();
    SceneObject* panel = element("Panel");
    target->target = panel;
    toggle->onValueChanged.add([target](bool) { target->OnValueChanged(); });
    h.frame();  // start applies the state
    EXPECT_FALSE(panel->activeSelf());
    toggle->setIsOn(true);
    EXPECT_TRUE(panel->activeSelf());
    toggle->setIsOn(false);
    EXPECT_FALSE(panel->activeSelf());

    // Missing parts: nothing happens.
    auto* lonely = element("NoToggle")->addComponent<ToggleTarget>();
    lonely->target = panel;
    panel->setActive(true);
    lonely->OnValueChanged();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ButtonWidgetTest, InteractableDetectReportsOnlyRealChanges) {
    auto* button = element("Buy")->addComponent<uButtonInteractableDetect>();
    std::vector<bool> fired;
    button->fireEvent.add([&](bool v) { fired.push_back(v); });
    button->MyInteractable(true);  // already so
    EXPECT_TRUE(fired.empty());
    button->MyInteractable(false);
    button->MyInteractable(false);
    button->MyInteractable(true);
    EXPECT_EQ(fired, (std::vector<bool>{false, true}));
    EXPECT_TRUE(button->interactable());
}

TEST_F(ButtonWidgetTest, FireOnlyActiveTogglePassesOnWhileOn) {
    SceneObject* o = element("Toggle");
    auto* toggle = o->addComponent<engine::Toggle>();
    auto* filter = o->addComponent<uFireOnlyActiveToggle>();
    std::vector<int> fired;
    filter->fireOnlyActive.add([&](int i) { fired.push_back(i); });
    filter->OnValueChange(1);
    toggle->setIsOn(true);
    filter->OnValueChange(2);
    toggle->setIsOn(false);
    filter->OnValueChange(3);
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

TEST_F(ButtonWidgetTest, ToggleChildAllSetsTheWholeSubtreeDepthFirst) {
    SceneObject* root = element("All");
    auto* own = root->addComponent<engine::Toggle>();
    auto* all = root->addComponent<uToggleChildAll>();
    SceneObject* a = element("A", root);
    SceneObject* a1 = element("A1", a);
    SceneObject* plain = element("Plain", root);  // no toggle, but its child has one
    SceneObject* p1 = element("P1", plain);
    SceneObject* b = element("B", root);
    std::vector<std::string> order;
    for (SceneObject* o : {a, a1, p1, b}) {
        auto* t = o->addComponent<engine::Toggle>();
        t->onValueChanged.add([&order, o](bool) { order.push_back(o->name()); });
    }
    own->setIsOn(true, false);
    all->OnToggleValueChanged();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "P1", "B"}));
    for (SceneObject* o : {a, a1, p1, b}) EXPECT_TRUE(o->getComponent<engine::Toggle>()->isOn()) << o->name();

    own->setIsOn(false, false);
    all->OnToggleValueChanged();
    for (SceneObject* o : {a, a1, p1, b}) EXPECT_FALSE(o->getComponent<engine::Toggle>()->isOn()) << o->name();
}

TEST_F(ButtonWidgetTest, ToggleObjectChangeShowsOneOfTwo) {
    SceneObject* o = element("Toggle");
    auto* toggle = o->addComponent<engine::Toggle>();
    auto* change = o->addComponent<uToggleObjectChange>();
    SceneObject* on = element("On");
    SceneObject* off = element("Off");
    change->objOn = on;
    change->objOff = off;
    for (bool state : {true, false, true}) {
        SCOPED_TRACE(state);
        toggle->setIsOn(state);
        change->OnValueChange(99);
        EXPECT_EQ(on->activeSelf(), state);
        EXPECT_EQ(off->activeSelf(), !state);
    }
}

TEST_F(ButtonWidgetTest, ToggleLabelCompanionsFollowTheToggle) {
    engine::Text* spriteLabel = nullptr;
    engine::Toggle* t1 = toggleWithLabel("Sprite", &spriteLabel);
    auto* spriteChange = t1->sceneObject()->addComponent<uToggleSpriteChange>();
    spriteChange->label = spriteLabel;
    spriteChange->OnColor = kOn;
    spriteChange->OffColor = kOff;

    engine::Text* colorLabel = nullptr;
    engine::Toggle* t2 = toggleWithLabel("Color", &colorLabel);
    auto* colorChange = t2->sceneObject()->addComponent<uToggleTextColorChange>();
    colorChange->label = colorLabel;
    colorChange->OnColor = kOn;
    colorChange->OffColor = kOff;

    engine::Text* textLabel = nullptr;
    engine::Toggle* t3 = toggleWithLabel("Text", &textLabel);
    auto* textChange = t3->sceneObject()->addComponent<uToggleTextChange>();
    textChange->label = textLabel;
    textChange->OnText = "ON";
    textChange->OffText = "OFF";

    for (bool state : {true, false}) {
        SCOPED_TRACE(state);
        for (engine::Toggle* t : {t1, t2, t3}) t->setIsOn(state);
        spriteChange->OnValueChange(0);
        colorChange->OnValueChange(5);
        textChange->OnValueChange(-1);
        EXPECT_EQ(spriteLabel->color, state ? kOn : kOff);
        EXPECT_EQ(colorLabel->color, state ? kOn : kOff);
        EXPECT_EQ(textLabel->text(), state ? "ON" : "OFF");
    }
}

TEST_F(ButtonWidgetTest, ToggleTextColorFollowsItsArgumentNotTheToggle) {
    engine::Text* label = nullptr;
    engine::Toggle* toggle = toggleWithLabel("Toggle", &label);
    auto* color = toggle->sceneObject()->addComponent<uToggleTextColor>();
    color->label = label;
    color->OnTextColor = kOn;
    color->OffTextColor = kOff;
    toggle->setIsOn(false);
    color->OnValueChange(true);
    EXPECT_EQ(label->color, kOn);
    toggle->setIsOn(true);
    color->OnValueChange(false);
    EXPECT_EQ(label->color, kOff);
}

TEST_F(ButtonWidgetTest, CompanionsWithoutToggleOrLabelDoNothing) {
    SceneObject* o = element("Nothing");
    auto* sprite = o->addComponent<uToggleSpriteChange>();
    auto* text = o->addComponent<uToggleTextChange>();
    auto* change = o->addComponent<uToggleObjectChange>();
    auto* all = o->addComponent<uToggleChildAll>();
    auto* filter = o->addComponent<uFireOnlyActiveToggle>();
    auto* label = element("Label")->addComponent<engine::Text>();
    label->setText("keep");
    sprite->label = label;
    sprite->OnColor = kOn;
    text->label = label;
    int fired = 0;
    filter->fireOnlyActive.add([&](int) { ++fired; });
    sprite->OnValueChange(0);
    text->OnValueChange(0);
    change->OnValueChange(0);
    all->OnToggleValueChanged();
    filter->OnValueChange(0);
    EXPECT_EQ(label->text(), "keep");
    EXPECT_EQ(label->color, Color::white());
    EXPECT_EQ(fired, 0);
    // With a toggle but no label.
    o->addComponent<engine::Toggle>()->setIsOn(true);
    sprite->label.reset();
    sprite->OnValueChange(0);
}

TEST_F(ButtonWidgetTest, ScrollSnapTextColourMarksTheSnappedItem) {
    SceneObject* list = element("List");
    std::vector<engine::Text*> labels;
    for (int i = 0; i < 4; ++i) {
        SceneObject* item = element("Item", list);
        labels.push_back(i == 2 ? nullptr : item->addComponent<engine::Text>());
    }
    auto* colour = element("Colour")->addComponent<uScrollSnapTextColorChange>();
    colour->OnColor = kOn;
    colour->OffColor = kOff;
    colour->OnSnap(1);  // no container yet: nothing
    EXPECT_EQ(labels[1]->color, Color::white());
    colour->container = list;
    for (int snapped : {1, 3, 2}) {
        SCOPED_TRACE(snapped);
        colour->OnSnap(snapped);
        for (int i : {0, 1, 3}) EXPECT_EQ(labels[static_cast<std::size_t>(i)]->color, i == snapped ? kOn : kOff) << i;
    }
}

// ---- uSlicedProgressbar ------------------------------------------------------------------

TEST_F(ButtonWidgetTest, SlicedProgressbarFractionsShowOnlyAfterUpdate) {
    struct Case {
        int val, max;
        float amount;
    };
    for (const Case& c : {Case{3, 0, 0.0f}, Case{0, 5, 0.0f}, Case{1, 4, 0.25f}, Case{5, 4, 1.25f}, Case{-1, 4, -0.25f}}) {
        SCOPED_TRACE(::testing::Message() << c.val << "/" << c.max);
        SceneObject* o = element("Bar", nullptr, {0, 0}, {400, 30});
        auto* bar = o->addComponent<uSlicedProgressbar>();
        EXPECT_EQ(bar->sizeDelta, glm::vec2(400, 30));
        bar->SetAmountX(c.val, c.max);
        EXPECT_FLOAT_EQ(bar->amountDelta.x, c.amount);
        EXPECT_EQ(o->getComponent<engine::RectTransform>()->size(), glm::vec2(400, 30));  // not yet
        bar->UpdateSizeDelta();
        EXPECT_EQ(o->getComponent<engine::RectTransform>()->size(), glm::vec2(400 * c.amount, 30));
    }
    SceneObject* o = element("Bar", nullptr, {0, 0}, {400, 30});
    auto* bar = o->addComponent<uSlicedProgressbar>();
    bar->SetAmountX(0.5f);
    bar->SetAmountY(2.0f);
    bar->UpdateSizeDelta();
    EXPECT_EQ(o->getComponent<engine::RectTransform>()->size(), glm::vec2(200, 60));
}

// ---- uVerticalScrollSnap -----------------------------------------------------------------

namespace {
struct ButtonWidgetScrollSnapTest : ButtonWidgetTest {
    SceneObject* list = nullptr;
    SceneObject* marker = nullptr;
    uVerticalScrollSnap* snap = nullptr;
    std::vector<int> events;

    // Items `spacing` apart downwards from the container's origin; the marker at `markerY`.
    void build(int items, float spacing, float markerY, float markerHeight, bool listen = true) {
        list = element("Container", nullptr, {0, 0}, {200, 600});
        for (int i = 0; i < items; ++i) element("Item", list, {0, -spacing * static_cast<float>(i)}, {200, 80});
        marker = element("Center", nullptr, {0, markerY}, {200, markerHeight});
        snap = element("Snap")->addComponent<uVerticalScrollSnap>();
        snap->container = list->getComponent<engine::RectTransform>();
        snap->center = marker->getComponent<engine::RectTransform>();
        if (listen) snap->snapEvent.add([this](int i) { events.push_back(i); });
    }
    float containerY() const { return list->getComponent<engine::RectTransform>()->anchoredPosition.y; }
};
}  // namespace

TEST_F(ButtonWidgetScrollSnapTest, SpacingComesFromTheItemsOrFromTheMarker) {
    struct Case {
        int items;
        float spacing, markerHeight;
        float itemDistance;
    };
    for (const Case& c : {Case{3, 100.7f, 80.0f, 100.0f}, Case{5, 64.2f, 80.0f, 64.0f}, Case{2, 100.0f, 80.6f, 81.0f},
                          Case{1, 100.0f, 50.0f, 51.0f}, Case{0, 100.0f, 50.0f, 51.0f}}) {
        SCOPED_TRACE(c.items);
        build(c.items, c.spacing, 0.0f, c.markerHeight);
        h.frame();
        EXPECT_FLOAT_EQ(snap->itemDistance, c.itemDistance);
        EXPECT_EQ(snap->distances.size(), static_cast<std::size_t>(c.items));
    }
}

TEST_F(ButtonWidgetScrollSnapTest, StartReportsTheNearestItemOnce) {
    build(4, 100.0f, -190.0f, 80.0f);  // nearest: item 2 at -200
    h.frame(3);
    EXPECT_EQ(snap->TargetItemIndex(), 2);
    EXPECT_FLOAT_EQ(snap->targetPosition, 200.0f);
    EXPECT_EQ(events, (std::vector<int>{2}));
    EXPECT_EQ(snap->lastTargetItemIndex, 2);
}

TEST_F(ButtonWidgetScrollSnapTest, OnEqualDistancesTheLaterItemWins) {
    build(3, 100.0f, -50.0f, 80.0f);  // halfway between items 0 and 1
    h.frame();
    EXPECT_EQ(snap->TargetItemIndex(), 1);
}

TEST_F(ButtonWidgetScrollSnapTest, WithoutListenersTheLastReportedIndexStays) {
    build(3, 100.0f, -100.0f, 80.0f, false);
    h.frame();
    EXPECT_EQ(snap->TargetItemIndex(), 1);
    EXPECT_EQ(snap->lastTargetItemIndex, -1);
}

TEST_F(ButtonWidgetScrollSnapTest, WithoutDraggingTheListEasesTowardsTheTarget) {
    build(5, 100.0f, -100.0f, 80.0f);
    h.frame();  // target 1: the goal is 100 - 2 x 100 = -100
    float y = containerY();
    for (int i = 0; i < 3; ++i) {
        float before = containerY();
        h.frame();
        // A tenth of a frame's worth each time: 10 x 1/64 of what is left.
        EXPECT_NEAR(containerY(), before + (-100.0f - before) * (10.0f / 64.0f), 1e-3f);
    }
    EXPECT_LT(containerY(), y);
    h.frame(200);
    EXPECT_NEAR(containerY(), -100.0f, 1e-2f);
    EXPECT_FLOAT_EQ(list->getComponent<engine::RectTransform>()->anchoredPosition.x, 0.0f);
}

TEST_F(ButtonWidgetScrollSnapTest, DraggingReevaluatesAndHoldsTheList) {
    build(5, 100.0f, 0.0f, 80.0f);
    h.frame();
    EXPECT_EQ(events, (std::vector<int>{0}));
    snap->StartDrag();
    snap->SetToItem(300.0f);  // the drag moves the list: item 3 at the marker now
    h.frame();
    EXPECT_EQ(snap->TargetItemIndex(), 3);
    EXPECT_FLOAT_EQ(containerY(), 300.0f);  // not eased while dragged
    snap->SetToItem(210.0f);
    snap->EndDrag();
    EXPECT_EQ(snap->TargetItemIndex(), 2);
    EXPECT_EQ(events, (std::vector<int>{0, 3, 2}));
}

TEST_F(ButtonWidgetScrollSnapTest, SnapToItemActsTwoFramesLater) {
    build(5, 100.0f, 0.0f, 80.0f);
    h.frame();
    events.clear();
    snap->SnapToItem(4);
    EXPECT_EQ(snap->TargetItemIndex(), 0);
    h.frame();
    EXPECT_TRUE(events.empty());
    h.frame();
    EXPECT_EQ(events, (std::vector<int>{4}));
    EXPECT_EQ(snap->TargetItemIndex(), 4);
    EXPECT_FLOAT_EQ(snap->targetPosition, 400.0f);
    EXPECT_EQ(snap->snapToItem, -1);
    h.frame(300);
    EXPECT_NEAR(containerY(), 200.0f, 1e-2f);
}

TEST_F(ButtonWidgetScrollSnapTest, SnapToItemThatNamesNoItemDoesNothing) {
    build(3, 100.0f, 0.0f, 80.0f);
    h.frame();
    events.clear();
    for (int index : {3, 7, -1}) {
        SCOPED_TRACE(index);
        snap->SnapToItem(index);
        h.frame(4);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(snap->TargetItemIndex(), 0);
    }
}

TEST_F(ButtonWidgetScrollSnapTest, MissingPartsDoNotFail) {
    auto* lonely = element("Snap")->addComponent<uVerticalScrollSnap>();
    h.frame(3);
    lonely->SnapToItem(0);
    lonely->EndDrag();
    lonely->SetToItem(5.0f);
    h.frame(3);
    EXPECT_EQ(lonely->TargetItemIndex(), 0);
}

// ---- uActivationTween --------------------------------------------------------------------

TEST_F(ButtonWidgetTest, ActivationTweenReplaysPositionAndScaleTweensOnEveryEnable) {
    SceneObject* o = element("Popup");
    auto* move = o->addComponent<engine::TweenPosition>();
    move->from = {0, -200};
    move->to = {0, 0};
    move->duration = 0.25f;
    auto* grow = o->addComponent<engine::TweenScale>();
    grow->from = glm::vec3(0.5f);
    grow->to = glm::vec3(1.0f);
    grow->duration = 0.25f;
    o->addComponent<uActivationTween>();
    auto* rt = o->getComponent<engine::RectTransform>();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        h.advance(0.5);
        EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, 0));
        EXPECT_EQ(o->transform().localScale, glm::vec3(1.0f));
        EXPECT_FALSE(move->enabled());
        o->setActive(false);
        o->setActive(true);
        // Back at the beginning at once, and running again.
        EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, -200));
        EXPECT_EQ(o->transform().localScale, glm::vec3(0.5f));
        EXPECT_TRUE(move->enabled());
        EXPECT_TRUE(grow->enabled());
        h.frame();
        EXPECT_GT(rt->anchoredPosition.y, -200.0f);
    }
}

// ---- MecanimButton ------------------------------------------------------------------------------


TEST(MecanimButtonTest, PressLogsAndSetsTheParameterOnEveryAnimatorInOrder) {
    engine::testing::Harness h;
    engine::SceneObject* canvas = engine::ui::canvas("Canvas", 0);
    engine::SceneObject* target = engine::ui::rect(canvas, "Target", {0, 0}, {200, 200});
    engine::ui::image(target);
    auto* button = target->addComponent<MecanimButton>();
    auto* first = engine::SceneObject::create("A")->addComponent<engine::Animator>();
    auto* second = engine::SceneObject::create("B")->addComponent<engine::Animator>();
    auto* dead = engine::SceneObject::create("C")->addComponent<engine::Animator>();
    button->animator = {first, dead, second};
    button->int_name = "animation";
    button->event_value = 8;
    dead->sceneObject()->destroyImmediate();
    ASSERT_TRUE(h.click(target));
    EXPECT_TRUE(h.logged("Triggered : animation"));
    EXPECT_EQ(first->getInteger("animation"), 8);
    EXPECT_EQ(second->getInteger("animation"), 8);
}
