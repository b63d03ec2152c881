/*
 * Runs the menu tests against a simulated game: a harness over the real resources, data managers
 * created as scene objects, and helpers that click, look up and read what is on screen. Set-up
 * registers templates and scenes first, then creates the managers, then loads the words, and lets
 * frames pass until the section records exist. Tests then change those records through the
 * fixture's pointers and either open the stage screen or build single widgets. Scene changes and
 * popups settle during frames, so the helpers that cause them run frames themselves. The language
 * setting is shared by the process and is put back when a fixture ends.
 */
#pragma once
// The stage screen's surroundings for its tests: the shipped resources in Korean, the data
// managers after a word load of the Basic course, the popup and menu templates, and the
// scenes the screen leads to as empty stand-ins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/courses/SelectLevelManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "framework/app/SceneControlManager.h"
#include "framework/events/EventManager.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "framework/popups/layouts/PopupLayouts.h"
#include "framework/sound/GameSoundManager.h"
#include "data/options/GameOptionManager.h"
#include "game/menus/layouts/StageSectionScene.h"

namespace menutest {

inline engine::testing::HarnessOptions shippedGame() {
    engine::testing::HarnessOptions o;
    o.resources = LEXI_RESOURCES;
    return o;
}

inline constexpr const char* kWordListPath = "Prefabs/Popup/Popup DialogList";

// Holds the language setting for its lifetime. The destructor writes the empty value instead of
// restoring an earlier one, so these guards must not be nested.
struct KoreanDevice {
    KoreanDevice() { engine::Settings::shared().set("language", "ko"); }
    ~KoreanDevice() { engine::Settings::shared().set("language", ""); }
};

struct MenuFixture : ::testing::Test {
    // Declared before the harness on purpose: members are built in this order and destroyed in
    // reverse, so the language is set before the harness starts and is reset after it has gone.
    KoreanDevice korean;
    engine::testing::Harness h{shippedGame()};
    // Non-owning pointers, null until SetUp fills them in; the components belong to the scene
    // objects created there.
    StageSectionManager* progress = nullptr;
    QVTableManager* table = nullptr;
    QVMoneyManager* money = nullptr;
    SelectLevelManager* course = nullptr;

    void SetUp() override {
        auto& templates = h.runtime().templates();
        registerPopupTemplates(templates);
        registerStageSectionTemplates(templates);
        // The word list is another screen's popup; an empty one shows that it was opened.
        if (!templates.has(kWordListPath)) templates.add(kWordListPath, [](engine::SceneObject&) {});
        auto& scenes = h.runtime().scenes();
        scenes.registerScene("StageSection", 2, buildStageSectionScene);
        const std::vector<std::pair<const char*, int>> others = {
            {"CustomWord", 3}, {"Shop", 4}, {"Sticker", 5}, {"Upgrade", 6}, {"Battle", 7}, {"Main", 9}};
        for (const auto& [name, index] : others) scenes.registerScene(name, index, [](engine::Scene&) {});
        EventManager::checkInstance();

        engine::SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
        course = engine::SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>();
        money = engine::SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        progress = engine::SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
        engine::SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
        table = engine::SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        // Called after the course, progress and word-book managers exist, since the load produces
        // the section records of the selected course.
        table->LoadWordData();
        h.frame(3);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // missing records.
        ASSERT_TRUE(table->isGenerateStageSectionInfo());
    }

    // The sound manager with every clip loaded, as the loading screen leaves it.
    void loadSounds() {
        engine::SceneObject::create("GameOptionManager")->addComponent<GameOptionManager>();
        auto* sounds = engine::SceneObject::create("GameSoundManager")->addComponent<GameSoundManager>();
        sounds->startTask(sounds->LoadRuntimeAtLoading());
        // Loading is a task spread over frames. The limit of 400 turns a load that never ends into
        // a failed assertion instead of a hang.
        for (int i = 0; i < 400 && !sounds->isLoadRuntimeSound(); ++i) h.frame();
        ASSERT_TRUE(sounds->isLoadRuntimeSound());
        h.runtime().audio().clearPlayed();
    }
    // The clips started since the last call, by file name, a looping one marked "(loop)".
    std::vector<std::string> playedSince() {
        std::vector<std::string> out;
        // Cuts the folder off: "a/b" becomes "b". Without a slash rfind gives npos, which plus 1
        // wraps to 0, and the whole name is kept.
        for (const auto& p : h.runtime().audio().played())
            out.push_back(p.clip.substr(p.clip.rfind('/') + 1) + (p.loop ? " (loop)" : ""));
        h.runtime().audio().clearPlayed();
        return out;
    }

    void openScreen() {
        h.runtime().scenes().loadScene("StageSection");
        h.frame(2);
    }

    std::string activeScene() { return h.runtime().scenes().activeScene()->name(); }
    // How often the scene was loaded: a button of the scene on show must not load it again.
    std::size_t loads(const std::string& scene) { return h.countLoggedContaining("Scene loaded : " + scene + " ("); }

    engine::SceneObject* find(const std::string& path) {
        engine::Scene* scene = h.runtime().scenes().activeScene();
        // The part before the first slash names a root of the active scene and the rest is looked
        // up below it. The first root with that name decides; a later one of the same name is not
        // tried.
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (engine::SceneObject* root = scene->root(i); root->name() == path.substr(0, path.find('/'))) {
                if (path.find('/') == std::string::npos) return root;
                return root->find(path.substr(path.find('/') + 1));
            }
        return nullptr;
    }

    std::string text(const std::string& path) {
        engine::SceneObject* o = find(path);
        auto* t = o ? o->getComponentInChildren<engine::Text>() : nullptr;
        // A missing object, or one without a text, gives a marker with the path, so a comparison
        // fails with a readable message instead of a crash.
        return t ? t->text() : "<missing " + path + ">";
    }

    bool shown(const std::string& path) {
        engine::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    std::vector<engine::SceneObject*> popups() { return WindowManager::Instance()->popups(); }
    engine::SceneObject* topPopup() {
        auto list = popups();
        return list.empty() ? nullptr : list.back();
    }
    // The text of the dialog on top, or "" when the top is no dialog.
    std::string dialogText() {
        // Tells the two dialog kinds apart by component; the word list has neither and therefore
        // gives "".
        engine::SceneObject* top = topPopup();
        if (!top) return "";
        if (auto* ok = top->getComponent<GameModelDialogOk>()) return ok->txtDesc.get()->text();
        if (auto* yesNo = top->getComponent<GameModelDialogYesNo>()) return yesNo->txtDesc.get()->text();
        return "";
    }
    void answer(bool yes) {
        // Needs a popup to be open. The assertions end only this helper, not the calling test,
        // which goes on after a failure.
        auto* dialog = topPopup()->getComponent<GameModelDialogYesNo>();
        ASSERT_NE(dialog, nullptr);
        auto* button = (yes ? dialog->btnYes : dialog->btnNo).get();
        ASSERT_TRUE(h.click(button->sceneObject()));
        h.frame();
    }

    void setLock(int stage, int section, bool locked) {
        auto data = progress->GetSectionData(stage, section);
        ASSERT_NE(data, nullptr) << stage << "/" << section;
        // Writes into the progress manager's own record, so it must happen before the screen that
        // should show the lock is built.
        data->isLock = locked;
    }
};

}  // namespace menutest
