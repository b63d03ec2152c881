// Numbers drawn with digit pictures: the digit places, their layout, reuse of digit objects,
// and the money counter.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "data/money/QVMoneyManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/widgets/ImageNumber.h"
#include "framework/widgets/ImageNumberController.h"
#include "game/menus/UIMoneyControl.h"

using engine::SceneObject;
using engine::testing::Harness;
using Style = ImageNumberController::Style;
using Align = ImageNumberController::Align;

namespace {

// Sets numbers on a controller that copies a digit template once per place, then reads the result
// back from the scene. Digits are recognised by the identity of their sprite and layout by the x
// of their rect transforms. The fixture keeps one current template and its ten sprites;
// makeController hands that template to a new controller, so the widths have to be chosen first.
// Later tests work on a single digit without a controller, and on the money counter, which passes
// balances to controllers as frames run.
engine::SpriteRef makeSprite(float w, float h, float pixelsPerUnit = 1.0f) {
    return std::make_shared<engine::Sprite>(engine::Sprite{nullptr, engine::Rect{0, 0, w, h}, pixelsPerUnit, "digit"});
}

struct ImageNumberTest : ::testing::Test {
    Harness h;
    SceneObject* canvas = nullptr;
    SceneObject* prototype = nullptr;
    // The index is the digit. shown() relies on this to turn a sprite back into a number.
    std::vector<engine::SpriteRef> sprites;

    void SetUp() override {
        // The canvas has to exist before setDigitWidths, which makes the template its child.
        canvas = SceneObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        setDigitWidths({30, 30, 30, 30, 30, 30, 30, 30, 30, 30});
    }

    // Digit d is widths[d] wide and 50 high.
    void setDigitWidths(const std::array<float, 10>& widths) {
        // Null on the first call, from SetUp. Later calls replace the template, so a controller
        // made earlier is left with a template that is gone.
        if (prototype) prototype->destroyImmediate();
        // Without this the new sprites would start at index 10, and an index would no longer equal
        // its digit.
        sprites.clear();
        for (float w : widths) sprites.push_back(makeSprite(w, 50));
        prototype = SceneObject::create("Digit", canvas);
        prototype->setActive(false);  // a template, never shown itself
        // The size differs from the sprites' 30 and 20 by 50, so a layout that took the template's
        // size instead of the picture's would give wrong positions.
        prototype->addComponent<engine::RectTransform>()->sizeDelta = {10, 10};
        prototype->addComponent<engine::Image>();
        prototype->addComponent<ImageNumber>()->m_spriteNumbers = sprites;
    }

    // Sets the fields before the first SetNumber and runs no frame, so the controller is returned
    // unstarted and a test decides whether to start it.
    ImageNumberController* makeController(Style style, Align align, int digitMax = 1, float tailWidth = 0,
                                          bool includeTail = false) {
        SceneObject* object = SceneObject::create("Number", canvas);
        object->addComponent<engine::RectTransform>();
        auto* c = object->addComponent<ImageNumberController>();
        c->m_prefabImageNumber = prototype;
        c->m_style = style;
        c->m_align = align;
        c->m_nDigitMax = digitMax;
        c->m_isIncludeTailSize = includeTail;
        // A width of 0 means no tail: no object is made and m_goTail is left alone.
        if (tailWidth > 0) {
            SceneObject* tail = SceneObject::create("Tail", object);
            tail->addComponent<engine::RectTransform>()->sizeDelta = {tailWidth, 40};
            tail->addComponent<engine::Image>();
            c->m_goTail = tail;
        }
        return c;
    }

    // The digit each place shows, read back from its sprite.
    std::vector<int> shown(const ImageNumberController* c) const {
        std::vector<int> out;
        for (const auto& place : c->m_numbers) {
            // The comparison is by pointer. All ten sprites may have the same size, yet makeSprite
            // creates a separate object for each, so they stay distinct.
            const engine::SpriteRef& s = place.get()->m_image.get()->sprite;
            // Stays -1 if the picture is none of the fixture's sprites, which then cannot equal an
            // expected digit.
            int digit = -1;
            for (std::size_t d = 0; d < sprites.size(); ++d)
                if (sprites[d] == s) digit = static_cast<int>(d);
            out.push_back(digit);
        }
        return out;
    }
    // Lists the digits in the order of m_numbers, which starts with the leading digit.
    static std::vector<float> xs(const ImageNumberController* c) {
        std::vector<float> out;
        for (const auto& place : c->m_numbers) out.push_back(place.get()->m_rt.get()->anchoredPosition.x);
        return out;
    }
    // Needs a controller that was made with a tail, since m_goTail is dereferenced unchecked.
    static float tailX(const ImageNumberController* c) {
        return c->m_goTail.get()->getComponent<engine::RectTransform>()->anchoredPosition.x;
    }
};

}  // namespace

TEST_F(ImageNumberTest, PlacesByStyle) {
    struct Case {
        Style style;
        int digitMax;
        int number;
        std::vector<int> digits;
    };
    // Normal shows as many places as the number has and ignores the maximum: 4096 with maximum 1
    // gives four, 12 with maximum 5 gives two. Digit shows exactly the maximum: 7 in three places
    // becomes 0, 0, 7, while 123 in two places keeps its leading digits 1, 2 and drops the 3.
    for (const Case& c : {Case{Style::Normal, 1, 0, {0}}, Case{Style::Normal, 1, 4096, {4, 0, 9, 6}},
                          Case{Style::Normal, 5, 12, {1, 2}}, Case{Style::Digit, 3, 7, {0, 0, 7}},
                          Case{Style::Digit, 3, 0, {0, 0, 0}}, Case{Style::Digit, 2, 123, {1, 2}},
                          Case{Style::Digit, 4, 4096, {4, 0, 9, 6}}, Case{Style::Digit, 1, 58, {5}}}) {
        SCOPED_TRACE(::testing::Message() << engine::enumName(c.style) << " max " << c.digitMax << " number "
                                          << c.number);
        ImageNumberController* number = makeController(c.style, Align::Left, c.digitMax);
        number->SetNumber(c.number);
        EXPECT_EQ(shown(number), c.digits);
        // These controllers have no tail, so their children are the digit objects alone.
        EXPECT_EQ(number->sceneObject()->childCount(), c.digits.size());
    }
}

TEST_F(ImageNumberTest, NothingShownBeforeTheFirstNumber) {
    ImageNumberController* number = makeController(Style::Normal, Align::Left);
    // The frames let the controller start and update, so the empty result is not just that of an
    // object which has not run yet.
    h.frame(2);
    EXPECT_TRUE(number->m_numbers.empty());
    EXPECT_EQ(number->sceneObject()->childCount(), 0u);
}

TEST_F(ImageNumberTest, LayoutByAlignment) {
    struct Case {
        const char* name;
        Align align;
        float tail;
        bool includeTail;
        std::array<float, 10> widths;
        int number;
        std::vector<float> digitX;
        // Ignored when tail is 0, since there is then no object to measure.
        float tailX;
    };
    const std::array<float, 10> all30 = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
    // '1' is 30 wide, '0' 20.
    const std::array<float, 10> oneWide = {20, 30, 30, 30, 30, 30, 30, 30, 30, 30};
    for (const Case& c : {
             // Right alignment ends the whole row at x 0. The tail of 40 covers -40 to 0 with its
             // middle at -20, and the two digits of 30 before it have their middles at -55 and
             // -85.
             Case{"right, tail 40, two digits of 30", Align::Right, 40, false, all30, 55, {-85, -55}, -20},
             Case{"right, tail counted changes nothing", Align::Right, 40, true, all30, 55, {-85, -55}, -20},
             Case{"right, no tail", Align::Right, 0, false, all30, 55, {-45, -15}, 0},
             Case{"center, 30 and 20, no tail", Align::Center, 0, false, oneWide, 10, {-10, 15}, 0},
             Case{"center, tail not counted", Align::Center, 40, false, oneWide, 10, {-10, 15}, 45},
             Case{"center, tail counted", Align::Center, 40, true, oneWide, 10, {-30, -5}, 25},
             Case{"left, tail 40", Align::Left, 40, false, oneWide, 10, {15, 40}, 70},
             Case{"left, no tail", Align::Left, 0, true, all30, 777, {15, 45, 75}, 0},
         }) {
        SCOPED_TRACE(c.name);
        // Must come before makeController, which stores whatever template is current at that
        // moment.
        setDigitWidths(c.widths);
        ImageNumberController* number = makeController(Style::Normal, c.align, 1, c.tail, c.includeTail);
        h.frame();  // started, as on a screen
        number->SetNumber(c.number);
        // Exact comparison of floats works here because the chosen widths put all middles on whole
        // numbers.
        EXPECT_EQ(xs(number), c.digitX);
        if (c.tail > 0) {
            EXPECT_FLOAT_EQ(tailX(number), c.tailX);
        }
    }
}

TEST_F(ImageNumberTest, TailIsLaidOutEvenBeforeStart) {
    ImageNumberController* number = makeController(Style::Normal, Align::Right, 1, 40);
    // The expected values are those of the first layout case, so starting the controller must make
    // no difference to the layout.
    number->SetNumber(55);  // in the creating frame, before start
    EXPECT_EQ(xs(number), (std::vector<float>{-85, -55}));
    EXPECT_FLOAT_EQ(tailX(number), -20);
}

TEST_F(ImageNumberTest, LayoutKeepsEveryY) {
    ImageNumberController* number = makeController(Style::Normal, Align::Center, 1, 40);
    number->SetNumber(12);
    // The heights are changed by hand between two calls, as a designer's offset or an animation
    // might do.
    number->m_numbers[0].get()->m_rt.get()->anchoredPosition.y = 12;
    number->m_numbers[1].get()->m_rt.get()->anchoredPosition.y = -3;
    number->m_goTail.get()->getComponent<engine::RectTransform>()->anchoredPosition.y = 8;
    // 34 has as many places as 12, so the same digit objects are laid out again; a newly made one
    // would not carry the changed y.
    number->SetNumber(34);
    EXPECT_FLOAT_EQ(number->m_numbers[0].get()->m_rt.get()->anchoredPosition.y, 12);
    EXPECT_FLOAT_EQ(number->m_numbers[1].get()->m_rt.get()->anchoredPosition.y, -3);
    EXPECT_FLOAT_EQ(number->m_goTail.get()->getComponent<engine::RectTransform>()->anchoredPosition.y, 8);
}

TEST_F(ImageNumberTest, DigitObjectsAreReusedAndTheSurplusGoesAtOnce) {
    ImageNumberController* number = makeController(Style::Normal, Align::Left);
    number->SetNumber(100);
    // A copy of the handles, so they can still be asked for alive() after the controller has
    // dropped one from its own list.
    std::vector<engine::Handle<ImageNumber>> before = number->m_numbers;
    ASSERT_EQ(before.size(), 3u);

    number->SetNumber(99);
    // Within the call: exactly the third digit object is gone, the others are the same ones.
    EXPECT_TRUE(before[0].alive());
    EXPECT_TRUE(before[1].alive());
    EXPECT_FALSE(before[2].alive());
    EXPECT_EQ(number->sceneObject()->childCount(), 2u);
    EXPECT_EQ(number->m_numbers[0], before[0]);
    EXPECT_EQ(number->m_numbers[1], before[1]);
    EXPECT_EQ(shown(number), (std::vector<int>{9, 9}));

    // Growing back makes one object for the third place and leaves the first two as they are.
    number->SetNumber(100);
    EXPECT_EQ(number->sceneObject()->childCount(), 3u);
    EXPECT_EQ(number->m_numbers[0], before[0]);
    EXPECT_EQ(number->m_numbers[1], before[1]);
    EXPECT_EQ(shown(number), (std::vector<int>{1, 0, 0}));

    // As many places as last time: no object made or removed.
    std::vector<engine::Handle<ImageNumber>> same = number->m_numbers;
    number->SetNumber(456);
    EXPECT_EQ(number->m_numbers, same);
    EXPECT_EQ(number->sceneObject()->childCount(), 3u);
}

TEST_F(ImageNumberTest, CopiesAreActiveChildrenAtTheControllersOrigin) {
    // Moves the template away from the origin, so that a copy which kept the template's position
    // would show y 200 instead of 0.
    prototype->getComponent<engine::RectTransform>()->anchoredPosition = {300, 200};
    ImageNumberController* number = makeController(Style::Normal, Align::Left);
    number->SetNumber(5);
    ImageNumber* digit = number->m_numbers[0].get();
    EXPECT_EQ(digit->sceneObject()->parent(), number->sceneObject());
    // The template is inactive and a plain copy would be too, so the controller has to switch its
    // copies on.
    EXPECT_TRUE(digit->sceneObject()->activeInHierarchy());
    // Just y is compared here, since the layout sets x.
    EXPECT_FLOAT_EQ(digit->m_rt.get()->anchoredPosition.y, 0);
    EXPECT_EQ(digit->m_spriteNumbers, sprites);
    // The template itself is untouched and stays hidden.
    EXPECT_FALSE(prototype->activeSelf());
    EXPECT_EQ(prototype->getComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(300, 200));
}

TEST_F(ImageNumberTest, NegativeNumberIsRefusedAndTheDisplayStays) {
    ImageNumberController* number = makeController(Style::Normal, Align::Center);
    number->SetNumber(42);
    // Copies of the handles and positions, to compare with after the refused call.
    auto handles = number->m_numbers;
    auto positions = xs(number);
    // Leaves the log empty, so the refusal must account for its one and only line.
    h.clearLog();

    number->SetNumber(-1);
    ASSERT_EQ(h.log().size(), 1u);
    EXPECT_EQ(h.log()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(h.log()[0].text, "_number is minus!!");
    EXPECT_EQ(number->m_numbers, handles);
    EXPECT_EQ(shown(number), (std::vector<int>{4, 2}));
    EXPECT_EQ(xs(number), positions);
}

TEST_F(ImageNumberTest, DigitTakesItsSpritesPixelSizeAtScaleOne) {
    struct Case {
        float w, h, pixelsPerUnit;
        float width, height;
    };
    // The second case has two pixels per unit and still expects 60 by 80: the size is the sprite's
    // pixel size, not divided by that factor.
    for (const Case& c : {Case{30, 50, 1, 30, 50}, Case{60, 80, 2, 60, 80}, Case{24, 36, 1, 24, 36}}) {
        SCOPED_TRACE(c.w);
        SceneObject* object = SceneObject::create("Digit", canvas);
        auto* rt = object->addComponent<engine::RectTransform>();
        object->addComponent<engine::Image>();
        auto* digit = object->addComponent<ImageNumber>();
        // The other nine sprites measure 1 by 1, so taking a wrong index would show up as a wrong
        // width.
        digit->m_spriteNumbers.assign(10, makeSprite(1, 1));
        digit->m_spriteNumbers[3] = makeSprite(c.w, c.h, c.pixelsPerUnit);
        // A scale other than one, set beforehand, shows that SetNumber resets it rather than
        // finding it right by chance.
        object->transform().localScale = glm::vec3(2.5f);

        digit->SetNumber(3);
        EXPECT_FLOAT_EQ(digit->GetWidth(), c.width);
        EXPECT_FLOAT_EQ(digit->m_height, c.height);
        EXPECT_EQ(rt->size(), glm::vec2(c.width, c.height));
        EXPECT_EQ(object->transform().localScale, glm::vec3(1.0f));
        EXPECT_EQ(object->getComponent<engine::Image>()->sprite, digit->m_spriteNumbers[3]);

        digit->SetPosX(-17);
        EXPECT_EQ(rt->anchoredPosition, glm::vec2(-17, 0));
    }
}

TEST_F(ImageNumberTest, DigitWithoutThatSpriteLogsAndKeepsWhatItShowed) {
    SceneObject* object = SceneObject::create("Digit", canvas);
    object->addComponent<engine::RectTransform>();
    object->addComponent<engine::Image>();
    auto* digit = object->addComponent<ImageNumber>();
    digit->m_spriteNumbers = {makeSprite(30, 50), makeSprite(20, 50)};
    // Shows digit 1 first, so there is a picture and a width of 20 to keep.
    digit->SetNumber(1);
    h.clearLog();
    // With two sprites the valid digits are 0 and 1. The cases are the first index past the end,
    // one far past it and a negative one.
    for (int missing : {2, 9, -1}) {
        SCOPED_TRACE(missing);
        digit->SetNumber(missing);
        EXPECT_FLOAT_EQ(digit->GetWidth(), 20);
        EXPECT_EQ(object->getComponent<engine::Image>()->sprite, digit->m_spriteNumbers[1]);
    }
    // One line for each of the three refused digits.
    EXPECT_EQ(h.log().size(), 3u);
}

TEST_F(ImageNumberTest, ControllerWithoutTemplateLogsInsteadOfFailing) {
    ImageNumberController* number = makeController(Style::Normal, Align::Left);
    number->m_prefabImageNumber.reset();
    h.clearLog();
    number->SetNumber(12);
    EXPECT_TRUE(number->m_numbers.empty());
    // 12 has two places but one line is expected, so the missing template is reported per call and
    // not per digit.
    EXPECT_EQ(h.log().size(), 1u);
}

TEST_F(ImageNumberTest, MoneyCounterFollowsTheBalancesEveryFrame) {
    // The clock is fixed before the manager is created, so the manager starts on a known date
    // whatever day the test runs.
    h.runtime().setWallClock(std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2024, 3, 15)));
    auto* money = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
    // ASSERT, because the digits expected below are worked out from this starting balance.
    ASSERT_EQ(money->medal(), 10);  // a first run

    auto* counter = SceneObject::create("Money", canvas)->addComponent<UIMoneyControl>();
    ImageNumberController* medal = makeController(Style::Normal, Align::Left);
    ImageNumberController* maxFree = makeController(Style::Normal, Align::Left);
    ImageNumberController* point = makeController(Style::Normal, Align::Left);
    counter->m_numberMedal = medal;
    counter->m_numberMaxFreeMedal = maxFree;
    counter->m_numberPoint = point;

    h.frame();
    EXPECT_EQ(shown(medal), (std::vector<int>{1, 0}));
    EXPECT_EQ(shown(maxFree), (std::vector<int>{3}));
    // A balance of zero still shows one digit.
    EXPECT_EQ(shown(point), (std::vector<int>{0}));

    money->AddPoint(257);
    // Takes 10 down to 7, so the medal display also shrinks from two places to one.
    money->UseMedal(3);
    h.frame();
    EXPECT_EQ(shown(medal), (std::vector<int>{7}));
    EXPECT_EQ(shown(point), (std::vector<int>{2, 5, 7}));
}

TEST_F(ImageNumberTest, MoneyCounterWithoutManagerOrCountersDoesNotFail) {
    auto* counter = SceneObject::create("Money", canvas)->addComponent<UIMoneyControl>();
    h.frame();  // no counters at all
    // m_numberPoint is left unset on purpose, so the next frame meets both filled and empty
    // counters.
    ImageNumberController* medal = makeController(Style::Normal, Align::Left);
    ImageNumberController* maxFree = makeController(Style::Normal, Align::Left);
    counter->m_numberMedal = medal;
    counter->m_numberMaxFreeMedal = maxFree;
    ASSERT_EQ(QVMoneyManager::Instance(), nullptr);
    h.frame();
    // The medal balance comes from the manager, so without one its display gets no number. The
    // free maximum does not depend on the manager and shows 3 all the same.
    EXPECT_TRUE(medal->m_numbers.empty());
    EXPECT_EQ(shown(maxFree), (std::vector<int>{3}));
}
