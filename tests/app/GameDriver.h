#pragma once
// Drives the real game in a headless runtime the way a user would: scenes run until they change,
// and the question board is answered by pressing its buttons where they are on the screen.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widgets.h"
#include "framework/events/EventManager.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/menus/Custom.h"
#include "game/menus/Section.h"
#include "game/menus/popups/ContentLanguage.h"
#include "game/menus/popups/GameModelLanguageList.h"
#include "game/menus/wordlist/GameModelAddWord.h"
#include "game/menus/wordlist/GameModelWordList.h"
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

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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

    // An object of the active scene by its path from a root, as "Canvas/MenuBar/Custom".
    engine::SceneObject* find(const std::string& path) {
        const auto slash = path.find('/');
        engine::SceneObject* root = h.runtime().scenes().activeScene()->findRoot(path.substr(0, slash));
        return root && slash != std::string::npos ? root->find(path.substr(slash + 1)) : root;
    }

    // Taps the object at `path` and lets the frames after the tap run (a scene change takes two).
    bool tap(const std::string& path) {
        if (!h.click(find(path))) return false;
        h.frame(2);
        return true;
    }

    static engine::SceneObject* topPopup() {
        auto open = WindowManager::Instance()->popups();
        return open.empty() ? nullptr : open.back();
    }

    template <class T>
    static T* onTop() {
        engine::SceneObject* top = topPopup();
        return top ? top->getComponentInChildren<T>() : nullptr;
    }

    // Taps the OK of the dialog on top, or its Yes.
    bool confirm() {
        engine::SceneObject* target = nullptr;
        if (auto* ok = onTop<GameModelDialogOk>()) target = ok->btnOk.get()->sceneObject();
        else if (auto* yes = onTop<GameModelDialogYesNo>()) target = yes->btnYes.get()->sceneObject();
        if (!target || !h.click(target)) return false;
        h.frame(2);
        return true;
    }

    // Focuses the field with a tap and types into it.
    bool typeInto(engine::InputField* field, const std::string& text) {
        if (!field || !h.click(field->sceneObject())) return false;
        h.runtime().input().queueText(text);
        h.frame();
        return true;
    }

    // A tile of the word book screen "CustomWord".
    Section* bookTile(int i) { return find("Canvas/Custom")->getComponent<Custom>()->m_list_section.at(i).get(); }

    // Opens the word list of a word-book tile.
    GameModelWordList* openWordList(int tile) {
        if (!h.click(bookTile(tile)->m_goMain.get())) return nullptr;
        h.frame(2);
        return onTop<GameModelWordList>();
    }

    // Types a word and its meaning into the list's add popup and accepts the notice that follows;
    // true when the list is back on top.
    bool addWord(GameModelWordList* list, const std::string& word, const std::string& meaning) {
        if (!h.click(list->m_goBtnAddWord.get())) return false;
        h.frame(2);
        auto* add = onTop<GameModelAddWord>();
        if (!add || !typeInto(add->m_inputField_Alphabet.get(), word) ||
            !typeInto(add->m_inputField_Mean.get(), meaning) || !h.click(add->sceneObject()->find("BtnAdd")))
            return false;
        h.frame();
        return confirm() && onTop<GameModelWordList>() == list;
    }

    // The row of a language in the language list on top; null without the list or the row.
    static engine::SceneObject* languageRow(const std::string& twoLetterCode) {
        auto* list = onTop<GameModelLanguageList>();
        if (!list) return nullptr;
        for (auto& row : list->m_listContentLanguage)
            if (row.get() && row.get()->m_strTwoLetterCode == twoLetterCode) return row.get()->sceneObject();
        return nullptr;
    }

    // A game on a shorter clock, the rest of it as it is.
    void shortenClock(float seconds) {
        game()->fMaxGameTime_Final = seconds;
        game()->fMaxGameTime = std::min(game()->fMaxGameTime, seconds);
        game()->fGameTime = std::min(game()->fGameTime, seconds);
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
