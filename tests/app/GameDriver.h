#pragma once
// Drives the real game in a headless runtime the way a user would: scenes run until they change,
// and the question board is answered by pressing its buttons where they are on the screen.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "framework/events/EventManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/play/GameControlMgr.h"
#include "game/question/AnswerButton.h"
#include "game/question/LetterBoardWidgets.h"
#include "game/question/WordControlMgr.h"

namespace lexitest {

inline std::filesystem::path freshFolder(const char* name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "lexidash-tests" / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct GameDriver {
    explicit GameDriver(const std::filesystem::path& dir) : h(options(dir)) {
        engine::Settings::shared().set("language", "en");
        registerGameScenes(h.runtime());
        EventManager::checkInstance();
    }
    ~GameDriver() { engine::Settings::shared().set("language", ""); }

    static engine::testing::HarnessOptions options(const std::filesystem::path& dir) {
        engine::testing::HarnessOptions o;
        o.dataDir = dir;
        o.resources = defaultResourcesDir();
        o.seed = 7;
        return o;
    }

    std::string scene() { return h.runtime().scenes().activeScene()->name(); }

    // Starts the game as the executable does and plays "Loading" until it moves on.
    void start() {
        h.runtime().scenes().loadScene("Loading");
        h.frame();
        runUntilSceneIsNot("Loading", 20.0);
    }

    void runUntilSceneIsNot(const std::string& name, double seconds) {
        const double until = h.runtime().realTime() + seconds;
        while (scene() == name && h.runtime().realTime() < until) h.frame();
    }

    GameControlMgr* game() { return GameControlMgr::Instance(); }
    WordControlMgr* board() { return game() ? game()->m_wordControlMgr.get() : nullptr; }

    static AlphabetButton* tile(ButtonPointerDown* b) { return b->sceneObject()->getComponent<AlphabetButton>(); }
    static AlphabetHolder* slot(engine::Image* i) { return i->sceneObject()->getComponent<AlphabetHolder>(); }
    bool placed(ButtonPointerDown* b) {
        for (auto& s : board()->m_list_holder)
            if (slot(s.get())->m_alphabet_button.get() == b) return true;
        return false;
    }

    // Presses a button where the user would: at its centre on the screen.
    bool press(engine::Component* button) { return button && h.click(button->sceneObject()); }

    // Answers the current question, right or wrong; false when there is nothing to answer.
    bool answer(bool right) {
        WordControlMgr* b = board();
        if (!b) return false;
        if (!b->m_list_btn_answer.empty()) {
            for (auto& handle : b->m_list_btn_answer)
                if (auto* button = handle.get())
                    if (button->sceneObject()->getComponent<AnswerButton>()->isCorrect == right) return press(button);
            return false;
        }
        if (b->m_list_holder.empty()) return false;
        // Letter tiles: each empty slot gets a free tile of its letter (or, for a wrong
        // answer, the first slot gets a tile of another letter when there is one).
        bool first = true;
        for (std::size_t i = 0; i < b->m_list_holder.size(); ++i) {
            AlphabetHolder* s = slot(b->m_list_holder[i].get());
            if (s->m_alphabet_button.get()) continue;
            ButtonPointerDown* chosen = nullptr;
            for (auto& handle : b->m_list_button) {
                ButtonPointerDown* t = handle.get();
                if (!t || placed(t)) continue;
                const bool same = tile(t)->m_alphabet == s->m_alphabet;
                if (same == (right || !first)) {
                    chosen = t;
                    break;
                }
            }
            if (!chosen)
                for (auto& handle : b->m_list_button)
                    if (handle.get() && !placed(handle.get())) chosen = handle.get();
            if (!press(chosen)) return false;
            first = false;
        }
        return true;
    }

    // Answers until the game is over, every fourth answer wrong; the number of answers given.
    int playUntilOver(double limitSeconds) {
        int answers = 0;
        while (game() && !game()->IsGameOver() && h.runtime().realTime() < limitSeconds) {
            if (answer(answers % 4 != 3)) ++answers;
            h.advance(0.7);
        }
        return answers;
    }

    engine::testing::Harness h;
};

}  // namespace lexitest
