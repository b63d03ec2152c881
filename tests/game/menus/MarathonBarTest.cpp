// The marathon bar's figure and caption from the credited metres, and the free-medal label.

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/FreeMedalTimer.h"
#include "game/menus/MarathonMgr.h"
#include "services/timers/FreeMedalTimeManager.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// Builds a bare bar without the stage screen around it, on top of the fixture's loaded course
// data, so metres and passed sections can be set directly before the bar first runs.
struct MarathonBar : menutest::MenuFixture {
    MarathonMgr* makeBar() {
        SceneObject* canvas = ui::canvas("Canvas", 0);
        SceneObject* bar = ui::rect(canvas, "Marathon", {0, 0}, {600, 80});
        // The two marks differ in height as well, -12 against 30, so a test can tell which of them
        // the figure's y comes from.
        SceneObject* start = ui::rect(bar, "Start", {-250, -12}, {40, 40});
        SceneObject* end = ui::rect(bar, "End", {290, 30}, {40, 40});
        SceneObject* runner = ui::rect(bar, "Runner", {0, 0}, {60, 60});
        SceneObject* caption = ui::rect(bar, "Distance", {0, 20}, {500, 30});
        auto* marathon = bar->addComponent<MarathonMgr>();
        // The references are filled in before the first frame, when the bar reads them.
        marathon->m_rtStart = start->getComponent<engine::RectTransform>();
        marathon->m_rtEnd = end->getComponent<engine::RectTransform>();
        marathon->m_swordMan = runner;
        marathon->m_textDistance = ui::text(caption, "", 24);
        return marathon;
    }
    glm::vec2 figure(MarathonMgr* m) {
        return m->m_swordMan.get()->getComponent<engine::RectTransform>()->anchoredPosition;
    }
    // Sets the flag both ways: with false it also wipes what an earlier case passed.
    void passAll(bool passed) {
        for (const auto& stage : progress->m_stageSection->listStage)
            for (const auto& section : stage->listSection) section->GetData()->isPass = passed;
    }
};

TEST_F(MarathonBar, FigureAndCaptionFollowTheCreditedMetres) {
    // Metres are the passed sections times the course's metres per section. One section at 1550 m
    // gives 540 * 1550 / 42195, about 19.8 units, so the figure stands near x -230.2. Two sections
    // at 30000 m make 60000, which is past the course and is held at the end mark and at 42.195
    // km.
    struct Case {
        const char* name;
        float normalMetres;
        int passedSections;  // word sections of stage 0; -1: every section of the course
        float x;
        const char* caption;
    };
    // The start mark is at x -250, the end mark's x is 290: 540 units for 42195 m.
    const Case cases[] = {
        {"nothing passed", 150, 0, -250.0f, "0km / 42.195km"},
        {"1550 m", 1550, 1, -250.0f + 540.0f * 1550.0f / 42195.0f, "1.55km / 42.195km"},
        {"1500 m", 150, 8, -250.0f + 540.0f * 1200.0f / 42195.0f, "1.2km / 42.195km"},
        {"past the end", 30000, 2, 290.0f, "42.195km / 42.195km"},
        {"every section", 150, -1, 290.0f, "42.195km / 42.195km"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        course->m_fMarathonNormalSection = c.normalMetres;
        passAll(c.passedSections < 0);
        // Runs after the reset, and not at all for -1, where the line above has already passed the
        // whole course.
        for (int s = 0; s < c.passedSections; ++s) progress->GetSectionData(0, s)->isPass = true;
        MarathonMgr* bar = makeBar();
        h.frame();
        EXPECT_NEAR(figure(bar).x, c.x, 0.01f);
        // The height stays that of the start mark even when x has reached the end mark.
        EXPECT_FLOAT_EQ(figure(bar).y, -12.0f);
        EXPECT_EQ(bar->m_textDistance.get()->text(), c.caption);
        // Destroys the whole canvas, the bar's parent, so the next case does not run beside an
        // older bar.
        bar->sceneObject()->parent()->destroyImmediate();
    }
}

TEST_F(MarathonBar, ACourseWithoutRecordsStandsAtTheEnd) {
    // With no sections at all there is nothing left to pass, and the bar treats the course as
    // finished instead of standing at the start.
    progress->m_stageSection->listStage.clear();
    MarathonMgr* bar = makeBar();
    h.frame();
    EXPECT_FLOAT_EQ(figure(bar).x, 290.0f);
    EXPECT_EQ(bar->m_textDistance.get()->text(), "42.195km / 42.195km");
}

TEST(FreeMedalLabel, ReadsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are written without padding and seconds with two digits: 599 is 9 * 60 + 59 and
    // gives "9:59", while 7 gives "0:07".
    for (const Case& c : {Case{600, "10:00"}, Case{599, "9:59"}, Case{7, "0:07"}, Case{0, "0:00"}, Case{61, "1:01"}})
        EXPECT_EQ(FreeMedalTimer::TimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(MarathonBar, TheFreeMedalLabelShowsOnlyWhileTheTimerRuns) {
    auto* timer = SceneObject::create("FreeMedalTimeManager")->addComponent<FreeMedalTimeManager>();
    SceneObject* canvas = ui::canvas("Canvas", 0);
    SceneObject* holder = ui::rect(canvas, "FreeMedal", {0, 0}, {200, 40});
    SceneObject* frame = ui::stretched(holder, "Frame");
    // The component sits on the holder and switches the frame below it, so hiding the label does
    // not deactivate the component that has to show it again.
    auto* label = holder->addComponent<FreeMedalTimer>();
    label->m_textTimer = ui::text(ui::rect(frame, "Timer", {0, 0}, {100, 30}), "", 20);
    label->m_goShownWhileRunning = frame;

    // Spending the whole balance first makes the count exactly 3, whatever the manager started
    // with. At 3 the timer is idle and the label stays empty.
    money->UseMedal(money->medal());
    money->AddMedal(3);
    h.frame(2);
    EXPECT_EQ(label->m_textTimer.get()->text(), "");
    EXPECT_FALSE(frame->activeSelf());

    money->UseMedal(1);
    h.advance(2.0);
    EXPECT_TRUE(frame->activeSelf());
    // Compared with the timer's current value, since the exact second after two simulated seconds
    // depends on when the ticks fall; the bounds below allow 597 to 599.
    EXPECT_EQ(label->m_textTimer.get()->text(), FreeMedalTimer::TimerText(timer->freeMedalCheckSeconds()));
    EXPECT_LT(timer->freeMedalCheckSeconds(), 600);
    EXPECT_GE(timer->freeMedalCheckSeconds(), 597);
}

TEST_F(MarathonBar, TheFreeMedalTimerGrantsAMedalAfterZeroAndALaterCopyStaysInert) {
    auto* timer = SceneObject::create("FreeMedalTimeManager")->addComponent<FreeMedalTimeManager>();
    // The first manager created keeps the instance. The second must neither replace it nor count
    // down, which its unchanged 600 shows at the end.
    auto* copy = SceneObject::create("FreeMedalTimeManager")->addComponent<FreeMedalTimeManager>();
    EXPECT_EQ(FreeMedalTimeManager::Instance(), timer);
    money->UseMedal(money->medal());
    h.frame();
    // Puts the countdown at its end, so a single tick grants the medal and starts again from 600.
    // The lower bound of 599 leaves room for one more second.
    timer->m_nFreeMedalCheckSeconds = 0;
    h.advance(1.1);
    EXPECT_EQ(money->medal(), 1);
    EXPECT_GE(timer->freeMedalCheckSeconds(), 599);
    EXPECT_EQ(copy->freeMedalCheckSeconds(), 600);
}

}  // namespace
