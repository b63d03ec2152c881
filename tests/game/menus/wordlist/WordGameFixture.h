#pragma once
// The road's test bed: the shipped resources, the persistent managers as "Loading" places them
// (Korean content), the popup and word-list templates, and stand-in scenes that only record
// that they were entered.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/courses/SelectLevelManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/options/GameOptionManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/app/SceneControlManager.h"
#include "framework/events/EventManager.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "framework/popups/layouts/PopupLayouts.h"
#include "framework/sound/GameSoundManager.h"
#include "game/menus/layouts/WordListPopup.h"
#include "game/speech/SpeechManager.h"

namespace road_test {

// The fixed seed makes random choices repeat from run to run. The build has to define
// LEXI_RESOURCES as the resource path.
inline engine::testing::HarnessOptions shippedResources() {
    engine::testing::HarnessOptions o;
    o.resources = LEXI_RESOURCES;
    o.seed = 7;
    return o;
}

inline bool inMemory(const std::string& text) { return SpeechManager::Instance()->IsLoadedClip(text); }
// Returns a reference to the speech manager's own list, so its contents change as the manager
// works; copy it to keep a state.
inline std::vector<std::string>& prepareList() { return SpeechManager::Instance()->GetPrepareAlphabetList(); }

struct WordGame {
    // Declared first, so it exists before the constructor body uses it and is destroyed after the
    // other members.
    engine::testing::Harness h{shippedResources()};
    QVTableManager* tables = nullptr;
    QVMoneyManager* money = nullptr;

    // The given scenes are registered as stand-ins, besides any the test registers itself.
    explicit WordGame(std::vector<std::string> standIns = {"StageSection", "Main", "Shop", "PrepareMain", "Loading"}) {
        // Set before the managers are created and the word data is loaded, so that whatever reads
        // the language on the way finds Korean.
        engine::Settings::shared().set("language", "ko");
        registerPopupTemplates(h.runtime().templates());
        registerWordListTemplates(h.runtime().templates());
        int index = 20;
        for (const auto& name : standIns)
            h.runtime().scenes().registerScene(name, index++, [](engine::Scene&) { engine::SceneObject::create("StandIn"); });

        engine::SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
        engine::SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>();
        engine::SceneObject::create("GameOptionManager")->addComponent<GameOptionManager>();
        money = engine::SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        engine::SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
        engine::SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
        tables = engine::SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        engine::SceneObject::create("GameSoundManager")->addComponent<GameSoundManager>();
        engine::SceneObject::create("SpeechManager")->addComponent<SpeechManager>();
        EventManager::checkInstance();
        tables->LoadWordData();
        // Loading takes several frames. The loop stops after 20 even when the data is not ready
        // and reports nothing, so such a failure shows up later, in a test's own checks.
        for (int i = 0; i < 20 && !tables->isGenerateStageSectionInfo(); ++i) h.frame();
    }
    ~WordGame() { engine::Settings::shared().set("language", ""); }

    std::string activeScene() { return h.runtime().scenes().activeScene()->name(); }
    // An object of the active scene by its path ("Canvas/TitleBar/Title").
    engine::SceneObject* find(const std::string& path) {
        // "Canvas/TitleBar/Title" splits into the root "Canvas" and the rest "TitleBar/Title".
        // Without a slash the whole path names a root object.
        auto slash = path.find('/');
        engine::SceneObject* root = h.runtime().scenes().activeScene()->findRoot(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->find(path.substr(slash + 1));
    }
    void load(const std::string& scene) {
        h.runtime().scenes().loadScene(scene);
        h.frame(2);
    }
    void setMedals(int n) {
        // Spends the whole balance and then adds `n`, so the result is exactly `n` whatever was
        // there before.
        money->UseMedal(money->medal());
        money->AddMedal(n);
    }
    // A section of the word book with `count` words named word0, word1, ...
    void fillCustomSection(int section, int count, const std::string& stem = "word") {
        for (int i = 0; i < count; ++i)
            tables->AddWord_Custom(0, section, stem + std::to_string(i), "뜻 " + std::to_string(i));
    }

    engine::SceneObject* topPopup() {
        // The list runs from the bottom to the top, so the last entry is the topmost popup.
        auto open = WindowManager::Instance()->popups();
        return open.empty() ? nullptr : open.back();
    }
    // The message of the topmost dialog, or "" when the top is no dialog.
    std::string topDialogText() {
        engine::SceneObject* top = topPopup();
        if (!top) return "";
        if (auto* ok = top->getComponent<GameModelDialogOk>()) return ok->txtDesc.get() ? ok->txtDesc.get()->text() : "";
        if (auto* yn = top->getComponent<GameModelDialogYesNo>())
            return yn->txtDesc.get() ? yn->txtDesc.get()->text() : "";
        return "";
    }
    // An OK dialog ignores `yes`. The fatal checks leave only this helper, so the calling test
    // goes on after a failure here.
    void answerTop(bool yes) {
        engine::SceneObject* top = topPopup();
        ASSERT_NE(top, nullptr);
        if (auto* ok = top->getComponent<GameModelDialogOk>()) {
            ok->btnOk.get()->onClick.invoke();
        } else if (auto* yn = top->getComponent<GameModelDialogYesNo>()) {
            (yes ? yn->btnYes : yn->btnNo).get()->onClick.invoke();
        } else {
            FAIL() << "the top popup is no dialog: " << top->name();
        }
        h.frame();
    }
};

}  // namespace road_test
