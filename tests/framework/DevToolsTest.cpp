// Developer tools: the category and call-site loggers, the text log file with its size limit,
// development-only markers and the screenshot burst, headless.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Gui.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "framework/devtools/DevTools.h"
#include "framework/devtools/kxDebug.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Runs the developer tools in a Harness and judges them by the lines they log, the files they
// write and the objects they remove. Their switches are statics that outlive a Harness, so a test
// that changes them holds a ZbState, whose destructor restores the defaults even if the test
// returns early. The log file tests clear s_LogPath themselves for the same reason. Fixed wall
// clocks make stamps and file names predictable, and screenshots are loaded again to compare a
// pixel.
struct ZbState {
    ~ZbState() {
        ZB::debug::debuggerActive = false;
        ZB::debug::debugLevel = 0;
        ZB::debug::importantGO.clear();
        // The override is emptied, not set to false, because false is itself an answer: it forces
        // the behaviour of a build that is not a development build.
        kxDebug::developmentBuildOverride.reset();
    }
};

// Compares whole lines, so extra text such as a colour tag or a call site makes it fail where
// loggedContaining would still pass.
bool loggedExactly(const Harness& h, const std::string& text) {
    for (const auto& line : h.logTexts())
        if (line == text) return true;
    return false;
}

// Paints the whole screen one colour in the GUI pass.
struct Fill : engine::Component {
    // One pixel is stretched over the whole rectangle, so changing that pixel recolours everything
    // drawn from then on.
    std::shared_ptr<engine::Texture> texture = engine::Texture::create(1, 1);
    void setColor(engine::Color c) { texture->setPixel(0, 0, c); }
    void onGUI() override { engine::Gui::drawTexture(engine::Rect{0, 0, 720, 1280}, *texture); }
};

// Returns the red, green and blue of the middle pixel. A file that can't be loaded gives an empty
// vector and leaves w and h untouched, so a comparison with three values fails without a crash.
std::vector<int> centre(const fs::path& file, int* w = nullptr, int* h = nullptr) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    // RGBA32 fixes the byte order as red, green, blue, alpha on any platform, whatever pixel
    // format the file was loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (w) *w = s->w;
    if (h) *h = s->h;
    // Rows are stepped by pitch, which is in bytes and may include padding. For a 480x800 picture
    // this is row 400, byte 240 * 4 = 960.
    const auto* p = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
    // The bytes are copied out before the surface that owns them is freed.
    std::vector<int> out{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

TEST(ZbDebugTest, PlainByDefaultColouredAndFilteredWhenSwitchedOn) {
    // Declared before the Harness, so it is destroyed after it and the switches hold until the run
    // has ended.
    ZbState reset;
    Harness h;
    ZB::debug::log(6, "x");
    EXPECT_TRUE(loggedExactly(h, "6> x"));
    ZB::debug::debuggerActive = true;
    // The third argument is the message's depth: 1 is dropped while debugLevel is 0 and passes
    // once it is 1, where it also adds the tab and dash before the text.
    ZB::debug::log(3, "deep", 1);
    EXPECT_FALSE(h.loggedContaining("deep"));
    ZB::debug::debugLevel = 1;
    ZB::debug::log(3, "deep", 1);
    EXPECT_TRUE(loggedExactly(h, "<color=#52CC29><b>\t- deep</b></color>"));
    // Each line of a message gets its own pair of tags, so no tag spans a line break.
    ZB::debug::log(3, "one\ntwo");
    EXPECT_TRUE(loggedExactly(h, "<color=#52CC29><b>one</b></color>\n<color=#52CC29><b>two</b></color>"));
    auto* fog = SceneObject::create("_Fog of war");
    // The object passed along can override the category's colour: here its parent's name does, and
    // further down its own name does when it equals importantGO.
    ZB::debug::log(1, "fog", 0, SceneObject::create("Child", fog));
    EXPECT_TRUE(h.loggedContaining("<color=#FFFFFF><b>fog</b></color>"));
    ZB::debug::importantGO = "Hero";
    ZB::debug::log(2, "hero", 0, SceneObject::create("Hero"));
    EXPECT_TRUE(h.loggedContaining("<color=#FF0000><b>hero</b></color>"));
    // Category 40 is still written, with the same colour as an important object, though no object
    // is passed here.
    ZB::debug::log(40, "odd");
    EXPECT_TRUE(loggedExactly(h, "<color=#FF0000><b>odd</b></color>"));
}

TEST(KxDebugTest, ErrorsAndWarningsOnlyInDevelopmentBuilds) {
    ZbState reset;
    struct Case {
        bool development;
        bool withCallStack;
        bool written;
        bool withSite;
    };
    // Outside a development build nothing is written, whatever withCallStack says. Inside one, the
    // flag decides only whether the call site is added.
    const Case cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.development) + " " + std::to_string(c.withCallStack));
        Harness h;
        kxDebug::developmentBuildOverride = c.development;
        kxDebug::LogError("broken", c.withCallStack, 1);
        // This has to stay directly below the call, because __LINE__ - 1 stands for the line of
        // the call itself.
        const int errorLine = __LINE__ - 1;
        kxDebug::LogWarning("odd", c.withCallStack, 1);
        const int warningLine = __LINE__ - 1;
        const std::string file = __FILE__;
        if (!c.written) {
            EXPECT_FALSE(h.loggedContaining("broken"));
            EXPECT_FALSE(h.loggedContaining("odd"));
            continue;
        }
        if (c.withSite) {
            EXPECT_TRUE(h.loggedContaining("] broken\nFile : " + file + ", Line : " + std::to_string(errorLine)));
            EXPECT_TRUE(h.loggedContaining("] odd\nFile : " + file + ", Line : " + std::to_string(warningLine)));
        } else {
            EXPECT_TRUE(loggedExactly(h, "broken"));
            EXPECT_TRUE(loggedExactly(h, "odd"));
        }
    }
}

TEST(KxDebugTest, CallSiteTextAndPlainLog) {
    Harness h;
    const std::string text = kxDebug::LogWithLine("msg", 1);
    const int line = __LINE__ - 1;
    EXPECT_EQ(text.rfind("[", 0), 0u);
    EXPECT_NE(text.find("KxDebugTest"), std::string::npos);  // the calling function
    EXPECT_NE(text.find("] msg\nFile : " + std::string(__FILE__) + ", Line : " + std::to_string(line)), std::string::npos);
    kxDebug::Log(42);
    EXPECT_TRUE(loggedExactly(h, "42"));
    kxDebug::Log("plain", ZB::debug::cat::FSM_CHANGE, 0);
    EXPECT_TRUE(loggedExactly(h, "plain"));
    // The last argument switches the call site on: 0 above wrote the bare text, 1 puts the
    // function before it and the file and line after it.
    kxDebug::Log("sited", ZB::debug::cat::FSM_CHANGE, 1);
    EXPECT_TRUE(h.loggedContaining("] sited\nFile : "));
    kxDebug::LogError("zb", ZB::debug::cat::DATA, true);
    // With colours off, the category appears as its number, here 15, followed by the bracket that
    // opens the call site.
    EXPECT_TRUE(h.loggedContaining("15> ["));
}

TEST(LogControllerTest, LinesAreStampedAndTheFileStartsOverPastItsLimit) {
    Harness h;
    // The path is kept in a static once worked out. Clearing it makes the first Log call choose
    // one under this Harness's data directory, and clearing it again at the end keeps later tests
    // out of that directory.
    Log_Controller::s_LogPath.clear();
    h.runtime().setWallClock(
        std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2026, 3, 3, 14, 5, 9)));
    // Nothing hands this component to Log_Controller; the lines reach a Text on an object of this
    // name and are added below what it already shows.
    auto* mirror = SceneObject::create("Log_Text")->addComponent<engine::Text>();
    mirror->setText("old");
    Log_Controller::Log("first");
    const fs::path file = h.dataDir() / "Log" / "Log.txt";
    EXPECT_EQ(Log_Controller::s_LogPath, file.string());
    // Opens the file anew for each read and in binary mode, so the line ending is compared byte
    // for byte.
    auto read = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(), "03-03 02:05:09 -- first\n");
    EXPECT_TRUE(loggedExactly(h, "03-03 02:05:09 -- first"));
    EXPECT_EQ(mirror->text(), "old\n03-03 02:05:09 -- first");

    struct Case {
        std::uintmax_t size;
        bool keeps;
    };
    // The size is checked before the new line is added, and 1048000 itself is still allowed. The
    // 23-byte line then gives 1048023 bytes in the first case and 23 in the second, where the old
    // content is gone.
    for (const Case c : {Case{1048000, true}, Case{1048001, false}}) {
        SCOPED_TRACE(c.size);
        { std::ofstream(file, std::ios::binary) << std::string(c.size, 'x'); }
        Log_Controller::Log("next");
        const std::string tail = "03-03 02:05:09 -- next\n";
        EXPECT_EQ(fs::file_size(file), (c.keeps ? c.size : 0) + tail.size());
    }
    Log_Controller::s_LogPath.clear();
}

TEST(LogControllerTest, MidnightAndNoonReadTwelve) {
    // Both hours leave 0 on a twelve-hour clock, which has to be written as 12. The stamp has no
    // morning or afternoon mark, so the two lines are identical.
    for (int hour : {0, 12}) {
        Harness h;
        Log_Controller::s_LogPath.clear();
        h.runtime().setWallClock(
            std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2026, 12, 31, hour, 0, 1)));
        Log_Controller::Log("m");
        EXPECT_TRUE(loggedExactly(h, "12-31 12:00:01 -- m"));
        Log_Controller::s_LogPath.clear();
    }
}

TEST(DevMarkersTest, DevelopmentObjectsGoOutsideDevelopmentBuilds) {
    ZbState reset;
    struct Case {
        bool development;
        bool allow;
        bool debugObjectStays;
        bool testObjectStays;
    };
    for (const Case c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{false, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.development) + std::to_string(c.allow));
        Harness h;
        kxDebug::developmentBuildOverride = c.development;
        auto* d = SceneObject::create("D");
        d->addComponent<DebugObject>();
        auto* t = SceneObject::create("T");
        // The object is inactive while the component is added, so allowDebugToo can be set before
        // the component starts work. Activating it afterwards lets it decide with the value of
        // this case.
        t->setActive(false);
        t->addComponent<TestObject>()->allowDebugToo = c.allow;
        t->setActive(true);
        h.frame();
        EXPECT_EQ(h.runtime().findObject("D") != nullptr, c.debugObjectStays);
        EXPECT_EQ(h.runtime().findObject("T") != nullptr, c.testObjectStays);
        // The object is absent in the last case, hence the guard. Where it stays, the marker has
        // removed itself and left only the object.
        if (auto* o = h.runtime().findObject("D")) {
            EXPECT_EQ(o->getComponent<DebugObject>(), nullptr);
        }
    }
}

TEST(ScreenShotTest, BurstWritesSixteenPicturesOverwrittenByTheNext) {
    Harness h;
    auto* fill = SceneObject::create("Fill")->addComponent<Fill>();
    fill->setColor({1, 0, 0, 1});
    SceneObject::create("Shooter")->addComponent<ScreenShotToPng>();
    h.frame();
    h.pressKey(engine::KeyCode::S);
    h.frame();
    h.releaseKey(engine::KeyCode::S);
    // The key is already up while these frames run, so one press is enough for the whole burst.
    // The exact count of 16 also shows that it ends by itself.
    h.frame(70);
    EXPECT_EQ(h.countLoggedContaining("Took screenshot to: "), 16u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const fs::path file = ScreenShotToPng::ScreenShotName(i);
        int w = 0, ht = 0;
        EXPECT_EQ(centre(file, &w, &ht), (std::vector<int>{255, 0, 0}));
        // The picture is 480 by 800, although Fill paints a rectangle of 720 by 1280.
        EXPECT_EQ(w, 480);
        EXPECT_EQ(ht, 800);
    }
    EXPECT_FALSE(fs::exists(ScreenShotToPng::ScreenShotName(16)));

    fill->setColor({0, 0, 1, 1});
    h.pressKey(engine::KeyCode::S);
    h.frame();
    h.releaseKey(engine::KeyCode::S);
    h.frame(70);
    // The log is not cleared between the bursts, so 16 and 16 add up to 32. The files keep their
    // numbers 0 to 15, and the new colour in the first and the last shows that they were replaced.
    EXPECT_EQ(h.countLoggedContaining("Took screenshot to: "), 32u);
    EXPECT_EQ(centre(ScreenShotToPng::ScreenShotName(0)), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(centre(ScreenShotToPng::ScreenShotName(15)), (std::vector<int>{0, 0, 255}));
}

TEST(ScreenShotTest, ManagerRegistersTheFirstCopyAndNamesFiles) {
    Harness h;
    h.runtime().setWallClock(
        std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2026, 3, 7, 9, 5, 0)));
    auto* first = SceneObject::create("A")->addComponent<ScreenShotManager>();
    // The second copy neither takes over the instance nor logs a line, so the order of creation
    // decides which one counts.
    SceneObject::create("B")->addComponent<ScreenShotManager>();
    EXPECT_EQ(ScreenShotManager::Instance(), first);
    EXPECT_EQ(h.countLoggedContaining("ScreenShotManager is Awake"), 1u);
    EXPECT_TRUE(first->sceneObject()->keptAcrossLoads());
    EXPECT_EQ(ScreenShotManager::ScreenShotName(800, 1280),
              (h.dataDir() / "screenshots" / "screen_800x1280_2026-03-07_09-05-00.png").string());
}
