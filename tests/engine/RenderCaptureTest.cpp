// Pixels in memory and pictures of frames: texture blocks from the bottom-left, the GPU copy
// remade after a change, captures written headless at the end of the asking frame, the GUI
// pass ordered by depth, materials shared or copied, animation events reaching components,
// lookup by type and the system services.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/platform/SystemServices.h"
#include "engine/render/Gui.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceCanvas.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using engine::SceneObject;
using engine::Texture;
using engine::testing::Harness;

namespace {

// Every channel is 0 or 1, so a trip through 8-bit pixels and a PNG gives back exactly 0 or 255,
// and the tests can compare without a tolerance.
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// The colour vector has to hold w * h entries, because setPixels writes nothing when it gets too
// few.
std::shared_ptr<Texture> solid(int w, int h, Color c) {
    auto t = Texture::create(w, h);
    t->setPixels(0, 0, w, h, std::vector<Color>(static_cast<std::size_t>(w * h), c));
    return t;
}

// The pixel (x, y from the top) of a PNG file, as 8-bit RGBA.
std::vector<int> pngPixel(const fs::path& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // An empty vector stands for a file that can't be read, so a comparison with four channels
    // fails instead of crashing.
    if (!loaded) return {};
    // A loaded PNG may be palettised or lack alpha. RGBA32 puts the bytes in the order red, green,
    // blue, alpha on any byte order, which the plain indexing below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return {};
    // Rows are pitch bytes apart, which may be more than width * 4. Pixel (10, 10) starts at 10 *
    // pitch + 40.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    std::vector<int> out{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return out;
}

// Paints a texture over the whole screen at its depth and records its turn.
struct Painter : engine::Component {
    // Has to be set before the first frame, since onGUI dereferences it without a check.
    std::shared_ptr<Texture> texture;
    // Borrowed from the test and null when the order doesn't matter. The list must live as long as
    // frames are run.
    std::vector<std::string>* order = nullptr;
    std::string label;
    bool drew = false;
    // Each frame's GUI pass appends one more label, so a test that checks the order has to count
    // its frames.
    void onGUI() override {
        if (order) order->push_back(label);
        drew = engine::Gui::drawTexture(Rect{0, 0, 720, 1280}, *texture);
    }
};

// Keeps the function names in order of arrival. It is both a component and a receiver, so it can
// sit on an object and still get the animator's events.
struct Receiver : engine::Component, engine::AnimationEventReceiver {
    std::vector<std::string> got;
    void receiveAnimationEvent(const std::string& function) override { got.push_back(function); }
};

}  // namespace

TEST(TexturePixelsTest, BlocksCountFromTheBottomLeftAndClipAtTheEdges) {
    auto t = Texture::create(4, 3);
    ASSERT_TRUE(t);
    // A pixel nobody has written reads as clear.
    EXPECT_EQ(t->getPixel(2, 1), Color::clear());
    t->setPixel(0, 0, kRed);
    // The bottom row is the surface's last row.
    const auto* lastRow = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(t->surface()->pixels) +
                                                                 2 * t->surface()->pitch);
    // With a height of 3, y = 0 from the bottom is surface row 3 - 1 - 0 = 2, hence the two
    // pitches above.
    EXPECT_EQ(lastRow[0], 0xFFFF0000u);  // alpha, red, green, blue
    // The block covers x 2 to 4 and y 1 to 2. Column 4 lies outside a width of 4, so two of its
    // three columns are written.
    t->setPixels(2, 1, 3, 2, std::vector<Color>(6, kBlue));  // one column falls off the right
    // This block starts one column further left, at x = 1. Its first row therefore reads clear,
    // blue, blue, and then x = 4, which is past the edge and reads as clear.
    const auto block = t->getPixels(1, 1, 4, 2);
    ASSERT_EQ(block.size(), 8u);
    EXPECT_EQ(block[0], Color::clear());
    EXPECT_EQ(block[1], kBlue);
    EXPECT_EQ(block[2], kBlue);
    EXPECT_EQ(block[3], Color::clear());  // outside the texture
    EXPECT_EQ(t->getPixel(-1, 0), Color::clear());
    const auto before = t->version();
    // A 2 x 2 block needs four colours. With three the call must change neither the pixels nor the
    // version, so there is no half-written block.
    t->setPixels(0, 0, 2, 2, std::vector<Color>(3, kGreen));  // too few colours: nothing written
    EXPECT_EQ(t->version(), before);
    EXPECT_EQ(t->getPixel(0, 0), kRed);
    // A side of zero gives a null pointer, not an empty texture.
    EXPECT_FALSE(Texture::create(0, 5));
}

TEST(TexturePixelsTest, TheDrawnCopyFollowsAChange) {
    // The canvas is as large as the texture, so each texture pixel covers exactly one output pixel
    // and no filtering mixes the colours.
    engine::SurfaceCanvas canvas(2, 2);
    ASSERT_TRUE(canvas.ok());
    auto t = solid(2, 2, kRed);
    // Draws the same texture object on each call. A copy kept from the first draw would show up as
    // red again in the second.
    auto drawnTopLeft = [&] {
        canvas.begin();
        canvas.renderer().drawTexture(*t, Rect{}, Rect{0, 0, 2, 2}, Color::white());
        // The process id keeps test processes that run side by side from overwriting each other's
        // file.
        const fs::path file = fs::temp_directory_path() / ("lexidash-texcopy-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(canvas.writePng(file));
        auto px = pngPixel(file, 0, 0);
        fs::remove(file);
        return px;
    };
    EXPECT_EQ(drawnTopLeft(), (std::vector<int>{255, 0, 0, 255}));
    // Here y counts from the bottom, so in a height of 2 the pixel (0, 1) is the one pngPixel
    // reads as (0, 0) from the top.
    t->setPixel(0, 1, kBlue);  // the top-left pixel
    EXPECT_EQ(drawnTopLeft(), (std::vector<int>{0, 0, 255, 255}));
}

TEST(FrameCaptureTest, HeadlessShotIsWrittenAtTheEndOfTheAskingFrameBeforeItsNotice) {
    Harness h;
    h.frame();
    auto* painter = SceneObject::create("Painter")->addComponent<Painter>();
    painter->texture = solid(4, 4, kGreen);
    // Nothing in this test makes the shots folder, so the capture has to create it.
    const fs::path file = h.dataDir() / "shots" / "a.png";
    bool noticed = false, existedAtNotice = false, written = false;
    // The callback writes to locals by reference, so it must run before the test returns. It does
    // so within the next frame.
    h.runtime().backend().captureFrame(file, [&](bool ok) {
        noticed = true;
        written = ok;
        // The missing .part file shows that the picture already has its final name when the notice
        // comes, so a listener can open it at once.
        existedAtNotice = fs::exists(file) && !fs::exists(fs::path(file.string() + ".part"));
    });
    // The call only places the request. The file appears once a frame has been drawn.
    EXPECT_FALSE(fs::exists(file));
    h.frame();
    EXPECT_TRUE(noticed);
    EXPECT_TRUE(written);
    EXPECT_TRUE(existedAtNotice);
    EXPECT_EQ(pngPixel(file, 10, 10), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_TRUE(h.logged("Screenshot saved : " + file.string()));
}

TEST(FrameCaptureTest, AFailedWriteIsLoggedAndReportedFalse) {
    Harness h;
    h.frame();
    const fs::path blocker = h.dataDir() / "file";
    // The temporary stream closes at the end of the statement, which leaves a regular file. A path
    // below a regular file can't be created, so the write is bound to fail.
    std::ofstream(blocker) << "x";
    // Starts as true, so that false can only come from the callback.
    bool written = true;
    int calls = 0;
    h.runtime().backend().captureFrame(blocker / "inside.png", [&](bool ok) {
        written = ok;
        ++calls;
    });
    // The second frame shows that a failed request is dropped: a retry would raise calls to 2.
    h.frame(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(written);
    EXPECT_TRUE(h.loggedContaining("screenshot write failed : " + (blocker / "inside.png").string()));
}

TEST(FrameCaptureTest, ScreenshotPathIsWrittenAtCloseHeadless) {
    const fs::path file = fs::temp_directory_path() / ("lexidash-close-shot-" + std::to_string(::getpid()) + ".png");
    // Clears a leftover of the same name, which would otherwise pass for a new shot.
    fs::remove(file);
    {
        // The harness closes at the end of this block, and the picture is read after that.
        Harness h;
        h.backend().setScreenshotPath(file);
        auto* painter = SceneObject::create("Painter")->addComponent<Painter>();
        painter->texture = solid(2, 2, kBlue);
        h.frame(3);
    }
    EXPECT_EQ(pngPixel(file, 5, 5), (std::vector<int>{0, 0, 255, 255}));
    fs::remove(file);
}

TEST(GuiPassTest, LowerDepthIsDrawnLaterSoInFront) {
    Harness h;
    std::vector<std::string> order;
    struct Layer {
        const char* label;
        int depth;
        Color color;
    };
    // The layers are created in a different order from the one expected, so neither creation order
    // nor its reverse can pass for sorting by depth.
    const Layer layers[] = {{"front", -1, kRed}, {"back", 5, kBlue}, {"middle", 0, kGreen}};
    for (const auto& l : layers) {
        auto* p = SceneObject::create(l.label)->addComponent<Painter>();
        p->texture = solid(2, 2, l.color);
        p->order = &order;
        p->label = l.label;
        p->guiDepth = l.depth;
    }
    h.frame();
    // The pass goes from high to low: 5, 0, -1. The check comes after a single frame, since the
    // capture frame below adds three more labels.
    EXPECT_EQ(order, (std::vector<std::string>{"back", "middle", "front"}));
    const fs::path file = h.dataDir() / "depth.png";
    h.runtime().backend().captureNextFrame(file);
    h.frame();
    // All three painters cover the whole screen with opaque colours, so any pixel shows the one
    // drawn last, which is red.
    EXPECT_EQ(pngPixel(file, 1, 1), (std::vector<int>{255, 0, 0, 255}));
    auto tex = solid(1, 1, kRed);
    EXPECT_FALSE(engine::Gui::drawTexture(Rect{0, 0, 1, 1}, *tex));  // outside the pass
}

TEST(MaterialTest, CopiesAreOwnWithNewIdsAndSharedOnesStayUntouched) {
    Harness h;
    auto shared = std::make_shared<engine::Material>("Transparent/Diffuse");
    shared->setColor("_Color", kRed);
    shared->setFloat("_Cutoff", 0.25f);
    auto* a = SceneObject::create("A")->addComponent<engine::MeshRenderer>();
    auto* b = SceneObject::create("B")->addComponent<engine::MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());

    // material() gives the renderer a copy of its own, while sharedMaterial() hands out the common
    // one. Changing a colour through the wrong one would recolour every renderer that shares it.
    auto own = a->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    // The copy takes over the property values but not the id, so the two can be told apart by id.
    EXPECT_NE(own->instanceId(), shared->instanceId());
    EXPECT_NE(own->instanceId(), 0);
    EXPECT_EQ(own->color(), kRed);
    EXPECT_FLOAT_EQ(own->getFloat("_Cutoff"), 0.25f);
    // A second call must return the same copy, or changes made through the first would be lost.
    EXPECT_EQ(a->material(), own);  // copied once
    own->setColor(kBlue);
    EXPECT_EQ(shared->color(), kRed);
    EXPECT_EQ(b->sharedMaterial()->color(), kRed);

    EXPECT_TRUE(shared->hasProperty("_Color"));
    EXPECT_FALSE(shared->hasProperty("_Glow"));
    // Reading a property that was never set gives clear or 0 and is no error. hasProperty is what
    // tells a missing value from a stored one.
    EXPECT_EQ(shared->getColor("_Glow"), Color::clear());
    EXPECT_FLOAT_EQ(shared->getFloat("_Glow"), 0.0f);
}

TEST(AnimationEventTest, EventsReachEveryReceiverOnTheObject) {
    Harness h;
    auto* obj = SceneObject::create("Anim");
    auto* animator = obj->addComponent<engine::Animator>();
    animator->addState("clip", 1.0f, false);
    // The event lies at 0.5, so a single step from 0 to 0.6 passes it once and each receiver gets
    // one entry.
    animator->addEvent("clip", 0.5f, "OnAnimationEvent");
    auto* first = obj->addComponent<Receiver>();
    auto* second = obj->addComponent<Receiver>();
    // Sits on another object, to show that an event doesn't leave the animator's own.
    auto* other = SceneObject::create("Other")->addComponent<Receiver>();
    // Stepping by hand makes the elapsed time exact, which a frame of the harness would not
    // promise here.
    animator->step(0.6f);
    EXPECT_EQ(first->got, (std::vector<std::string>{"OnAnimationEvent"}));
    EXPECT_EQ(second->got, (std::vector<std::string>{"OnAnimationEvent"}));
    EXPECT_TRUE(other->got.empty());
}

TEST(FindObjectsTest, TypesAreFoundAcrossTheActiveAndTheKeptScene) {
    Harness h;
    auto* kept = SceneObject::create("Kept");
    kept->addComponent<Receiver>();
    // Moves the object out of the active scene, so a search through that scene alone would miss
    // it.
    kept->dontDestroyOnLoad();
    SceneObject::create("Here")->addComponent<Receiver>();
    auto* hidden = SceneObject::create("Hidden");
    hidden->addComponent<Receiver>();
    hidden->setActive(false);
    // Kept and Here are counted. Hidden is inactive and joins them only when the argument is true,
    // giving 3.
    EXPECT_EQ(engine::findObjectsOfType<Receiver>().size(), 2u);
    EXPECT_EQ(engine::findObjectsOfType<Receiver>(true).size(), 3u);
    EXPECT_EQ(engine::findObjectOfType<Receiver>()->sceneObject()->name(), "Kept");
    EXPECT_EQ(engine::findObjectOfType<Painter>(), nullptr);
}

TEST(SystemServicesTest, DesktopFolderFromTheUserDirs) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The cases cover $HOME replaced by the given folder, an absolute path after a comment and
    // another key, a text without the desktop key, and an empty text. The last two give an empty
    // path.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/home/u/Schreibtisch"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/dl\"\nXDG_DESKTOP_DIR=\"/data/desk\"\n", "/data/desk"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The home folder is passed in, so the result doesn't depend on the user who runs the
        // test.
        EXPECT_EQ(engine::RealSystemServices::desktopFromUserDirs(c.text, "/home/u"), fs::path(c.expected));
    }
}

TEST(SystemServicesTest, TheFakeStandsInAndTheRealOnesComeBack) {
    auto fake = std::make_unique<engine::FakeSystemServices>();
    // The addresses have to be set before install, because the move leaves this pointer null.
    fake->addresses = {"10.0.0.2"};
    engine::SystemServices::install(std::move(fake));
    auto& services = engine::SystemServices::current();
    services.setClipboardText("copied");
    EXPECT_EQ(services.clipboardText(), "copied");
    EXPECT_EQ(services.hostAddresses(), (std::vector<std::string>{"10.0.0.2"}));
    // Null puts the real services back, which also keeps the fake from leaking into later tests.
    engine::SystemServices::install(nullptr);
    // Fetched anew, because the earlier reference still names the fake that was just replaced.
    auto& real = engine::SystemServices::current();
    EXPECT_NE(dynamic_cast<engine::RealSystemServices*>(&real), nullptr);
    // Headless the clipboard lives in memory.
    real.setClipboardText("kept");
    EXPECT_EQ(real.clipboardText(), "kept");
    // The interfaces differ from machine to machine. Only the loopback one is checked, and a
    // machine without it passes.
    for (const auto& i : real.interfaces()) {
        if (i.name == "lo") {
            EXPECT_TRUE(i.hardwareAddress.empty());
        }
    }
}
