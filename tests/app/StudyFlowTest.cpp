// The study popups in the real game: the example manager placed by the loading scene (after the
// picture manager, once), and the word list's study button opening the study popup on the
// stage screen.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "framework/events/EventManager.h"
#include "framework/popups/WindowManager.h"
#include "game/speech/WWWExampleManager.h"
#include "game/study/GameModelStudyWord.h"

namespace fs = std::filesystem;

// Passes through "Loading" twice in one harness and reads the log and the manager's pointer to see
// that the first pass creates the example manager and the second keeps it. It then opens the word
// list on the stage screen for a chosen section, clicks the study button and compares the word
// shown with the first word of that section. The steps build on each other, so their order
// matters.
TEST(StudyFlow, LoadingPlacesTheExampleManagerOnceAndTheWordListOpensTheStudyPopup) {
    // The process id keeps test processes running at the same time out of each other's folder; an
    // old folder of the same name is emptied first.
    const fs::path dir = fs::temp_directory_path() / "lexidash-tests" / ("study-flow-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        engine::testing::HarnessOptions o;
        o.dataDir = dir;
        o.resources = defaultResourcesDir();
        engine::testing::Harness h(o);
        registerGameScenes(h.runtime());
        EventManager::checkInstance();
        // Returns when the scene has changed or after 20 s on the runtime's clock. A timeout is
        // not reported here.
        auto leaveLoading = [&] {
            h.runtime().scenes().loadScene("Loading");
            h.frame();
            const double limit = h.runtime().realTime() + 20.0;
            while (h.runtime().realTime() < limit && h.runtime().scenes().activeScene()->name() == "Loading") h.frame();
        };
        leaveLoading();
        WWWExampleManager* examples = WWWExampleManager::Instance();
        ASSERT_NE(examples, nullptr);
        const auto log = h.logTexts();
        const auto pictures = std::find(log.begin(), log.end(), "WWWTextureManager is Awake");
        const auto sentences = std::find(log.begin(), log.end(), "WWWExampleManager is Awake");
        ASSERT_NE(sentences, log.end());
        // Iterator order is log order. If the picture manager never logged, `pictures` is the end
        // of the log, which lies after `sentences`, so this fails as well.
        EXPECT_LT(pictures, sentences);

        // Entered again: the first manager stays the one.
        h.clearLog();
        // The log has just been cleared, so an awake line found below could only come from this
        // second pass.
        leaveLoading();
        EXPECT_EQ(WWWExampleManager::Instance(), examples);
        EXPECT_FALSE(h.logged("WWWExampleManager is Awake"));

        h.runtime().scenes().loadScene("StageSection");
        h.frame(2);
        // The section is chosen before the word list opens; the last check reads its words through
        // the same manager.
        QVTableManager::Instance()->SetChallengeInfo(0, 0, false, WORD_TYPE::StageSection);
        engine::SceneObject* list = WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_WORDLIST, false);
        ASSERT_NE(list, nullptr);
        h.frame();
        ASSERT_TRUE(h.click(list->find("BtnStudy")));
        h.frame();
        auto open = WindowManager::Instance()->popups();
        ASSERT_FALSE(open.empty());
        // The popup opened last is at the back of the list.
        auto* study = open.back()->getComponent<GameModelStudyWord>();
        ASSERT_NE(study, nullptr);
        h.frame(40);
        EXPECT_EQ(study->m_textWord.get()->text(), QVTableManager::Instance()->GetChallengeWord()->front()->alphabet);
    }
    // Comes after the inner block, so the harness is destroyed before its data folder is deleted.
    fs::remove_all(dir);
}
