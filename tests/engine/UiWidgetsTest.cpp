// Toggles in a group, the slider under the pointer, and text entry (Hangul included).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

using engine::KeyCode;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

SceneObject* makeCanvas() {
    auto* object = SceneObject::create("Canvas");
    object->addComponent<engine::Canvas>();
    return object;
}

// A rectangle at canvas position (x, y) (bottom-left, y up) with an image to catch the pointer.
SceneObject* makeBox(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    auto* object = SceneObject::create(name, parent);
    auto* rt = object->addComponent<engine::RectTransform>();
    // With both anchors on the parent's bottom-left corner and a zero pivot, anchoredPosition is
    // the box's own bottom-left corner and sizeDelta is its plain size.
    rt->setAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    object->addComponent<engine::Image>();
    return object;
}

// Screen pixels (y down) of a canvas point on the default 720 x 1280 screen.
glm::vec2 screen(float x, float y) { return {x, 1280 - y}; }

}  // namespace

TEST(UiToggleTest, GroupKeepsAtMostOneOnInClickOrder) {
    struct Case {
        const char* name;
        bool allowSwitchOff;
        // One click per letter, each letter naming the toggle to hit.
        std::string clicks;
        std::string finalState;  // per toggle, '1' on
        // Toggle letter and new state, in the order the listeners ran. In a switch the old toggle
        // reports off before the new one reports on: clicking A then B gives A1, A0, B1.
        std::vector<std::string> events;
    } cases[] = {
        {"switching moves the one that is on", false, "ABC", "001", {"A1", "A0", "B1", "B0", "C1"}},
        {"clicking the one that is on keeps it", false, "AA", "100", {"A1"}},
        {"switch-off allowed: clicking it again turns it off", true, "ABB", "000", {"A1", "A0", "B1", "B0"}},
        {"switch-off allowed, then another", true, "AAC", "001", {"A1", "A0", "C1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        SceneObject* canvas = makeCanvas();
        auto* group = canvas->addComponent<engine::ToggleGroup>();
        group->allowSwitchOff = c.allowSwitchOff;
        std::vector<engine::Toggle*> toggles;
        std::vector<std::string> events;
        for (int i = 0; i < 3; ++i) {
            std::string name(1, static_cast<char>('A' + i));
            // The boxes start at y 100, 300 and 500 and are 100 high, so they never overlap and a
            // click can only mean one of them.
            SceneObject* box = makeBox(name, canvas, 100, 100 + 200.0f * i, 200, 100);
            auto* toggle = box->addComponent<engine::Toggle>();
            toggle->graphic = SceneObject::create("Check", box);
            // The state is set before the toggle joins the group and before the listener is added,
            // so the group has no say in it and the setup leaves no events behind.
            toggle->setIsOn(false);
            toggle->setGroup(group);
            // The name is captured by value because the string ends with each pass of the loop,
            // while the events vector outlives it.
            toggle->onValueChanged.add([&events, name](bool on) { events.push_back(name + (on ? "1" : "0")); });
            toggles.push_back(toggle);
        }
        // The letter doubles as the index: 'C' - 'A' picks toggles[2].
        for (char k : c.clicks) EXPECT_TRUE(h.click(toggles[k - 'A']->sceneObject()));
        std::string state;
        for (auto* t : toggles) {
            state += t->isOn() ? '1' : '0';
            EXPECT_EQ(t->graphic.get()->activeSelf(), t->isOn());  // the check mark follows
        }
        EXPECT_EQ(state, c.finalState);
        EXPECT_EQ(events, c.events);
        // The group's own answer has to agree with what the toggles say one by one.
        EXPECT_EQ(group->anyOn(), state.find('1') != std::string::npos);
    }
}

TEST(UiToggleTest, GroupThatMustKeepOneRefusesToSwitchTheLastOneOffInCode) {
    Harness h;
    SceneObject* canvas = makeCanvas();
    auto* group = canvas->addComponent<engine::ToggleGroup>();
    auto* a = makeBox("A", canvas, 0, 0, 10, 10)->addComponent<engine::Toggle>();
    auto* b = makeBox("B", canvas, 0, 20, 10, 10)->addComponent<engine::Toggle>();
    a->setGroup(group);
    b->setGroup(group);
    a->setIsOn(true);
    // A is the only one on, so the group refuses and A stays on. Only switching on another member
    // can turn it off.
    a->setIsOn(false);
    EXPECT_TRUE(a->isOn());
    // A toggle that joins while on takes over.
    auto* c = makeBox("C", canvas, 0, 40, 10, 10)->addComponent<engine::Toggle>();
    // C is on while it is still outside the group, so for a moment both A and C are on. Joining
    // settles it in favour of the newcomer.
    c->setIsOn(true);
    c->setGroup(group);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(c->isOn());
    // A destroyed member no longer counts.
    c->sceneObject()->destroyImmediate();
    // The group does not switch another member on to replace the destroyed one, even though it
    // refuses to be emptied by setIsOn(false).
    EXPECT_FALSE(group->anyOn());
    EXPECT_EQ(group->toggles().size(), 2u);
}

namespace {

// A slider over canvas x 100 .. 600 with a fill and a handle.
struct SliderFixture {
    explicit SliderFixture(float minValue, float maxValue, bool wholeNumbers) {
        SceneObject* canvas = makeCanvas();
        // The box covers canvas y 600 to 640, so the tests press at y 620, its middle.
        SceneObject* box = makeBox("Slider", canvas, 100, 600, 500, 40);
        slider = box->addComponent<engine::Slider>();
        slider->minValue = minValue;
        slider->maxValue = maxValue;
        slider->wholeNumbers = wholeNumbers;
        // The fill and the handle get no Image; the box's own image is what catches the pointer.
        fill = SceneObject::create("Fill", box)->addComponent<engine::RectTransform>();
        handle = SceneObject::create("Handle", box)->addComponent<engine::RectTransform>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        // Passing false sets the value silently. Starting at the minimum means a press anywhere
        // but the left edge is a real change.
        slider->setValue(minValue, false);
        // Both listeners capture `this`, so a fixture must not be copied or moved while its slider
        // can still raise events.
        slider->onValueChanged.add([this](float v) { changes.push_back(v); });
        slider->onPointerUpEvent.add([this] { ++releases; });
    }
    engine::Slider* slider;
    engine::RectTransform* fill;
    engine::RectTransform* handle;
    std::vector<float> changes;
    int releases = 0;
};

}  // namespace

TEST(UiSliderTest, PressSetsTheValueFromThePointer) {
    struct Case {
        const char* name;
        bool wholeNumbers;
        float canvasX;
        // Expected value: (canvasX - 100) / 500 * 10. For 225 that is 2.5, or 3 with whole
        // numbers; 320 gives 4.4, which rounds to 4; 599.9 gives 9.998, which rounds to 10.
        float value;
    } cases[] = {
        {"middle", false, 350, 5.0f},
        {"a quarter", false, 225, 2.5f},
        {"a quarter, whole numbers round half up", true, 225, 3.0f},
        {"whole numbers round to the nearest", true, 320, 4.0f},
        {"left edge", false, 100, 0.0f},
        {"right end", true, 599.9f, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        SliderFixture f(0, 10, c.wholeNumbers);
        glm::vec2 p = screen(c.canvasX, 620);
        h.pointerDown(p.x, p.y);
        h.frame();
        EXPECT_NEAR(f.slider->value(), c.value, 1e-4f);
        EXPECT_NEAR(f.slider->normalizedValue(), c.value / 10, 1e-4f);
        // The slider places its fill and handle through their anchors. They follow the rounded
        // value, not the raw pointer: a whole-number 3 puts them at 0.3, not at 0.25.
        EXPECT_NEAR(f.fill->anchorMax.x, c.value / 10, 1e-4f);
        EXPECT_NEAR(f.handle->anchorMin.x, c.value / 10, 1e-4f);
        EXPECT_EQ(f.releases, 0);
        // Pressing the left edge gives the minimum the slider already had, so no change is
        // reported; any other press reports exactly one. The vectors compare exactly, so the
        // expected entry is the slider's own value and not the rounded table number.
        EXPECT_EQ(f.changes, c.value == 0 ? std::vector<float>{} : std::vector<float>{f.slider->value()});
        h.pointerUp(p.x, p.y);
        h.frame();
        EXPECT_EQ(f.releases, 1);
    }
}

TEST(UiSliderTest, DraggingPastTheEndsClampsAndReleaseIsReported) {
    Harness h;
    SliderFixture f(-1, 1, false);
    glm::vec2 start = screen(350, 620);
    h.pointerDown(start.x, start.y);
    // 300 pixels down is canvas y 320, well below the box. Only the horizontal part of the
    // movement counts while dragging.
    h.pointerMove(start.x + 100, start.y + 300);  // off the slider: still dragging it
    h.frame();
    // The pointer is at canvas x 450, which is 0.7 of the width: -1 + 0.7 * 2 = 0.4.
    EXPECT_NEAR(f.slider->value(), 0.4f, 1e-4f);
    h.pointerMove(2000, start.y);
    h.frame();
    EXPECT_EQ(f.slider->value(), 1.0f);
    // The move and the release fall in one frame, and the value must still take the last position.
    h.pointerMove(-500, start.y);
    h.pointerUp(-500, start.y);
    h.frame();
    EXPECT_EQ(f.slider->value(), -1.0f);
    EXPECT_EQ(f.releases, 1);
    EXPECT_EQ(f.fill->anchorMax.x, 0.0f);

    // In code too; an unchanged value says nothing.
    f.changes.clear();
    f.slider->setValue(7);
    f.slider->setValue(7);
    f.slider->setValue(-3, false);
    // The first call clamps 7 to 1 and reports it, the second changes nothing, and the third moves
    // to -1 silently. Only one entry remains.
    EXPECT_EQ(f.changes, std::vector<float>{1.0f});
    EXPECT_EQ(f.slider->value(), -1.0f);
}

namespace {

struct FieldFixture {
    FieldFixture() {
        SceneObject* canvas = makeCanvas();
        SceneObject* box = makeBox("Field", canvas, 100, 600, 500, 80);
        field = box->addComponent<engine::InputField>();
        // Label and placeholder are separate children: the field writes its text into the first
        // and shows or hides the second.
        label = SceneObject::create("Text", box)->addComponent<engine::Text>();
        placeholder = SceneObject::create("Placeholder", box);
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onValueChanged.add([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.add([this](const std::string& s) { ends.push_back(s); });
    }
    // The harness outlives the fixture, and a focused field ends its edit when torn down.
    ~FieldFixture() {
        // Both listeners push into this fixture's vectors. Left in place, the edit ended at
        // teardown would write into members already destroyed.
        field->onValueChanged.clear();
        field->onEndEdit.clear();
    }
    engine::InputField* field;
    engine::Text* label;
    SceneObject* placeholder;
    std::vector<std::string> changes, ends;
};

// A fresh run with the field focused by a tap, as an edit starts.
struct FocusedField {
    // A limit of 0 means no limit.
    explicit FocusedField(int characterLimit = 0) {
        f.field->characterLimit = characterLimit;
        // These are EXPECT and not ASSERT because gtest's ASSERT macros return from the function,
        // which a constructor does not allow.
        EXPECT_TRUE(h.click(f.field->sceneObject()));
        EXPECT_TRUE(f.field->focused());
    }
    // The order of these two members matters. The harness must exist before the fixture creates
    // objects in its scene, and since members are destroyed in reverse, the fixture clears its
    // listeners while the harness is still alive.
    Harness h;
    FieldFixture f;
};

// Plays typing steps, one frame each: text is typed, "\b" presses Backspace.
void type(Harness& h, const std::vector<std::string>& steps) {
    for (const auto& s : steps) {
        if (s == "\b") {
            // Backspace takes two frames: the press is seen in the first and the release in the
            // second. A following "\b" is therefore a new press and not a key still held.
            h.pressKey(KeyCode::Backspace);
            h.frame();
            h.releaseKey(KeyCode::Backspace);
        } else {
            h.runtime().input().queueText(s);
        }
        h.frame();
    }
}

}  // namespace

TEST(UiInputFieldTest, TypingAppendsUtf8AndBackspaceRemovesWholeCharacters) {
    struct Case {
        const char* name;
        // Counted in characters. Four syllables at limit 3 are cut to the first three (9 bytes),
        // so text that is too long is shortened and not refused whole. At limit 2 a Backspace
        // makes room for one more character.
        int characterLimit;
        std::vector<std::string> steps;
        std::string text;
    } cases[] = {
        {"Hangul", 0, {"한글"}, "한글"},
        {"backspace takes one syllable", 0, {"한글", "\b"}, "한"},
        {"backspace through mixed text", 0, {"a한", "b", "\b", "\b"}, "a"},
        {"four-byte characters", 0, {"x😀", "\b"}, "x"},
        {"backspace on empty text", 0, {"\b"}, ""},
        {"line breaks are not typed", 0, {"a\nb\r"}, "ab"},
        {"limit counts characters, not bytes", 3, {"가나다라"}, "가나다"},
        {"limit over mixed text", 3, {"ab", "가나"}, "ab가"},
        {"limit, then room again", 2, {"가나다", "\b", "z"}, "가z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FocusedField run(c.characterLimit);
        FieldFixture& f = run.f;
        type(run.h, c.steps);
        EXPECT_EQ(f.field->text(), c.text);
        EXPECT_EQ(f.label->text(), c.text);
        // The placeholder shows exactly while the text is empty.
        EXPECT_EQ(f.placeholder->activeSelf(), c.text.empty());
        // Backspace on empty text changes nothing and may report nothing, so the last report is
        // only checked when there is one.
        if (!f.changes.empty()) {
            EXPECT_EQ(f.changes.back(), c.text);
        }
    }
}

namespace {

// One thing the platform hands over: typed text, or a key pressed (with `repeats` auto-repeats
// while held) and released.
struct Edit {
    std::string text;
    // None marks the edit as typed text; with any other key `text` stays empty and is not read.
    KeyCode key = KeyCode::None;
    int repeats = 0;
};
Edit typed(std::string text) { return Edit{std::move(text)}; }
Edit key(KeyCode k, int repeats = 0) { return Edit{{}, k, repeats}; }

// Lets a case be put together from runs of edits. The left side is taken by value and extended, so
// neither operand is changed.
std::vector<Edit> operator+(std::vector<Edit> a, const std::vector<Edit>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Queues the edits as the backend does, all within one frame, and runs that frame.
void typeInOneFrame(Harness& h, const std::vector<Edit>& edits) {
    auto& input = h.runtime().input();
    for (const Edit& e : edits) {
        if (e.key == KeyCode::None) {
            input.queueText(e.text);
            continue;
        }
        // The press itself acts once and each repeat once more: a Backspace with 3 repeats removes
        // four characters, turning "abcdef" into "ab".
        input.queueKey(e.key, true);
        for (int i = 0; i < e.repeats; ++i) input.queueKeyRepeat(e.key);
        input.queueKey(e.key, false);
    }
    // A single frame for the whole list, so the order of the edits can only come from the queue
    // and not from frame boundaries.
    h.frame();
}

}  // namespace

TEST(UiInputFieldTest, EveryEditOfAFrameArrivesInTheOrderItWasMade) {
    using K = KeyCode;
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        std::string text;
        // Has a default, so cases without a limit can leave it out.
        int characterLimit = 0;
    };
    // The first case shows why order matters. Typing 40 characters, removing 30 and adding "klm"
    // gives "abcdefghijklm". Handling all the text first and all the keys after it would remove 30
    // of 43 characters and leave "abcdefghijxxx".
    const std::vector<Case> cases = {
        {"thirty Backspaces between two bursts of typing",
         std::vector<Edit>{typed("abcdefghij" + std::string(30, 'x'))} + std::vector<Edit>(30, key(K::Backspace)) +
             std::vector<Edit>{typed("klm")},
         "abcdefghijklm"},
        {"a held Backspace repeats", {typed("abcdef"), key(K::Backspace, 3)}, "ab"},
        {"Left, then typing goes in before the last character", {typed("ac"), key(K::LeftArrow), typed("b")}, "abc"},
        {"Home and End", {typed("bc"), key(K::Home), typed("a"), key(K::End), typed("d")}, "abcd"},
        {"Up and Down go to the ends too", {typed("bc"), key(K::UpArrow), typed("a"), key(K::DownArrow), typed("d")},
         "abcd"},
        {"Delete takes the character after the caret", {typed("xabc"), key(K::Home), key(K::Delete)}, "abc"},
        {"Right steps over a whole syllable", {typed("가나"), key(K::Home), key(K::RightArrow), typed("x")}, "가x나"},
        {"Backspace inside the text takes the syllable before the caret",
         {typed("가나다"), key(K::LeftArrow), key(K::Backspace)}, "가다"},
        {"the ends stop the caret",
         {typed("ab"), key(K::RightArrow), key(K::Delete), key(K::Home), key(K::LeftArrow), key(K::Backspace),
          typed("z")},
         "zab"},
        {"the limit holds wherever the caret is", {typed("abc"), key(K::Home), typed("x")}, "abc", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusedField run(c.characterLimit);
        typeInOneFrame(run.h, c.edits);
        EXPECT_TRUE(run.f.field->focused());
        // Must be an ASSERT: back() on an empty vector is undefined.
        ASSERT_FALSE(run.f.changes.empty());
        EXPECT_EQ(run.f.changes.back(), c.text);
        EXPECT_EQ(run.f.field->text(), c.text);
        EXPECT_EQ(run.f.label->text(), c.text);
    }

    // Return ends the edit where it was pressed: what follows it in the frame goes nowhere.
    FocusedField run;
    typeInOneFrame(run.h, {typed("ab"), key(K::Return), typed("c")});
    EXPECT_FALSE(run.f.field->focused());
    EXPECT_EQ(run.f.field->text(), "ab");
    // One report, with the text as it stood when Return was pressed.
    EXPECT_EQ(run.f.ends, std::vector<std::string>{"ab"});
}

TEST(UiInputFieldTest, ClickFocusesAndReturnOrAClickElsewhereEndsTheEdit) {
    Harness h;
    FieldFixture f;
    h.runtime().input().queueText("ignored");
    h.frame();
    EXPECT_EQ(f.field->text(), "");  // not focused: typing goes nowhere

    EXPECT_TRUE(h.click(f.field->sceneObject()));
    EXPECT_TRUE(f.field->focused());
    // The UI system and the field each keep track of the focus, and the two must agree.
    EXPECT_EQ(h.runtime().ui().focus(), f.field);
    type(h, {"이름"});
    h.pressKey(KeyCode::Return);
    h.frame();
    EXPECT_FALSE(f.field->focused());
    EXPECT_EQ(h.runtime().ui().focus(), nullptr);
    EXPECT_EQ(f.ends, std::vector<std::string>{"이름"});
    h.releaseKey(KeyCode::Return);
    // The field lost its focus with Return, so this letter must not reach the text.
    type(h, {"x"});
    EXPECT_EQ(f.field->text(), "이름");

    EXPECT_TRUE(h.click(f.field->sceneObject()));
    type(h, {"!"});
    // Canvas y 100 is far below the field, which covers y 600 to 680.
    glm::vec2 away = screen(360, 100);
    h.pointerDown(away.x, away.y);
    h.pointerUp(away.x, away.y);
    h.frame();
    EXPECT_FALSE(f.field->focused());
    // Each report carries the whole text and not just what this edit added; the second edit
    // continued from the text the first one left.
    EXPECT_EQ(f.ends, (std::vector<std::string>{"이름", "이름!"}));

    // A field that does not take input cannot be focused.
    f.field->setInteractable(false);
    // The click still lands on the field's box, so it returns true; only the focus is refused.
    EXPECT_TRUE(h.click(f.field->sceneObject()));
    EXPECT_FALSE(f.field->focused());
}
