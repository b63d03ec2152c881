/*
 * Builds the scene the play tests share and gives them short ways to drive and inspect it. A test
 * creates a PlayFixture, calls managers(), then build() if it needs the controller, and moves time
 * on through the harness h. build() depends on the table manager made by managers(), and the popup
 * lookups depend on the parent object made by build(). The plain pointers in the fixture are
 * filled by these two calls and are null before them. The fixture keeps them for access and
 * deletes none of them itself.
 */
#pragma once
// A headless game scene as far as the controller, the result and the HUD need it: the data
// managers over the shipped word tables, the controller with its parents, energy bar, star
// labels and speech bubble, and the play templates. No runner and no question board: the
// tests set the distance and the energy themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/courses/SelectLevelManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/quests/QuestDataManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/events/ComponentFramework.h"
#include "framework/events/EventEnums.h"
#include "framework/events/EventHandlerAttribute.h"
#include "framework/popups/layouts/PopupLayouts.h"
#include "game/play/GameControlMgr.h"
#include "game/play/GameResult.h"
#include "game/play/NotRunSpeechMgr.h"
#include "game/play/layouts/MainScene.h"

namespace play_test {

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;
namespace fs = std::filesystem;

inline fs::path shippedResources() { return fs::path(LEXI_RESOURCES); }

// The fixed default seed makes random choices repeat from run to run; a test passes another seed
// to see another sequence.
inline HarnessOptions playOptions(std::uint64_t seed = 1) {
    HarnessOptions o;
    o.resources = shippedResources();
    o.seed = seed;
    return o;
}

// Sets the language in the shared settings for its own lifetime. The destructor overwrites the
// entry, so "en" does not carry over into the next test of the same process.
struct DeviceLanguage {
    DeviceLanguage() { engine::Settings::shared().set("language", "en"); }
    ~DeviceLanguage() { engine::Settings::shared().set("language", ""); }
};

// Counts the first-question events the controller raises.
inline int g_startWordEvents = 0;
class StartWordProbe : public ComponentFramework {
public:
    void onStartWord() { ++g_startWordEvents; }
    const HandlerTable* eventHandlerTable() const override {
        // Built on the first call and then shared by the probes; being static, it outlives the
        // call, so the returned pointer stays valid.
        static const HandlerTable table{
            "StartWordProbe",
            {handlerMethod<&StartWordProbe::onStartWord>(
                "onStartWord", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD, 0)})}};
        return &table;
    }
};

// The challenge that build() starts. The defaults describe stage 0, section 0, not final, in the
// base style, so a test names only what differs.
struct GameSetup {
    int stage = 0;
    int section = 0;
    bool finalSection = false;
    WORD_TYPE type = WORD_TYPE::StageSection;
    GAME_STYLE style = GAME_STYLE::Correct_Run_Base;
};

struct PlayFixture {
    explicit PlayFixture(std::uint64_t seed = 1) : h(playOptions(seed)) {}

    // Declared before the language and the pointers, so the harness is constructed first and
    // destroyed last. The language is therefore in place before managers() creates anything.
    Harness h;
    DeviceLanguage language;
    QVTableManager* tables = nullptr;
    StageSectionManager* progress = nullptr;
    CustomSectionManager* custom = nullptr;
    QuestDataManager* quests = nullptr;
    QVMoneyManager* money = nullptr;
    GameControlMgr* game = nullptr;
    NotRunSpeechMgr* speech = nullptr;
    engine::Slider* slider = nullptr;

    void put(const std::string& name, const std::string& text) {
        // ASSERT_TRUE needs a function returning void and leaves only this one; the calling test
        // goes on after a failure.
        ASSERT_TRUE(h.runtime().dataFolder().writeFileAtomic(name, text));
    }

    // The data managers with the shipped tables, the progress records generated.
    void managers() {
        SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>();
        progress = SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
        custom = SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
        money = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        quests = SceneObject::create("QuestDataManager")->addComponent<QuestDataManager>();
        tables = SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        tables->LoadWordData();
        // The records are generated over several frames, so frames have to run until the flag is
        // set. The limit of 200 turns a stalled generation into a failed check instead of an
        // endless loop, and the templates below are then not registered.
        for (int i = 0; i < 200 && !tables->isGenerateStageSectionInfo(); ++i) h.frame();
        ASSERT_TRUE(tables->isGenerateStageSectionInfo());
        registerPopupTemplates(h.runtime().templates());
        registerPlayTemplates(h.runtime().templates());
    }

    // The controller and what it refers to; its start runs in the next frame.
    void build(const GameSetup& setup = {}) {
        // Set before the controller is created, so the challenge is known when the controller
        // starts in the next frame.
        tables->SetChallengeInfo(setup.stage, setup.section, setup.finalSection, setup.type);
        SceneObject* canvas = engine::ui::canvas("Canvas", 0);
        game = SceneObject::create("GameControlMgr")->addComponent<GameControlMgr>();
        game->m_gameStyle = setup.style;
        // These fields take template paths, not objects, also where the name begins with m_go.
        game->m_prefab_Ready = "Prefabs/Game/Ready";
        game->m_prefab_Go = "Prefabs/Game/Go";
        game->m_goBlackScreen = "Prefabs/Game/BlackScreen";
        game->m_goGamePause = "Prefabs/Game/GamePause";
        game->m_goGameResult = "Prefabs/Game/GameResult";
        game->scoreLabel = text(canvas, "Score");
        game->textDesc = text(canvas, "EnergyCaption");
        game->m_textDistanceStar1 = text(canvas, "Star1");
        game->m_textDistanceStar2 = text(canvas, "Star2");
        game->m_textDistanceStar3 = text(canvas, "Star3");
        SceneObject* bar = engine::ui::rect(canvas, "Energy", {0, 0}, {200, 20});
        SceneObject* fill = engine::ui::stretched(bar, "Fill");
        slider = bar->addComponent<engine::Slider>();
        // The slider draws its value through this rectangle, so the fill object has to exist
        // before it is linked.
        slider->fillRect = fill->getComponent<engine::RectTransform>();
        game->energySlider = slider;
        SceneObject* bubble = engine::ui::rect(canvas, "Bubble", {0, 0}, {300, 100});
        game->m_goSpeechBubble = bubble;
        game->m_textBubble = text(bubble, "Text");
        speech = SceneObject::create("NotRunSpeechMgr")->addComponent<NotRunSpeechMgr>();
        // The controller and the speech manager share one bubble and one text, so either sees what
        // the other shows or hides.
        speech->m_goSpeechBubble = bubble;
        speech->m_textBubble = game->m_textBubble;
        game->m_goParentDisplayReadyGo = engine::ui::stretched(canvas, "ReadyGo");
        game->m_goParentResult = engine::ui::stretched(canvas, "PopupParent");
    }

    // Static, so a test can make a label on its own canvas without calling build(), as the quest
    // panel tests do.
    static engine::Text* text(SceneObject* parent, const std::string& name) {
        return engine::ui::text(engine::ui::rect(parent, name, {0, 0}, {300, 60}), "", 24);
    }

    // Frames until the controller reaches `state` (at most `limit` frames); false if it never did.
    bool runUntil(GAME_STATE state, int limit = 2000) {
        // The state is checked before each frame, so no frame runs if it is already reached, and
        // the check after the loop covers the last frame. At 1/64 s a frame, 2000 frames are 31.25
        // s of game time.
        for (int i = 0; i < limit; ++i) {
            if (game->gameState == state) return true;
            h.frame();
        }
        return game->gameState == state;
    }

    bool loggedStart(const std::string& prefix) const {
        // rfind with position 0 can match only at the beginning of the line, so this is a "starts
        // with" test that does not scan the rest.
        for (const auto& line : h.logTexts())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    SceneObject* popupParent() { return game->m_goParentResult.get(); }
    // The newest child of the popup parent carrying T.
    template <class T>
    T* popup() {
        SceneObject* parent = popupParent();
        // Counts down without wrapping the unsigned index: three children are visited as 2, 1, 0,
        // and with none the body never runs and the result is null. Only direct children are
        // looked at.
        for (std::size_t i = parent->childCount(); i-- > 0;)
            if (auto* c = parent->child(i)->getComponent<T>()) return c;
        return nullptr;
    }
};

}  // namespace play_test
