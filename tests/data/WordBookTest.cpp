// The word book ("word_custom.xml"): the default content of a first start, adding, editing and
// deleting words and what each writes, removing one record of two same-spelled words, reading
// back after a restart, and damaged files kept aside while the book goes on working.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "data/wordbook/Tbl_Word_Custom.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

const char* const kFile = "word_custom.xml";

// Without a folder argument dataDir stays empty. Only the restart test names one, so that its two
// harnesses share the same files.
HarnessOptions withTables(std::filesystem::path dataDir = {}) {
    HarnessOptions o;
    o.resources = std::string(LEXI_TEST_FIXTURES) + "/data/wordbook";
    o.dataDir = std::move(dataDir);
    return o;
}

// The UI language comes from the device unless one is saved; these tests pin the device to "en".
struct DeviceLanguage {
    DeviceLanguage() { engine::Settings::shared().set("language", "en"); }
    // Clears the shared setting, so "en" does not carry over into the tests that run after this
    // one.
    ~DeviceLanguage() { engine::Settings::shared().set("language", ""); }
};

// The default word takes its meaning from the string tables, so a test that expects the translated
// text creates this before it builds a book.
QVTableManager* makeTables() { return SceneObject::create("QVTableManager")->addComponent<QVTableManager>(); }

// What "Loading" does for the word book: the two managers, then the word load to its end.
QVTableManager* startGame(Harness& h) {
    SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
    QVTableManager* tables = makeTables();
    tables->LoadWordData();
    // LoadWordData does not finish the load by itself; these frames carry it through, and the book
    // is looked at only afterwards.
    h.frame(4);
    return tables;
}

// An absent file gives no value, so it cannot be mistaken for an empty one, which counts as
// damaged.
std::optional<std::string> onDisk(Harness& h, const std::string& name = kFile) {
    if (!h.runtime().dataFolder().exists(name)) return std::nullopt;
    return h.runtime().dataFolder().readFile(name);
}

// The text comes before the name, so that the name can default to the word book. ASSERT_TRUE ends
// only this helper; after a failed write the calling test goes on.
void put(Harness& h, const std::string& text, const std::string& name = kFile) {
    ASSERT_TRUE(h.runtime().dataFolder().writeFileAtomic(name, text));
}

// Lists the files set aside for this name. The part after ".bad-" is not fixed here, so only the
// beginning of the name is compared.
std::vector<std::string> asideFiles(Harness& h, const std::string& name = kFile) {
    std::vector<std::string> out;
    for (const auto& f : h.runtime().dataFolder().list())
        if (f.rfind(name + ".bad-", 0) == 0) out.push_back(f);
    return out;
}

// An error line that begins with `prefix` (the rest carries the reason and where the file went).
bool loggedErrorStartingWith(const Harness& h, const std::string& prefix) {
    for (const auto& line : h.log())
        if (line.level == engine::LogLevel::Error && line.text.rfind(prefix, 0) == 0) return true;
    return false;
}

// Gives the full path in the form the log lines are expected to carry, while the book itself is
// opened by its bare name.
std::string pathOf(Harness& h, const std::string& name = kFile) { return (h.dataDir() / name).string(); }

using Words = std::vector<std::pair<std::string, std::string>>;
using Sections = std::vector<std::pair<int, Words>>;

// The word book in memory, section by section.
Sections inMemory(const std::vector<std::shared_ptr<Tbl_Word_Data_Stage>>& stages) {
    Sections out;
    // No stages gives an empty result; otherwise only the first stage is read, so tests that care
    // about the number of stages check listWordStage themselves.
    if (stages.empty()) return out;
    // Sections and words keep their list order, so a comparison fails on a wrong order as well as
    // on wrong content.
    for (const auto& section : stages.front()->listWordSection) {
        Words words;
        for (const auto& w : *section->listWord) words.emplace_back(w->alphabet, w->mean);
        out.emplace_back(section->nSectionIndex, words);
    }
    return out;
}

// The file's sections, read here with pugixml alone, as another reader of the file would.
Sections fileSections(Harness& h) {
    Sections out;
    auto bytes = onDisk(h);
    if (!bytes) return out;
    pugi::xml_document doc;
    // A non-fatal check, because ASSERT_TRUE cannot be used in a function that returns a value. A
    // file that does not parse fails the test and the reading goes on with what pugixml kept.
    EXPECT_TRUE(doc.load_string(bytes->c_str()));
    EXPECT_STREQ(doc.document_element().name(), "wordcustom");
    for (pugi::xml_node s : doc.document_element().children("section")) {
        Words words;
        for (pugi::xml_node w : s.children("string"))
            words.emplace_back(w.child("alphabet").text().get(), w.child("mean").text().get());
        out.emplace_back(s.attribute("index").as_int(), words);
    }
    return out;
}

// Passing an empty string gives a well-formed book without sections, which is not the same case as
// an empty file.
std::string bookFile(const std::string& sections) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wordcustom>" + sections + "</wordcustom>\n";
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Neither argument is escaped. The deeply nested case uses this to place elements inside the
// spelling; text with markup characters has to go in through the book's own methods instead.
std::string word(const std::string& alphabet, const std::string& mean) {
    return "<string><alphabet>" + alphabet + "</alphabet><mean>" + mean + "</mean></string>";
}

// The exact bytes expected when the book writes its default content with the English meaning, from
// the byte order mark to the last line break.
const std::string kDefaultFile =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<wordcustom>\n"
    "  <section index=\"0\">\n"
    "    <string>\n"
    "      <alphabet>test</alphabet>\n"
    "      <mean>a test word</mean>\n"
    "    </string>\n"
    "  </section>\n"
    "</wordcustom>\n";

}  // namespace

TEST(WordBook, AFirstStartHoldsTheTestWordInTheUiLanguageAndWritesIt) {
    struct Case {
        const char* savedLanguage;  // nullptr: none saved
        const char* mean;
    };
    // With nothing saved the device's "en" decides; a saved "ko" wins over it.
    for (Case c : {Case{nullptr, "a test word"}, Case{"ko", "시험"}}) {
        SCOPED_TRACE(c.savedLanguage ? c.savedLanguage : "none");
        Harness h(withTables());
        DeviceLanguage device;
        // The choice is saved before makeTables, so it is already there when the string tables are
        // created.
        if (c.savedLanguage) h.runtime().prefs().setString("language_code", c.savedLanguage);
        makeTables();
        // Building the book is all it takes: the constructor finds no file, makes the default
        // section and writes it. The file check below follows without any save in between.
        Tbl_Word_Custom book(kFile);
        EXPECT_EQ(book.m_path, kFile);
        EXPECT_TRUE(h.logged("file not exist : " + pathOf(h)));
        ASSERT_EQ(book.listWordStage.size(), 1u);
        EXPECT_EQ(book.listWordStage[0]->nStageIndex, 0);
        EXPECT_EQ(inMemory(book.listWordStage), (Sections{{0, {{"test", c.mean}}}}));
        EXPECT_EQ(fileSections(h), inMemory(book.listWordStage));
        // kDefaultFile carries the English meaning, so its bytes can only be compared in the case
        // without a saved language.
        if (!c.savedLanguage) {
            EXPECT_EQ(onDisk(h), kDefaultFile);
        }
    }
}

TEST(WordBook, AFileWithoutSectionsGetsTheDefaultSectionWritten) {
    Harness h(withTables());
    DeviceLanguage device;
    makeTables();
    // This file parses and has the right root, it merely lacks sections. It is therefore filled
    // with the default section and not set aside, as the last check confirms.
    put(h, bookFile(""));
    Tbl_Word_Custom book(kFile);
    EXPECT_EQ(inMemory(book.listWordStage), (Sections{{0, {{"test", "a test word"}}}}));
    EXPECT_EQ(onDisk(h), kDefaultFile);
    EXPECT_TRUE(asideFiles(h).empty());
}

TEST(WordBook, WordsGoToTheOnlyStageAndANewSectionGoesLast) {
    Harness h(withTables());
    put(h, bookFile("<section index=\"0\">" + word("a", "A") + "</section><section index=\"2\">" + word("b", "B") +
                    "</section>"));
    Tbl_Word_Custom book(kFile);

    // There is no stage 3. The word still lands in section 2, because the book has a single stage
    // and the stage argument does not select another.
    book.AddWord(3, 2, "c", "C");
    const Sections afterFirst{{0, {{"a", "A"}}}, {2, {{"b", "B"}, {"c", "C"}}}};
    EXPECT_EQ(inMemory(book.listWordStage), afterFirst);
    EXPECT_EQ(fileSections(h), afterFirst);

    // Section 1 does not exist, so it is created and appended. The order becomes 0, 2, 1 in memory
    // and in the file; the book does not sort its sections, unlike the section records.
    book.AddWord(0, 1, "d", "D");
    const Sections afterSecond{{0, {{"a", "A"}}}, {2, {{"b", "B"}, {"c", "C"}}}, {1, {{"d", "D"}}}};
    EXPECT_EQ(inMemory(book.listWordStage), afterSecond);
    EXPECT_EQ(fileSections(h), afterSecond);
    EXPECT_EQ(book.listWordStage.size(), 1u);
}

TEST(WordBook, DeleteTakesTheFirstWordOfThatSpellingAndWritesAsItSays) {
    struct Case {
        const char* name;
        int section;
        const char* alphabet;
        const char* mean;
        Words sectionZeroAfter;
        bool written;
    };
    const Words both{{"bank", "river"}, {"bank", "money"}, {"cat", "고양이"}};
    // The meaning passed in does not choose the record: asked for "bank" with "money", the call
    // removes "bank" with "river", the first of that spelling. An unknown spelling removes nothing
    // but still writes the file, while an unknown section writes nothing.
    const std::vector<Case> cases = {
        {"first of two same-spelled", 0, "bank", "money", {{"bank", "money"}, {"cat", "고양이"}}, true},
        {"no such spelling", 0, "Bank", "river", both, true},
        {"no such section", 7, "bank", "river", both, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(withTables());
        put(h, bookFile("<section index=\"0\">" + word("bank", "river") + word("bank", "money") +
                        word("cat", "고양이") + "</section>"));
        Tbl_Word_Custom book(kFile);
        // Gone before the call, so any write shows as the file coming back.
        ASSERT_TRUE(h.runtime().dataFolder().remove(kFile));
        book.DeleteWord(0, c.section, c.alphabet, c.mean);
        EXPECT_EQ(inMemory(book.listWordStage), (Sections{{0, c.sectionZeroAfter}}));
        // The file was removed after the book had read it, so its presence now shows exactly
        // whether DeleteWord wrote.
        EXPECT_EQ(onDisk(h).has_value(), c.written);
        if (c.written) {
            EXPECT_EQ(fileSections(h), inMemory(book.listWordStage));
        }
    }
}

TEST(WordBook, RemovingOneRecordLeavesItsSameSpelledTwin) {
    Harness h(withTables());
    put(h, bookFile("<section index=\"0\">" + word("bank", "river") + word("bank", "money") + "</section>" +
                    "<section index=\"1\">" + word("bank", "bench") + "</section>"));
    Tbl_Word_Custom book(kFile);
    auto sectionZero = book.GetTblWordSection_Custom(0, 0);
    auto sectionOne = book.GetTblWordSection_Custom(0, 1);
    ASSERT_TRUE(sectionZero && sectionOne);
    // The pointers identify the records. By spelling alone river, money and bench could not be
    // told apart.
    const auto river = sectionZero->at(0);
    const auto money = sectionZero->at(1);
    const auto bench = sectionOne->at(0);

    // The second of the twins is removed here; DeleteWord would have taken river, since it goes by
    // spelling.
    EXPECT_TRUE(book.DeleteWordRecord(money));
    ASSERT_EQ(sectionZero->size(), 1u);
    EXPECT_EQ(sectionZero->at(0), river);
    EXPECT_EQ(fileSections(h), (Sections{{0, {{"bank", "river"}}}, {1, {{"bank", "bench"}}}}));

    // From whichever section holds it.
    EXPECT_TRUE(book.DeleteWordRecord(bench));
    // A section that loses its last word stays in the book and in the file as an empty one.
    EXPECT_TRUE(sectionOne->empty());
    EXPECT_EQ(sectionZero->at(0), river);
    EXPECT_EQ(fileSections(h), (Sections{{0, {{"bank", "river"}}}, {1, {}}}));

    // An equal copy is not the record, and a record already removed is not there any more.
    ASSERT_TRUE(h.runtime().dataFolder().remove(kFile));
    // The copy has the same texts as river but is another object, so it matches no record. The
    // removed record and null are refused in the same way, and none of the three calls writes the
    // file.
    EXPECT_FALSE(book.DeleteWordRecord(std::make_shared<Tbl_Word_Data>(*river)));
    EXPECT_FALSE(book.DeleteWordRecord(money));
    EXPECT_FALSE(book.DeleteWordRecord(nullptr));
    EXPECT_EQ(sectionZero->size(), 1u);
    EXPECT_FALSE(onDisk(h));
}

TEST(WordBook, LookupsHandOutTheBooksOwnListsAndNewStageLists) {
    Harness h(withTables());
    put(h, bookFile("<section index=\"0\">" + word("a", "A") + "</section><section index=\"1\">" + word("b", "B") +
                    word("c", "C") + "</section>"));
    Tbl_Word_Custom book(kFile);
    // Both lookups give the same list object, not equal copies, so a change made through one is
    // seen through the other.
    EXPECT_EQ(book.GetTblWordSection_Custom(0, 1), book.GetTblWordDataSection_Custom(0, 1)->listWord);
    EXPECT_EQ(book.GetTblWordDataStage_Custom(0), book.listWordStage[0]);
    EXPECT_FALSE(book.GetTblWordDataStage_Custom(1));
    EXPECT_FALSE(book.GetTblWordSection_Custom(0, 2));
    EXPECT_FALSE(book.GetTblWordSection_Custom(1, 0));

    auto all = book.GetTblWordStage_Custom(0);
    // One word from section 0 and two from section 1, joined in section order. Position 1 is
    // therefore the first word of section 1, and it is the same record, so editing it would change
    // the book.
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ(all->at(1), book.GetTblWordSection_Custom(0, 1)->at(0));
    // A new list: changing it leaves the sections alone.
    all->clear();
    EXPECT_EQ(book.GetTblWordSection_Custom(0, 1)->size(), 2u);
    // An unknown stage gives an empty list here and never null, whereas GetTblWordDataStage_Custom
    // and GetTblWordSection_Custom answer with null.
    EXPECT_TRUE(book.GetTblWordStage_Custom(4)->empty());
}

TEST(WordBook, AddsEditsAndRemovalsReadBackAfterARestart) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lexidash-wordbook-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Holds characters with a meaning in XML and a double space, so it only comes back whole if
    // the writer escapes and the reader keeps spacing.
    const std::string odd = "<&\"'> and  two spaces";
    const Sections expected{{0, {{"test", "changed in place"}, {"apple", "사과"}}}, {1, {{odd, "a & b < c"}}}};
    {
        Harness h(withTables(dir));
        DeviceLanguage device;
        QVTableManager* tables = startGame(h);
        tables->AddWord_Custom(0, 0, "apple", "사과");
        // Section 0 starts with the default "test", so this second "apple" lands at position 2,
        // behind the one that is to stay.
        tables->AddWord_Custom(0, 0, "apple", "a second apple");
        tables->AddWord_Custom(0, 1, odd, "a & b < c");
        // The edit popup changes the record it was given, then asks for a save.
        auto stage = tables->GetTblWordDataStage_Custom();
        ASSERT_TRUE(stage);
        // This changes the shared record in memory only; the new meaning reaches the file through
        // the save that follows.
        stage->listWordSection[0]->listWord->at(0)->mean = "changed in place";
        tables->Save_CustomWord();
        // Removal by record takes the second "apple" and leaves the first, which has the same
        // spelling.
        EXPECT_TRUE(tables->DeleteWordRecord_Custom(stage->listWordSection[0]->listWord->at(2)));
        EXPECT_EQ(inMemory({stage}), expected);
    }
    {
        Harness h(withTables(dir));
        DeviceLanguage device;
        QVTableManager* tables = startGame(h);
        // The file from the first run is found, so the default content is not made again over the
        // edited word.
        EXPECT_FALSE(h.logged("file not exist : " + pathOf(h)));
        auto stage = tables->GetTblWordDataStage_Custom();
        ASSERT_TRUE(stage);
        EXPECT_EQ(inMemory({stage}), expected);
    }
    std::filesystem::remove_all(dir);
}

TEST(WordBook, ADamagedFileIsKeptAsideAndTheBookGoesOn) {
    struct Case {
        const char* name;
        std::string text;
    };
    // An empty file counts as damaged and not as a first start. The last text nests 200,000
    // elements inside a spelling; a reader that calls itself once per level could run out of stack
    // on it, so it has to be turned away like the others.
    const std::vector<Case> cases = {
        {"does not parse", "<wordcustom><section index=\"0\">" + word("a", "A")},
        {"empty", ""},
        {"section index not decimal", bookFile("<section index=\"zero\">" + word("a", "A") + "</section>")},
        {"section without index", bookFile("<section>" + word("a", "A") + "</section>")},
        {"word without a meaning", bookFile("<section index=\"0\"><string><alphabet>a</alphabet></string></section>")},
        {"text among the sections", bookFile("stray<section index=\"0\">" + word("a", "A") + "</section>")},
        {"text among the words", bookFile("<section index=\"0\">stray" + word("a", "A") + "</section>")},
        {"a word nested 200,000 deep",
         bookFile("<section index=\"0\">" + word(repeat("<a>", 200000) + "x" + repeat("</a>", 200000), "A") +
                  "</section>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(withTables());
        DeviceLanguage device;
        put(h, c.text);
        QVTableManager* tables = startGame(h);
        EXPECT_TRUE(loggedErrorStartingWith(h, pathOf(h) + " load error : "));
        auto aside = asideFiles(h);
        ASSERT_EQ(aside.size(), 1u);
        // The file set aside keeps its bytes unchanged, so what the user had written can still be
        // recovered by hand.
        EXPECT_EQ(h.runtime().dataFolder().readFile(aside[0]), c.text);
        // After the damage the book starts over with its default content and writes it under the
        // original name.
        EXPECT_EQ(onDisk(h), kDefaultFile);
        // The rest still works: words are added and written, the old file stays as it was.
        tables->AddWord_Custom(0, 0, "apple", "사과");
        EXPECT_EQ(fileSections(h), (Sections{{0, {{"test", "a test word"}, {"apple", "사과"}}}}));
        EXPECT_EQ(h.runtime().dataFolder().readFile(aside[0]), c.text);
        // The section records were generated too, so the rest of the loading went on after the
        // damaged book.
        EXPECT_TRUE(CustomSectionManager::Instance()->GetSectionData(0, 0));
    }
}

TEST(WordBook, EveryTextComesBackByteForByteAfterASave) {
    // These are texts that XML handling easily changes: a parser turns a plain carriage return
    // into a line feed, and text made only of white space is often dropped. The empty string
    // checks that an empty element is still a word.
    const std::vector<std::string> texts = {" ",    "\t",      "a\r\nb", "a\rb",    "a\nb",       "  lead",
                                            "trail  ", " both ", "\r\n",   "\n",      "사과 나무", ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Harness h;
        {
            Tbl_Word_Custom book(kFile);
            // The added "|" gives the meaning a visible last character, so white space is tested
            // inside a longer text here and as the entire text in the spelling and in section 1.
            book.AddWord(0, 0, text, text + "|");
            book.AddWord(0, 1, "word", text);
        }
        // A second book built on the same file, after the first is gone, so the texts come from
        // the disk and not from memory.
        Tbl_Word_Custom back(kFile);
        // This test loads no string tables, so the default word's meaning is the message for an
        // unregistered string instead of "a test word".
        EXPECT_EQ(inMemory(back.listWordStage),
                  (Sections{{0, {{"test", "STR_TEST not regist string!"}, {text, text + "|"}}}, {1, {{"word", text}}}}));
    }
}

TEST(WordBook, AnEmptySectionWrittenByHandStillReads) {
    Harness h;
    // The line breaks and spaces between the elements are layout and not stray text, so the file
    // is accepted. Section 0 exists, if without words, and so no default section is put in its
    // place.
    put(h, bookFile("\n  <section index=\"0\">\n  </section>\n  <section index=\"1\">" + word("a", "A") + "</section>\n"));
    Tbl_Word_Custom book(kFile);
    EXPECT_EQ(inMemory(book.listWordStage), (Sections{{0, {}}, {1, {{"a", "A"}}}}));
    EXPECT_TRUE(asideFiles(h).empty());
}
