// The word book's add and edit popups: the checks of a typed word, what is written, the row's
// own record received and changed in place, and deletes by identity, also from the final list.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/wordbook/Tbl_Word_Custom.h"
#include "game/menus/wordlist/GameModelAddWord.h"
#include "game/menus/wordlist/GameModelEditWord.h"
#include "game/menus/wordlist/GameModelWordList.h"
#include "tests/game/menus/wordlist/WordGameFixture.h"

using road_test::WordGame;

namespace {

// Every test starts with the word book's section 0 holding one word, "test". Expected texts such
// as "test,apple" and the row counts include it.
struct WordEdit : ::testing::Test {
    WordGame game;

    void SetUp() override { game.load("StageSection"); }

    // The selection is set before the popup is pushed, since the rows are built from it. With
    // `isAll` the list covers the whole stage instead of one section.
    GameModelWordList* openList(int section, bool isAll = false) {
        game.tables->SetChallengeInfo(0, section, isAll, WORD_TYPE::Custom);
        engine::SceneObject* popup = WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_WORDLIST, false);
        game.h.frame();
        return popup ? popup->getComponent<GameModelWordList>() : nullptr;
    }
    // Handles that no longer resolve are skipped. The raw pointers last only until the list is
    // rebuilt, because a refresh destroys the old rows, so call this again after each change.
    std::vector<ContentWord*> rows(GameModelWordList* list) {
        std::vector<ContentWord*> out;
        for (auto& r : list->m_listContentWord)
            if (auto* row = r.get()) out.push_back(row);
        return out;
    }
    std::vector<std::string> shown(GameModelWordList* list) {
        std::vector<std::string> out;
        for (ContentWord* row : rows(list)) out.push_back(row->m_textAlphabet.get()->text());
        return out;
    }
    // Uses EXPECT because the ASSERT macros need a function that returns void. The result is null
    // when the topmost popup is not an add popup, so callers check it before use.
    GameModelAddWord* openAdd(GameModelWordList* list) {
        EXPECT_TRUE(game.h.click(list->m_goBtnAddWord.get()));
        game.h.frame();
        engine::SceneObject* top = game.topPopup();
        return top ? top->getComponent<GameModelAddWord>() : nullptr;
    }
    // Goes through the row's real edit button, so the record reaches the popup by the event and
    // not by a direct assignment.
    GameModelEditWord* openEdit(ContentWord* row) {
        EXPECT_TRUE(game.h.click(row->m_goBtnEdit.get()));
        game.h.frame();
        engine::SceneObject* top = game.topPopup();
        return top ? top->getComponent<GameModelEditWord>() : nullptr;
    }
    // Types into a field as the user does: a tap, then the text.
    void type(engine::Handle<engine::InputField>& field, const std::string& text) {
        engine::InputField* f = field.get();
        // The edit popup opens with the old word in its field, so the field is emptied first;
        // otherwise the typed text would join "orange".
        f->setText("");
        ASSERT_TRUE(game.h.click(f->sceneObject()));
        // Queued text is delivered during the next frame, to the field that has the focus. The tap
        // therefore has to come before it, and the field is left afterwards so that the next text
        // goes elsewhere.
        game.h.runtime().input().queueText(text);
        game.h.frame();
        f->deactivate();
    }
    // Joins the section's words in stored order, for example "test,apple". A section that does not
    // exist gives the same empty text as one without words.
    std::string words(int section) {
        auto list = game.tables->GetTblWordSection_Custom(0, section);
        std::string out;
        if (list)
            for (const auto& w : *list) out += (out.empty() ? "" : ",") + w->alphabet;
        return out;
    }
    // Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
    // empty string, so a before-and-after comparison also works when nothing has been written yet.
    std::string bookFile() {
        std::ifstream in(game.h.dataDir() / "word_custom.xml", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string str(const char* key) { return game.tables->GetString(key); }
};

// One case for both popups: the add test and the edit test run the same table, so a check changed
// in one popup alone makes the other's test fail.
struct Entry {
    const char* alphabet;
    const char* mean;
    const char* refusal;  // the dialog's text, or null when the word is taken
};

// A refusal starting with "STR_" is a key to look up in the string table; other refusals are the
// literal text. The length limit is pinned from both sides: 15 characters are taken, 16 are
// refused. A single space passes as a word.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> cases = {
        {"", "뜻", "STR_NOTICE_EMPTY"},
        {"apple", "", "STR_NOTICE_EMPTY"},
        {"", "", "STR_NOTICE_EMPTY"},
        {"사과", "apple", "alphabet error!"},
        {"don't", "하지 마", "alphabet error!"},
        {"café", "카페", "alphabet error!"},
        {"abc1", "숫자", "alphabet error!"},
        {"ice-cream", "아이스크림", nullptr},
        {"so~so", "그저 그래", nullptr},
        {"Good morning", "좋은 아침", nullptr},
        {" ", "공백", nullptr},
        {"abcdefghijklmno", "열다섯", nullptr},
        {"abcdefghijklmnop", "열여섯", "STR_TOO_MUCH_ALPHABET"},
        // Too long and outside the set: the set is checked first.
        {"abcdefghijklmnop1", "열일곱", "alphabet error!"},
    };
    return cases;
}

}  // namespace

TEST_F(WordEdit, TheAddPopupChecksTheWordThenAppendsIt) {
    for (const Entry& c : entries()) {
        SCOPED_TRACE(std::string("'") + c.alphabet + "' / '" + c.mean + "'");
        GameModelWordList* list = openList(0);
        ASSERT_NE(list, nullptr);
        // Words taken in earlier rounds stay in the section, so the count is read anew each time.
        // Five cases are accepted, so the section grows from 1 word to 6, well below the 20 at
        // which the add button is hidden.
        const std::size_t before = rows(list).size();
        GameModelAddWord* add = openAdd(list);
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->m_textTitle.get()->text(), str("STR_TITLE_ADD_WORD"));
        type(add->m_inputField_Alphabet, c.alphabet);
        type(add->m_inputField_Mean, c.mean);
        // Read after the typing and just before the button, so a difference can only come from the
        // add itself.
        const std::string fileBefore = bookFile();
        add->OnClickAddWord();
        game.h.frame();
        if (c.refusal) {
            const std::string text = std::string(c.refusal).starts_with("STR_") ? str(c.refusal) : c.refusal;
            EXPECT_EQ(game.topDialogText(), text);
            EXPECT_EQ(bookFile(), fileBefore);
            game.answerTop(true);
            // Refused: the popup stays with the user's text.
            ASSERT_EQ(game.topPopup(), add->sceneObject());
            EXPECT_EQ(add->m_inputField_Alphabet.get()->text(), c.alphabet);
        } else {
            EXPECT_EQ(game.topDialogText(), str("STR_NOTICE_ADD_WORD"));
            const std::string written = std::string("<alphabet>") + c.alphabet + "</alphabet>";
            // The accepted words all differ, so a match cannot come from an earlier round. None
            // contains a character that XML would escape, so the plain text can be searched for.
            EXPECT_NE(bookFile().find(written), std::string::npos);
            game.answerTop(true);
            // OK closes the popup and the list shows the new word last.
            EXPECT_EQ(game.topPopup(), list->sceneObject());
            ASSERT_EQ(rows(list).size(), before + 1);
            EXPECT_EQ(rows(list).back()->m_textAlphabet.get()->text(), c.alphabet);
        }
        // Clears the popups a round leaves open, the refused add popup among them, so the next
        // round's list is the only one.
        WindowManager::Instance()->PopAll();
        game.h.frame();
    }
}

TEST_F(WordEdit, TheEditPopupChecksTheWordThenChangesTheRowsRecord) {
    for (const Entry& c : entries()) {
        SCOPED_TRACE(std::string("'") + c.alphabet + "' / '" + c.mean + "'");
        // Each round edits its own fresh "orange". It is appended, so it is the last row, and it
        // is removed at the end of the round.
        game.tables->AddWord_Custom(0, 0, "orange", "오렌지");
        GameModelWordList* list = openList(0);
        ContentWord* row = rows(list).back();
        std::shared_ptr<Tbl_Word_Data> record = row->m_wordData;
        GameModelEditWord* edit = openEdit(row);
        ASSERT_NE(edit, nullptr);
        // The popup must hold the row's own record. With a copy, the edit would never reach the
        // table.
        EXPECT_EQ(edit->m_editWordData, record);
        EXPECT_EQ(edit->m_inputField_Alphabet.get()->text(), "orange");
        EXPECT_EQ(edit->m_inputField_Mean.get()->text(), "오렌지");
        type(edit->m_inputField_Alphabet, c.alphabet);
        type(edit->m_inputField_Mean, c.mean);
        edit->OnClickEditWord();
        game.h.frame();
        if (c.refusal) {
            const std::string text = std::string(c.refusal).starts_with("STR_") ? str(c.refusal) : c.refusal;
            EXPECT_EQ(game.topDialogText(), text);
            // The record is shared with the table and the row, so a popup that wrote the fields
            // before finishing its checks would be caught here.
            EXPECT_EQ(record->alphabet, "orange");
            game.answerTop(true);
            EXPECT_EQ(game.topPopup(), edit->sceneObject());
        } else {
            EXPECT_EQ(game.topDialogText(), str("STR_NOTICE_EDIT_WORD"));
            // `record` was taken before the edit, so seeing the new text through it proves a
            // change in place and not a replacement.
            EXPECT_EQ(record->alphabet, c.alphabet);
            EXPECT_EQ(record->mean, c.mean);
            EXPECT_NE(bookFile().find(std::string("<alphabet>") + c.alphabet + "</alphabet>"), std::string::npos);
            game.answerTop(true);
            EXPECT_EQ(game.topPopup(), list->sceneObject());
            // Fetches the rows again instead of using `row`, which may point to a row destroyed by
            // the refresh.
            EXPECT_EQ(rows(list).back()->m_textAlphabet.get()->text(), c.alphabet);
        }
        WindowManager::Instance()->PopAll();
        game.h.frame();
        // Deletes by record and not by text, so the cleanup works whether the round left "orange"
        // or changed it.
        game.tables->DeleteWordRecord_Custom(record);
    }
}

TEST_F(WordEdit, AnEditPopupWithoutARecordChangesNothing) {
    // Pushed directly, without a row's edit button, so no event has delivered a record.
    auto* popup = WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_EDIT_WORD, false);
    ASSERT_NE(popup, nullptr);
    game.h.frame();
    auto* edit = popup->getComponent<GameModelEditWord>();
    EXPECT_EQ(edit->m_textDeleteWord.get()->text(), str("STR_DELETE"));
    type(edit->m_inputField_Alphabet, "pear");
    type(edit->m_inputField_Mean, "배");
    const std::string before = bookFile();
    edit->OnClickEditWord();
    game.h.frame();
    // The edit popup is still on top, so the press opened no dialog at all, neither a refusal nor
    // a success notice.
    EXPECT_EQ(game.topPopup(), popup);
    edit->OnClickDeleteWord();
    game.h.frame();
    // answerTop fails when the top is no dialog, so this line also shows that the delete question
    // appears without a record; Yes then changes nothing.
    game.answerTop(true);
    EXPECT_EQ(bookFile(), before);
    EXPECT_EQ(words(0), "test");
}

TEST_F(WordEdit, AHangulMeaningIsStoredByteForByte) {
    // Precomposed and decomposed syllables, and a line of mixed scripts.
    const std::string meanings[] = {"사과", "\xE1\x84\x89\xE1\x85\xA1\xE1\x84\x80\xE1\x85\xAA", "빨간 apple 🍎"};
    // The list stays open through all the rounds, so each add starts from a list refreshed by the
    // one before.
    GameModelWordList* list = openList(0);
    for (const std::string& mean : meanings) {
        GameModelAddWord* add = openAdd(list);
        ASSERT_NE(add, nullptr);
        type(add->m_inputField_Alphabet, "apple");
        type(add->m_inputField_Mean, mean);
        add->OnClickAddWord();
        game.h.frame();
        game.answerTop(true);
    }
    // A second table object reads the file afresh, so the check is on what was written and not on
    // the records in memory.
    Tbl_Word_Custom reread("word_custom.xml");
    auto section = reread.GetTblWordSection_Custom(0, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->size(), 4u);
    // Index 0 is "test", so the meanings start at 1. The strings are compared as bytes: a store
    // that normalized Hangul would turn the decomposed form into the precomposed one and fail.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ((*section)[i + 1]->mean, meanings[i]) << i;
}

// The two words are spelled alike and differ only in meaning, so a delete that looked up the
// spelling would take the first one.
TEST_F(WordEdit, DeletingTheSecondOfTwoSameWordsKeepsTheFirst) {
    game.tables->AddWord_Custom(0, 0, "apple", "사과");
    game.tables->AddWord_Custom(0, 0, "apple", "능금");
    GameModelWordList* list = openList(0);
    auto before = rows(list);
    ASSERT_EQ(before.size(), 3u);
    // Kept as a shared pointer because the row it came from does not outlive the refresh after the
    // delete.
    std::shared_ptr<Tbl_Word_Data> first = before[1]->m_wordData;
    GameModelEditWord* edit = openEdit(before[2]);
    ASSERT_NE(edit, nullptr);
    edit->OnClickDeleteWord();
    game.h.frame();
    EXPECT_EQ(game.topDialogText(), str("STR_DELETE_WORD"));
    game.answerTop(true);
    EXPECT_EQ(game.topPopup(), list->sceneObject());
    auto section = game.tables->GetTblWordSection_Custom(0, 0);
    ASSERT_EQ(section->size(), 2u);
    EXPECT_EQ(section->back(), first);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"test", "apple"}));
    EXPECT_EQ(rows(list)[1]->m_textMean.get()->text(), "사과");
    // The spelling cannot tell which entry left the file, so the meanings are searched for
    // instead.
    EXPECT_EQ(bookFile().find("능금"), std::string::npos);
    EXPECT_NE(bookFile().find("사과"), std::string::npos);
}

TEST_F(WordEdit, NoKeepsTheWord) {
    game.tables->AddWord_Custom(0, 0, "apple", "사과");
    GameModelWordList* list = openList(0);
    GameModelEditWord* edit = openEdit(rows(list).back());
    edit->OnClickDeleteWord();
    game.h.frame();
    // No closes only the question; the edit popup stays open underneath.
    game.answerTop(false);
    EXPECT_EQ(game.topPopup(), edit->sceneObject());
    EXPECT_EQ(words(0), "test,apple");
}

TEST_F(WordEdit, EditAndDeleteFromTheFinalListChangeTheSectionsThatHoldTheWords) {
    game.tables->AddWord_Custom(0, 0, "apple", "사과");
    game.tables->AddWord_Custom(0, 1, "banana", "바나나");
    game.tables->AddWord_Custom(0, 1, "cherry", "체리");
    game.tables->AddWord_Custom(0, 1, "apple", "사과");
    // The final list shows the sections one after the other: rows 0 and 1 come from section 0,
    // rows 2 to 4 from section 1.
    GameModelWordList* list = openList(8, true);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(shown(list), (std::vector<std::string>{"test", "apple", "banana", "cherry", "apple"}));

    // Edit "banana" (section 1) from the final list.
    GameModelEditWord* edit = openEdit(rows(list)[2]);
    ASSERT_NE(edit, nullptr);
    type(edit->m_inputField_Alphabet, "blueberry");
    type(edit->m_inputField_Mean, "블루베리");
    edit->OnClickEditWord();
    game.h.frame();
    game.answerTop(true);
    // The edited word keeps its place in its section; it is not removed and appended again.
    EXPECT_EQ(words(1), "blueberry,cherry,apple");
    EXPECT_NE(bookFile().find("<alphabet>blueberry</alphabet>"), std::string::npos);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"test", "apple", "blueberry", "cherry", "apple"}));

    // Delete "cherry" and the second "apple" (both in section 1) from the final list.
    struct Case {
        std::size_t row;
        const char* section0;
        const char* section1;
        std::vector<std::string> rowsAfter;
    };
    // Both cases use row 3: once "cherry" is gone, the second "apple" moves up from row 4 to row
    // 3. That "apple" matches section 0's in spelling and meaning, so only a delete by identity
    // leaves "test,apple" there.
    const Case cases[] = {
        {3, "test,apple", "blueberry,apple", {"test", "apple", "blueberry", "apple"}},
        {3, "test,apple", "blueberry", {"test", "apple", "blueberry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section1);
        // The rows are fetched in each round because the previous delete rebuilt the list.
        GameModelEditWord* remove = openEdit(rows(list)[c.row]);
        ASSERT_NE(remove, nullptr);
        remove->OnClickDeleteWord();
        game.h.frame();
        game.answerTop(true);
        EXPECT_EQ(game.topPopup(), list->sceneObject());
        EXPECT_EQ(words(0), c.section0);
        EXPECT_EQ(words(1), c.section1);
        EXPECT_EQ(shown(list), c.rowsAfter);
    }
    Tbl_Word_Custom reread("word_custom.xml");
    // On disk, section 1 keeps only "blueberry", and section 0 keeps "test" and "apple".
    EXPECT_EQ(reread.GetTblWordSection_Custom(0, 1)->size(), 1u);
    EXPECT_EQ(reread.GetTblWordSection_Custom(0, 0)->size(), 2u);
}

// One added "apple" serves all the rounds, since closing a popup must leave the book unchanged.
TEST_F(WordEdit, CloseButtonsLeaveEverythingAsItWas) {
    game.tables->AddWord_Custom(0, 0, "apple", "사과");
    struct Case {
        const char* popup;
        const char* button;
    };
    for (Case c : {Case{"add", "BtnClose"}, Case{"add", "BtnCloseIcon"}, Case{"edit", "BtnClose"},
                   Case{"edit", "BtnCloseIcon"}}) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.button);
        GameModelWordList* list = openList(0);
        engine::SceneObject* popup = nullptr;
        engine::InputField* field = nullptr;
        if (std::string(c.popup) == "add") {
            GameModelAddWord* add = openAdd(list);
            ASSERT_NE(add, nullptr);
            popup = add->sceneObject();
            field = add->m_inputField_Alphabet.get();
        } else {
            GameModelEditWord* edit = openEdit(rows(list).back());
            ASSERT_NE(edit, nullptr);
            popup = edit->sceneObject();
            field = edit->m_inputField_Alphabet.get();
        }
        // Leaves unsaved text in the field, so a close button that also saved would change the
        // file or the rows.
        field->setText("pear");
        const std::string before = bookFile();
        ASSERT_TRUE(game.h.click(popup->find(c.button)));
        game.h.frame();
        EXPECT_EQ(game.topPopup(), list->sceneObject());
        EXPECT_EQ(bookFile(), before);
        EXPECT_EQ(shown(list), (std::vector<std::string>{"test", "apple"}));
        WindowManager::Instance()->PopAll();
        game.h.frame();
    }
}
