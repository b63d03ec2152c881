// CommonUtility towards the device: addresses through the fake services, documents paths per
// platform, screenshots whose notice follows the file, the square mesh and the modal overlay.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/WallClock.h"
#include "engine/platform/SystemServices.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventManager.h"
#include "framework/settings/coreSettings.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::testing::Harness;
using Platform = CommonUtility::DocumentsPlatform;

namespace {

// The fake services for one test; the real ones come back afterwards.
struct FakeServices {
    engine::FakeSystemServices* fake;
    FakeServices() {
        auto owned = std::make_unique<engine::FakeSystemServices>();
        fake = owned.get();
        engine::SystemServices::install(std::move(owned));
    }
    ~FakeServices() { engine::SystemServices::install(nullptr); }
};

std::size_t rootsNamed(Harness& h, const std::string& name) {
    std::size_t n = 0;
    for (auto* c : h.runtime().components())
        if (c->sceneObject() && !c->sceneObject()->parent() && c->sceneObject()->name() == name &&
            c == c->sceneObject()->component(0))
            ++n;
    return n;
}

// The overlay template: a canvas with the dimming effect below it, or parts of it missing.
void addModalTemplate(Harness& h, bool canvas, bool effect) {
    h.runtime().templates().add(coreSettings::prefabAddress_modalCamera, [canvas, effect](SceneObject& root) {
        root.addComponent<engine::RectTransform>();
        if (canvas) root.addComponent<engine::Canvas>();
        if (!effect) return;
        SceneObject* holder = SceneObject::create("Panel", &root);
        SceneObject* fx = SceneObject::create(coreSettings::concentrateEffectObjectName_Modal, holder);
        fx->addComponent<engine::RectTransform>();
        fx->addComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    });
}

}  // namespace

TEST(CommonUtilitySystemTest, AddressesComeFromTheServices) {
    FakeServices s;
    EXPECT_EQ(CommonUtility::GetMacAddress(), "");
    EXPECT_EQ(CommonUtility::GetIP(), "");  // no address at all
    s.fake->networkInterfaces = {{"lo", {}}, {"eth0", {0, 26, 43, 60, 77, 94}}, {"wlan0", {1, 2, 3, 4, 5, 6}}};
    s.fake->addresses = {"192.168.0.4", "fe80::1"};
    EXPECT_EQ(CommonUtility::GetMacAddress(), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(CommonUtility::GetIP(), "fe80::1");
    CommonUtility::Clipboard("word");
    EXPECT_EQ(CommonUtility::Clipboard(), "word");
    EXPECT_EQ(s.fake->clipboard, "word");
}

TEST(CommonUtilitySystemTest, DocumentsPathPerPlatform) {
    struct Case {
        Platform platform;
        bool dataFolder;
        const char* expected;
    };
    const Case cases[] = {
        {Platform::Android, false, "/data/app/files/save.txt"},
        {Platform::Android, true, "/data/app/files/persist/save.txt"},
        {Platform::SecondPhone, true, "/var/app/Game.app/Documents/save.txt"},
        {Platform::SecondPhone, false, "/var/app/Documents/save.txt"},
        {Platform::Other, true, "/opt/game/Data/save.txt"},
        {Platform::Other, false, "/opt/game/save.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string app = c.platform == Platform::SecondPhone ? "/var/app/Game.app/Data" : "/opt/game/Data";
        EXPECT_EQ(CommonUtility::pathForDocumentsFile("save.txt", c.dataFolder, c.platform, app, "/data/app/files/persist"),
                  c.expected);
    }
}

TEST(CommonUtilitySystemTest, ScreenshotNoticeFollowsTheWrittenFile) {
    FakeServices s;
    Harness h;
    s.fake->desktop = h.dataDir() / "Desktop";
    h.runtime().setWallClock(std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2024, 3, 7, 9, 5, 0)));
    h.frame();
    std::vector<std::string> notices;
    std::vector<bool> existed;
    EventManager::Instance()->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_APPLICATION_SCREEN_SHOT_SAVED, 2,
                                                     [&](EventBase& e) {
                                                         auto& arg = dynamic_cast<Event_CommonEventArg&>(e);
                                                         notices.push_back(arg.arg1);
                                                         existed.push_back(fs::exists(arg.arg1));
                                                     });
    const std::string path = CommonUtility::makeScreenShot("", "");
    EXPECT_EQ(path, (s.fake->desktop / "ScreenShot_2024_3_7_9_5_0.png").string());
    EXPECT_TRUE(notices.empty());  // not before the frame has been drawn
    h.frame();
    EXPECT_EQ(notices, std::vector<std::string>{path});
    EXPECT_EQ(existed, std::vector<bool>{true});
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 720);
    SDL_FreeSurface(png);

    // A folder that cannot be made: logged, and nothing announced.
    const fs::path blocker = h.dataDir() / "plain";
    std::ofstream(blocker) << "x";
    const std::string failed = CommonUtility::makeScreenShot(blocker.string(), "x.png");
    h.frame(2);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(h.loggedContaining("screenshot write failed : " + failed));
}

TEST(CommonUtilitySystemTest, SquareMeshIsAUnitQuadInTheXyPlane) {
    Harness h;
    auto* obj = SceneObject::create("Square");
    auto* collider = obj->addComponent<engine::MeshCollider>();
    CommonUtility::buildSimpleSquareMesh(obj);
    auto* filter = obj->getComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    const auto& m = *filter->sharedMesh;
    EXPECT_EQ(m.vertices, (std::vector<glm::vec3>{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}));
    EXPECT_EQ(m.uv, (std::vector<glm::vec2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(m.triangles, (std::vector<std::int32_t>{0, 1, 3, 0, 3, 2}));
    EXPECT_EQ(m.bounds, (engine::Bounds{glm::vec3(0.0f), glm::vec3(1.0f)}));
    ASSERT_EQ(m.normals.size(), 4u);
    for (const auto& n : m.normals) EXPECT_FLOAT_EQ(std::abs(n.z), 1.0f);
    EXPECT_EQ(collider->sharedMesh, filter->sharedMesh);
    auto* renderer = obj->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->shader(), "Transparent/Diffuse");

    // A renderer that is there keeps its material.
    auto* other = SceneObject::create("Other");
    auto material = std::make_shared<engine::Material>("Unlit");
    other->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    CommonUtility::buildSimpleSquareMesh(other);
    EXPECT_EQ(other->getComponent<engine::MeshRenderer>()->sharedMaterial(), material);
    CommonUtility::buildSimpleSquareMesh(nullptr);
    EXPECT_TRUE(h.loggedContaining("buildSimpleSquareMesh : no object"));
}

TEST(CommonUtilityModalTest, BeforeItIsBuiltNothingHappens) {
    Harness h;
    EXPECT_EQ(CommonUtility::getModalCamera(), nullptr);
    CommonUtility::setInputBlockForModal(true);
    EXPECT_EQ(CommonUtility::setAlphaModalEffect(0.0f, -1.0f), nullptr);
    EXPECT_EQ(CommonUtility::getAlphaModalEffect(), nullptr);
    EXPECT_EQ(CommonUtility::getCurrentModalCount(), 0);
    CommonUtility::makeModalCamera();
    EXPECT_TRUE(h.loggedContaining("Is NOT exist Modal Camera Prefab!"));
    EXPECT_EQ(CommonUtility::getModalCamera(), nullptr);
}

TEST(CommonUtilityModalTest, ACopyWithoutCanvasIsNotKept) {
    Harness h;
    addModalTemplate(h, false, true);
    for (int i = 0; i < 3; ++i) {
        CommonUtility::makeModalCamera();
        h.frame();
    }
    EXPECT_EQ(h.countLoggedContaining("Modal Camera Prefab has NOT camera component!"), 3u);
    EXPECT_EQ(h.runtime().findObject("Modala(Clone)"), nullptr);
    EXPECT_EQ(CommonUtility::getModalCamera(), nullptr);
}

TEST(CommonUtilityModalTest, BuiltOnceWithTheEffectHiddenAndItsAlphaKept) {
    Harness h;
    addModalTemplate(h, true, true);
    CommonUtility::makeModalCamera();
    CommonUtility::makeModalCamera();
    h.frame();
    EXPECT_EQ(rootsNamed(h, "Modala(Clone)"), 1u);
    engine::Canvas* canvas = CommonUtility::getModalCamera();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->sceneObject()->keptAcrossLoads());
    SceneObject* effect = CommonUtility::concentrateEffectModal.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FLOAT_EQ(CommonUtility::concentrateEffectModalAlphaDef, 0.7f);
    engine::TweenAlpha* tween = CommonUtility::getAlphaModalEffect();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->sceneObject(), effect);
    EXPECT_FALSE(tween->enabled());

    CommonUtility::setInputBlockForModal(true);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(CommonUtility::setAlphaModalEffect(0.25f, 0.0f), tween);
    EXPECT_FLOAT_EQ(effect->getComponent<engine::Image>()->color.a, 0.25f);
    CommonUtility::setInputBlockForModal(false);
    EXPECT_FALSE(effect->activeSelf());
}

TEST(CommonUtilityModalTest, WithoutTheEffectTheOverlayStaysWithoutIt) {
    Harness h;
    addModalTemplate(h, true, false);
    CommonUtility::makeModalCamera();
    EXPECT_TRUE(h.loggedContaining("Modal Camera Prefab has NOT concentrate effect object!"));
    EXPECT_NE(CommonUtility::getModalCamera(), nullptr);
    EXPECT_EQ(CommonUtility::getAlphaModalEffect(), nullptr);
    CommonUtility::setInputBlockForModal(true);  // nothing to show, nothing fails
}
