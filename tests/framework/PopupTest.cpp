// The popup window system and its dialogs, on the headless runtime with the real templates.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/KeyCode.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "framework/app/SceneControlManager.h"
#include "framework/events/EventManager.h"
#include "framework/input/KeyEventManager.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/PanelInstantManager.h"
#include "framework/popups/PopupComponents.h"
#include "framework/popups/WindowManager.h"
#include "framework/popups/layouts/PopupLayouts.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Gives each test its own runtime, with the popup templates, three small scenes and the managers
// in place, and StageSection already loaded.
struct PopupTest : ::testing::Test {
    Harness h;
    WindowManager* windows = nullptr;

    void SetUp() override {
        registerPopupTemplates(h.runtime().templates());
        // The quest template is empty, so whatever components its popup carries were put there by
        // Push.
        h.runtime().templates().add("Prefabs/Popup/Popup Quest", [](SceneObject&) {});
        // The marker component on this template makes Push leave the easing out, which the easing
        // test relies on.
        h.runtime().templates().add("Prefabs/Popup/Popup Explain", [](SceneObject& root) { root.addComponent<PopupEaseIgnore>(); });
        auto& scenes = h.runtime().scenes();
        for (auto [name, index, id] : {std::tuple{"StageSection", 2, GAME_SCENE::stagesection},
                                       std::tuple{"Main", 9, GAME_SCENE::game}, std::tuple{"Shop", 4, GAME_SCENE::shop}}) {
            // The id is copied into the builder because the builder runs at a later load, when the
            // loop variable is gone.
            scenes.registerScene(name, index, [id = id](engine::Scene&) {
                class Controller : public engine::Component {
                public:
                    explicit Controller(GAME_SCENE s) : scene(s) {}
                    // Each scene announces itself here, which is how the manager learns the
                    // current scene that BackKeyPerScene varies.
                    void start() override { SceneControlManager::Instance()->m_nowScene = scene; }
                    GAME_SCENE scene;
                };
                SceneObject::create("Controller")->addComponent<Controller>(id);
            });
        }
        // Created ahead of the first load, because the scene's controller goes through Instance()
        // in its start().
        SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
        EventManager::checkInstance();
        windows = WindowManager::Instance();
        load("StageSection");
    }
    void load(const char* scene) {
        h.runtime().scenes().loadScene(scene);
        // The first frame carries out the load; the second covers work that follows a load one
        // frame later.
        h.frame(2);
    }
    GameModelPanelInstant* panel() { return PanelInstantManager::GetInstant(); }
    // Names the container's children in sibling order, passing over those already destroyed but
    // still attached.
    std::vector<std::string> containerOrder() {
        std::vector<std::string> names;
        SceneObject* box = panel()->objPopupContainer.get();
        for (std::size_t i = 0; i < box->childCount(); ++i)
            if (box->child(i)->isAlive()) names.push_back(box->child(i)->name());
        return names;
    }
    // Holds the key for one frame and releases it for another, so that a following call counts as
    // a new press.
    void back() {
        h.pressKey(engine::KeyCode::Escape);
        h.frame();
        h.releaseKey(engine::KeyCode::Escape);
        h.frame();
    }
};

}  // namespace

TEST_F(PopupTest, TwoPushesInOneFramePutTheDimLayerBetweenThemAndBackClosesTheSecond) {
    // Both pushes happen before a frame runs, so the order checked below is the result of the two
    // together.
    SceneObject* first = windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, false);
    SceneObject* second = windows->Push(WindowManager::POPUP::DIALOG_OK, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(first->getComponent<PopupEase>()->scaleFrom, 0.95f);
    h.frame();
    // The dim layer sits directly beneath the newest popup, which leaves the quest popup under it.
    EXPECT_EQ(containerOrder(), (std::vector<std::string>{"Loading", "Popup Quest(Clone)", "Concentrate", "Popup DialogOk(Clone)"}));
    EXPECT_TRUE(panel()->objConcentrateContent.get()->activeSelf());

    back();
    EXPECT_EQ(windows->popups(), (std::vector<SceneObject*>{first}));
    // With the dialog gone, the dim layer moves down to stay beneath the popup that is left.
    EXPECT_EQ(containerOrder(), (std::vector<std::string>{"Loading", "Concentrate", "Popup Quest(Clone)"}));

    windows->Pop(first);
    h.frame();
    // Closing the last one restores the resting order, and the dim layer follows the loading panel (hidden).
    EXPECT_EQ(containerOrder(), (std::vector<std::string>{"Concentrate", "Loading"}));
    EXPECT_FALSE(panel()->objConcentrateContent.get()->activeSelf());
    EXPECT_FALSE(windows->IsTherePopup());
}

TEST_F(PopupTest, BackKeyPerScene) {
    struct Case {
        const char* scene;
        bool offersQuit;
    };
    // The game scene does not answer the back key with a quit dialog, the other two do.
    for (Case c : {Case{"Main", false}, Case{"StageSection", true}, Case{"Shop", true}}) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        back();
        EXPECT_EQ(windows->isEscapeOn(), c.offersQuit);
        if (!c.offersQuit) continue;
        back();  // closes it
        EXPECT_FALSE(windows->isEscapeOn());
        EXPECT_FALSE(windows->IsTherePopup());
        back();  // offers it again
        EXPECT_TRUE(windows->isEscapeOn());
        // Closes the quit dialog again, so that the next scene starts with nothing open.
        back();
    }
}

TEST_F(PopupTest, PopupsOfTheOldSceneCloseOneFrameAfterALoad) {
    SceneObject* old = windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, false);
    // A handle turns null once its object is destroyed, where the raw pointer would dangle.
    engine::Handle<SceneObject> oldHandle(old);
    h.runtime().scenes().loadScene("Shop");
    h.frame();  // the load
    // Pushed after the load but before the old popups are closed, so it must outlive that step:
    // the closing has to tell popups apart by scene instead of emptying the stack.
    SceneObject* fresh = windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, false);
    engine::Handle<SceneObject> freshHandle(fresh);
    // The old popup is still there in the frame of the load itself.
    EXPECT_NE(oldHandle.get(), nullptr);
    h.frame(2);
    EXPECT_EQ(oldHandle.get(), nullptr);
    EXPECT_NE(freshHandle.get(), nullptr);

    // Loading the same scene again keeps its popups.
    load("Shop");
    // One frame more than load() runs, so a delayed closing would have had time to happen.
    h.frame();
    EXPECT_NE(freshHandle.get(), nullptr);
}

TEST_F(PopupTest, UniquePushWithACopyOpenGivesNone) {
    // The second argument asks for a unique popup: while a copy is open such a push returns null
    // and leaves the stack alone. With false a second copy is stacked.
    ASSERT_NE(windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, true), nullptr);
    EXPECT_EQ(windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, true), nullptr);
    EXPECT_EQ(windows->popups().size(), 1u);
    EXPECT_NE(windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, false), nullptr);
    EXPECT_EQ(windows->popups().size(), 2u);
}

TEST_F(PopupTest, EveryOpenedPopupLogsItsNameOnceAndARefusedOneNothing) {
    struct Case {
        const char* what;
        std::function<SceneObject*()> open;
        const char* line;  // "" when nothing opens
    };
    // The cases build on each other. The second is refused because the first left its quest popup
    // open, so their order matters.
    const std::vector<Case> cases = {
        {"by type", [&] { return windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, true); },
         "Popup opened : Popup Quest(Clone)"},
        {"a second unique one", [&] { return windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, true); }, ""},
        {"a dialog", [&] { return windows->PushYesNo("t", "d", [] {}, [] {}); }, "Popup opened : Popup DialogYesNo(Clone)"},
        {"the caller's own object", [&] { return windows->Push(SceneObject::create("OwnPanel")); },
         "Popup opened : OwnPanel"},
        {"a missing template", [&] { return windows->Push(WindowManager::POPUP::DIALOG_WORDLIST, false); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first makes the count below cover this case alone.
        h.clearLog();
        const bool opens = *c.line != '\0';
        EXPECT_EQ(c.open() != nullptr, opens);
        EXPECT_EQ(h.countLoggedContaining("Popup opened"), opens ? 1u : 0u);
        if (opens) {
            EXPECT_TRUE(h.logged(c.line));
        }
    }
}

TEST_F(PopupTest, MissingTemplateGivesNoneAndLeavesTheStack) {
    // No template is registered under the path of this popup type, so nothing is created or
    // stacked.
    EXPECT_EQ(windows->Push(WindowManager::POPUP::DIALOG_WORDLIST, false), nullptr);
    EXPECT_TRUE(h.logged("Resource Do Not Find Path : Prefabs/Popup/Popup DialogList"));
    EXPECT_FALSE(windows->IsTherePopup());
}

TEST_F(PopupTest, DestroyedEntryOfAddPopupListIsDropped) {
    SceneObject* own = SceneObject::create("OwnDialog");
    windows->AddPopupList(own);
    EXPECT_TRUE(windows->IsTherePopup());
    // The object goes away without a Pop, so the manager itself has to notice the dead entry when
    // it is next asked.
    own->destroyImmediate();
    EXPECT_FALSE(windows->IsTherePopup());
    back();  // with nothing live on the stack the back key offers the quit dialog
    EXPECT_TRUE(windows->isEscapeOn());
}

TEST_F(PopupTest, EaseEndsExactlyOnTheOwnScaleAndIgnoreSkipsIt) {
    SceneObject* eased = windows->Push(WindowManager::POPUP::DIALOG_QUEST_LIST, false);
    h.frame();
    EXPECT_LT(eased->transform().localScale.x, 1.1f);
    // Half a second outlasts the easing, so the scale read next is its final one.
    h.advance(0.5);
    // Compared exactly, not with a tolerance: a rounding remainder from the last easing step would
    // fail here.
    EXPECT_EQ(eased->transform().localScale.x, 1.0f);
    EXPECT_EQ(eased->transform().localScale.y, 1.0f);
    SceneObject* plain = windows->Push(WindowManager::POPUP::DIALOG_GAME_EXPLAIN, false);
    EXPECT_EQ(plain->getComponent<PopupEase>(), nullptr);
    // No frame has run since the push, so the scale is right from the start and not eased towards
    // 1.
    EXPECT_EQ(plain->transform().localScale.x, 1.0f);
}

TEST_F(PopupTest, DialogRunsTheCallersActionBeforeItCloses) {
    std::vector<std::string> order;
    // The action notes the state of the stack at the moment it runs. Had the dialog closed first,
    // the note would say "no".
    SceneObject* dlg = windows->PushOk("title", "desc", [&] {
        order.push_back(std::string("action, still open: ") + (windows->popups().empty() ? "no" : "yes"));
    });
    ASSERT_NE(dlg, nullptr);
    auto* model = dlg->getComponent<GameModelDialogOk>();
    EXPECT_EQ(model->txtTitle.get()->text(), "title");
    h.frame();
    ASSERT_TRUE(h.click(model->btnOk.get()->sceneObject()));
    EXPECT_EQ(order, (std::vector<std::string>{"action, still open: yes"}));
    // No frame runs between the click and this check, so the dialog has to leave the stack within
    // the click.
    EXPECT_FALSE(windows->IsTherePopup());
}

TEST_F(PopupTest, OkActionThatOpensASecondDialogKeepsIt) {
    SceneObject* second = nullptr;
    // The action stacks "two" on top of "one" while "one" is still closing. Closing must therefore
    // remove that very dialog; taking whatever is on top would drop the new one and keep the old.
    SceneObject* first = windows->PushOk("one", "", [&] { second = windows->PushOk("two", "", [] {}); });
    h.frame();
    ASSERT_TRUE(h.click(first->getComponent<GameModelDialogOk>()->btnOk.get()->sceneObject()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(windows->popups(), (std::vector<SceneObject*>{second}));
}

TEST_F(PopupTest, YesNoWiresBothButtonsAndBackRunsNeither) {
    int yes = 0, no = 0;
    SceneObject* dlg = windows->PushYesNo("t", "d", [&] { ++yes; }, [&] { ++no; });
    h.frame();
    ASSERT_TRUE(h.click(dlg->getComponent<GameModelDialogYesNo>()->btnNo.get()->sceneObject()));
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    // The counters carry over from the first dialog, so after the back key the sum must still be
    // the 1 from the click on No.
    windows->PushYesNo("t", "d", [&] { ++yes; }, [&] { ++no; });
    h.frame();
    back();
    EXPECT_EQ(yes + no, 1);
    EXPECT_FALSE(windows->IsTherePopup());
}

TEST_F(PopupTest, QuitDialogYesQuitsTheApplication) {
    // SetUp left StageSection loaded, one of the scenes where the back key opens the quit dialog.
    back();
    SceneObject* dlg = windows->dlgEscape.get();
    ASSERT_NE(dlg, nullptr);
    auto* model = dlg->getComponent<GameModelDialogYesNo>();
    EXPECT_EQ(model->txtTitle.get()->text(), "알림");
    EXPECT_EQ(model->txtDesc.get()->text(), "게임을 종료하시겠습니까?");
    ASSERT_TRUE(h.click(model->btnYes.get()->sceneObject()));
    EXPECT_TRUE(h.runtime().hasQuit());
    // The default of -1 tells a missing key from a written 0, so this proves that quitting stored
    // the value.
    EXPECT_EQ(h.runtime().prefs().getInt("Screenmanager Is Fullscreen mode", -1), 0);
}
