#pragma once
// A headless "Main" as far as the question board needs it: the data managers over a small word
// table, a game controller that only keeps energy, and the board built by its layout. Helpers
// press the board's buttons the way a pointer-down does.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/courses/SelectLevelManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/quests/QuestDataManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/play/GameControlMgr.h"
#include "game/question/AnswerButton.h"
#include "game/question/ComboControl.h"
#include "game/question/LetterBoardWidgets.h"
#include "game/question/WordControlMgr.h"
#include "game/question/layouts/QuestionBoardLayout.h"

namespace question_test {

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

// Sections of the fixture word table (stage 0).
enum Section {
    kFiveWords = 0,   // apple, tiger, student, pencil, river
    kOneWord = 1,     // frog
    kSpaced = 2,      // words with a space or a hyphen
    kEmpty = 3,       // no words
    kLookAlikes = 4,  // two "bat" records, "big" and "large" with one meaning, cat
    kEightLetters = 5,
    kStudent = 6,
};

inline HarnessOptions fixtureOptions(std::uint64_t seed) {
    HarnessOptions o;
    o.resources = std::filesystem::path(LEXI_TEST_FIXTURES) / "question";
    o.seed = seed;
    return o;
}

struct DeviceLanguage {
    DeviceLanguage() { engine::Settings::shared().set("language", "en"); }
    ~DeviceLanguage() { engine::Settings::shared().set("language", ""); }
};

struct BoardFixture {
    explicit BoardFixture(std::uint64_t seed = 1) : h(fixtureOptions(seed)) {}

    Harness h;
    DeviceLanguage language;
    QVTableManager* tables = nullptr;
    QVMoneyManager* money = nullptr;
    GameControlMgr* game = nullptr;
    WordControlMgr* mgr = nullptr;
    std::deque<int> script;  // scripted random values, used before the run's source

    // Writes a file into the data folder before the managers read it.
    void put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(h.runtime().dataFolder().writeFileAtomic(name, text));
    }

    void start(int section, WORD_TYPE type = WORD_TYPE::StageSection,
               WordControlMgr::QuestionAnswerStyle answerStyle = WordControlMgr::QuestionAnswerStyle::Wrong_And_Again) {
        SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>();
        SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
        SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
        money = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        tables = SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        tables->LoadWordData();
        h.frame(4);
        tables->SetChallengeInfo(0, section, false, type);

        // The controller's own frame steps belong to the game; here it only keeps the energy.
        SceneObject* controller = SceneObject::create("GameControlMgr");
        controller->setActive(false);
        game = controller->addComponent<GameControlMgr>();
        GameControlMgr::m_instatnce = game;
        game->fEnergy = 10.0f;

        registerQuestionTemplates(h.runtime().templates());
        SceneObject* canvas = engine::ui::canvas("Canvas", 0);
        mgr = buildQuestionBoard(*canvas);
        mgr->m_questionAnswerStyle = answerStyle;
        mgr->m_randomRange = [this](int a, int b) {
            if (script.empty()) return engine::Random::shared().range(a, b);
            int v = script.front();
            script.pop_front();
            return v;
        };
        h.frame();
    }

    // The next question, in the given style.
    void ask(WORD_QUESTION style) {
        mgr->listWordQuestionStyle = {style};
        mgr->StartQuestion();
    }
    // No fixed letters for this word from now on.
    void noFixedLetters(const std::string& word) { mgr->GetShowAlphabet(word)->count = 2; }

    static void press(ButtonPointerDown* b) {
        ASSERT_NE(b, nullptr);
        b->PointerDown();
    }
    static void press(engine::Handle<engine::SceneObject>& object) {
        ASSERT_NE(object.get(), nullptr);
        press(object.get()->getComponent<ButtonPointerDown>());
    }

    // Choice buttons.
    AnswerButton* answerOf(std::size_t i) {
        return mgr->m_list_btn_answer.at(i).get()->sceneObject()->getComponent<AnswerButton>();
    }
    std::string labelOf(ButtonPointerDown* b) {
        return b->sceneObject()->find("Text")->getComponent<engine::Text>()->text();
    }
    ButtonPointerDown* choice(bool right) {
        for (auto& b : mgr->m_list_btn_answer)
            if (b.get()->sceneObject()->getComponent<AnswerButton>()->isCorrect == right) return b.get();
        return nullptr;
    }

    // Letter tiles.
    static AlphabetButton* tileOf(ButtonPointerDown* b) { return b->sceneObject()->getComponent<AlphabetButton>(); }
    static AlphabetHolder* slotOf(engine::Image* i) { return i->sceneObject()->getComponent<AlphabetHolder>(); }
    bool placed(ButtonPointerDown* b) {
        for (auto& s : mgr->m_list_holder)
            if (slotOf(s.get())->m_alphabet_button.get() == b) return true;
        return false;
    }
    // The `nth` (from 0) free tile bearing `letter`, in list order.
    ButtonPointerDown* freeTile(const std::string& letter, int nth = 0) {
        for (auto& b : mgr->m_list_button)
            if (tileOf(b.get())->m_alphabet == letter && !placed(b.get()) && nth-- == 0) return b.get();
        return nullptr;
    }
    // Fills every empty slot with a free tile of its letter (or, when wrong, of another letter).
    void spell(bool right) {
        for (auto& s : mgr->m_list_holder) {
            AlphabetHolder* slot = slotOf(s.get());
            if (slot->m_alphabet_button.get()) continue;
            ButtonPointerDown* tile = nullptr;
            for (auto& b : mgr->m_list_button) {
                if (placed(b.get())) continue;
                const bool same = tileOf(b.get())->m_alphabet == slot->m_alphabet;
                if (same == right) {
                    tile = b.get();
                    break;
                }
            }
            if (!tile)  // only tiles of the slot's letter are left: the word ends up right after all
                for (auto& b : mgr->m_list_button)
                    if (!placed(b.get())) tile = b.get();
            press(tile);
        }
    }
    int fixedCount() {
        int n = 0;
        for (auto& b : mgr->m_list_button) n += tileOf(b.get())->m_isFixed ? 1 : 0;
        return n;
    }
    static glm::vec2 positionOf(engine::Component* c) {
        return c->sceneObject()->getComponent<engine::RectTransform>()->anchoredPosition;
    }
    bool active(engine::Handle<engine::SceneObject>& o) { return o.get() && o.get()->activeSelf(); }
};

}  // namespace question_test
