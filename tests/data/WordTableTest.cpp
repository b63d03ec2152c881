// Course word tables: reading (the untranslated-word rule, damaged tables), lookups by index,
// the challenge's words, and the word load's frame steps with the progress records it makes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/courses/SelectLevelManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "data/words/Tbl_Word.h"
#include "data/words/WordTableRead.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"

using engine::SceneObject;
using namespace std::string_literals;
using engine::testing::Harness;

namespace {

// The words and section numbers expected throughout the tests (go, OK and buy in stage 0, section
// 0, for instance) are the contents of the tables in this folder, so editing a fixture there means
// revisiting the expectations here.
engine::testing::HarnessOptions withWords() {
    engine::testing::HarnessOptions o;
    o.resources = std::string(LEXI_TEST_FIXTURES) + "/data/words";
    return o;
}

// The device language for one test.
struct DeviceLanguage {
    // The language lives in the shared settings, which outlast a single test, so the destructor
    // puts the empty string back. Give the object a name and declare it before the word load: an
    // unnamed temporary would be destroyed at the end of its own statement, and the load would no
    // longer see the code.
    explicit DeviceLanguage(const char* code) { engine::Settings::shared().set("language", code); }
    ~DeviceLanguage() { engine::Settings::shared().set("language", ""); }
};

// The managers in the order the loading scene holds them.
QVTableManager* makeManagers(LevelType course = LevelType::Basic) {
    // The course is set before any load starts, because it decides which word table and which
    // progress file the load uses. Nothing is read for the caller here; LoadWordData is a separate
    // call, which lets a test look at the state before it.
    SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>()->SetLevelType(course);
    SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
    SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
    return SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
}

// Runs a whole word load.
QVTableManager* loadWords(Harness& h, LevelType course = LevelType::Basic) {
    QVTableManager* tables = makeManagers(course);
    tables->LoadWordData();
    // The first step runs inside LoadWordData and the other two take a frame each, so two frames
    // would finish the load; the third is slack.
    h.frame(3);
    return tables;
}

// Copies the words' spellings in list order, so a comparison checks the order as well as the
// content and a failure prints readable text instead of pointers.
std::vector<std::string> spellings(const Tbl_Word_Data_List& words) {
    std::vector<std::string> out;
    for (const auto& w : words) out.push_back(w->alphabet);
    return out;
}

// Gives the section indexes in the order the records are stored, without sorting. A stage that has
// no record gives an empty list, which then fails the comparison instead of crashing. Call it
// after the load's second step, since m_stageSection is null until then and is used here
// unchecked.
std::vector<int> progressSections(int stage) {
    std::vector<int> out;
    auto s = StageSectionManager::Instance()->m_stageSection->GetStage(stage);
    if (s)
        for (const auto& section : s->listSection) out.push_back(section->nSectionIndex);
    return out;
}

}  // namespace

TEST(WordLoad, RunsOneStepPerFrameAndFlagsTheGeneratedRecords) {
    Harness h(withWords());
    DeviceLanguage device("en");
    QVTableManager* tables = makeManagers();
    StageSectionManager* progress = StageSectionManager::Instance();
    EXPECT_FALSE(tables->isGenerateStageSectionInfo());

    tables->LoadWordData();
    // Step 1 ran inside the call: the course table, nothing else.
    ASSERT_NE(tables->GetWordData(0, 0, 0), nullptr);
    EXPECT_EQ(tables->GetWordData(0, 0, 0)->alphabet, "go");
    // A null here shows that the second step has not begun: the progress object is created in a
    // later frame, not by the call itself.
    EXPECT_EQ(progress->m_stageSection, nullptr);
    EXPECT_FALSE(tables->isGenerateStageSectionInfo());

    h.frame();  // step 2: the progress files, still without records
    ASSERT_NE(progress->m_stageSection, nullptr);
    EXPECT_EQ(progress->GetStageCount(), 0);
    EXPECT_EQ(tables->GetTblWordDataStage_Custom(), nullptr);
    EXPECT_FALSE(tables->isGenerateStageSectionInfo());
    // Reading the progress creates the object in memory but writes nothing; the file first appears
    // with the third step, once there are records to hold.
    EXPECT_FALSE(h.runtime().dataFolder().exists("StageSectionInfo.xml"));

    h.frame();  // step 3: the word book and the records
    EXPECT_TRUE(tables->isGenerateStageSectionInfo());
    EXPECT_NE(tables->GetTblWordDataStage_Custom(), nullptr);
    EXPECT_EQ(progress->GetStageCount(), 3);
    // The count and the highest index are separate values: stages 0, 1 and 2 give a count of 3 and
    // a maximum of 2. In the table with a single stage index 7 they are 1 and 7.
    EXPECT_EQ(progress->maxStageIndex(), 2);
    EXPECT_TRUE(h.runtime().dataFolder().exists("StageSectionInfo.xml"));

    // Every later load lowers the flag in its first step, so "Loading" waits for the new records.
    tables->LoadWordData();
    EXPECT_FALSE(tables->isGenerateStageSectionInfo());
    h.frame(2);
    EXPECT_TRUE(tables->isGenerateStageSectionInfo());
}

TEST(WordLoad, AStartedLoadReplacesOneStillRunning) {
    Harness h(withWords());
    DeviceLanguage device("en");
    QVTableManager* tables = makeManagers();
    tables->LoadWordData();
    h.frame();  // the first load has read the progress and generates next
    tables->LoadWordData();
    // The second load needs two frames after its call. The extra one leaves room for a step of the
    // first load to show itself if it were still running.
    h.frame(3);
    EXPECT_TRUE(tables->isGenerateStageSectionInfo());
    // Had the first load generated and the second then reloaded the progress, the highest
    // stage would be back at 0.
    EXPECT_EQ(StageSectionManager::Instance()->maxStageIndex(), 2);
    // Two started loads still leave one record for each of the table's three stages; their records
    // do not add up.
    EXPECT_EQ(StageSectionManager::Instance()->GetStageCount(), 3);
}

// The expected final index fits the number of word sections in the stage, not the highest index
// plus one. Stage 0 has five sections and gets 5; stage 1 has two, numbered 1 and 3, and gets 2
// where the other rule would give 4; stage 2 has two, numbered 0 and 2, so 2 is already there and
// no second entry is made.
TEST(WordLoad, EachStageGetsAFinalSectionAfterItsWordSections) {
    Harness h(withWords());
    DeviceLanguage device("en");
    loadWords(h);
    struct Case {
        int stage;
        std::vector<int> sections;  // progress entries in list order
    };
    // 0..4 gives the final section 5; 1 and 3 give 2; 0 and 2 already hold their final index.
    for (const Case& c : {Case{0, {0, 1, 2, 3, 4, 5}}, Case{1, {1, 3, 2}}, Case{2, {0, 2}}}) {
        SCOPED_TRACE(c.stage);
        // Order counts in this comparison: stage 1 must read 1, 3, 2, with the final section
        // appended last even though its number is lower than 3.
        EXPECT_EQ(progressSections(c.stage), c.sections);
        for (int section : c.sections) {
            // The lookup goes by section index, not by place in the list: section 3 of stage 1 is
            // found although that list has three entries, at places 0 to 2.
            auto data = StageSectionManager::Instance()->GetSectionData(c.stage, section);
            ASSERT_NE(data, nullptr);
            // A new record is locked, not passed and without a score. That holds for the very
            // first section of the first stage too, so unlocking it is not part of the generation.
            EXPECT_TRUE(data->isLock);
            EXPECT_FALSE(data->isPass);
            EXPECT_EQ(data->fBestDistance, 0.0f);
            EXPECT_EQ(data->nStarCount, 0);
        }
    }
}

TEST(WordTable, StoredPositionsAndTheirEnds) {
    Harness h(withWords());
    DeviceLanguage device("en");
    QVTableManager* tables = loadWords(h);
    struct Case {
        int stage, section, word;
        const char* alphabet;  // nullptr: none
    };
    // Stage and section are matched by their index, while the word is a position counted from 0.
    // So section 3 of stage 1 is found though that stage has two word sections, and word 3 of a
    // three-word section is one past the end. Section 5 of stage 0 has a progress record as the
    // final section but no words in the table, hence null.
    for (Case c : {Case{0, 0, 0, "go"}, Case{0, 0, 2, "buy"}, Case{0, 0, 3, nullptr}, Case{0, 0, -1, nullptr},
                   Case{0, 4, 0, "lend"}, Case{0, 5, 0, nullptr}, Case{1, 3, 0, "snow"}, Case{9, 0, 0, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.stage << "/" << c.section << "/" << c.word);
        auto word = tables->GetWordData(c.stage, c.section, c.word);
        if (c.alphabet) {
            ASSERT_NE(word, nullptr);
            EXPECT_EQ(word->alphabet, c.alphabet);
        } else {
            EXPECT_EQ(word, nullptr);
        }
    }
    // A section's list is the table's own; a stage's words come in a new list.
    EXPECT_EQ(tables->GetTblWordSection(0, 0), tables->GetTblWordDataSection(0, 0)->listWord);
    // Stage 1 starts at section 1, so section 0 is missing and gives null. A missing stage asked
    // for all its words gives an empty list instead, so callers need a different check for each of
    // the two lookups.
    EXPECT_EQ(tables->GetTblWordSection(1, 0), nullptr);
    EXPECT_EQ(spellings(tables->GetTblWordStage(1)), (std::vector<std::string>{"rain", "snow"}));
    EXPECT_TRUE(tables->GetTblWordStage(5).empty());
    EXPECT_EQ(tables->GetTblWordDataStage_All().size(), 3u);
}

TEST(WordTable, TwoStagesWithOneIndex) {
    Harness h(withWords());
    DeviceLanguage device("en");
    QVTableManager* tables = loadWords(h, LevelType::Kids);
    auto first = tables->GetTblWordDataStage(7);
    ASSERT_NE(first, nullptr);
    // Looking up the stage object itself stops at the first match, but collecting the stage's
    // words, as the next check shows, takes in both stages with that index.
    EXPECT_EQ(first, tables->GetTblWordDataStage_All().front());
    EXPECT_EQ(spellings(tables->GetTblWordStage(7)), (std::vector<std::string>{"cat", "dog", "sun"}));
    // Position lookups go on into the second stage: section 1 is only there.
    ASSERT_NE(tables->GetWordData(7, 1, 0), nullptr);
    EXPECT_EQ(tables->GetWordData(7, 1, 0)->alphabet, "sun");
    EXPECT_EQ(tables->GetWordData(7, 0, 0)->alphabet, "cat");
    // Records: one stage 7; the first stage's final section 1 is a word section of the second;
    // the second's final section 2 comes last.
    EXPECT_EQ(StageSectionManager::Instance()->GetStageCount(), 1);
    EXPECT_EQ(progressSections(7), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(StageSectionManager::Instance()->maxStageIndex(), 7);
}

TEST(WordTable, UntranslatedWordsAreLeftOutOnlyWhileAnotherLanguageIsSaved) {
    struct Case {
        const char* saved;   // nullptr: nothing saved
        const char* device;
        const char* firstMean;  // tells which table was read
        bool keepsOK;
        const char* code;
    };
    // The first and third cases read the same Korean table, yet OK is left out only in the first.
    // The filter therefore depends on the saved code, not on the table that was read. A saved code
    // also takes precedence over the device language, and with nothing saved the manager's code is
    // "non" whatever the device says.
    for (Case c : {Case{"ko", "en", "가다", false, "ko"}, Case{"en", "ko", "to move away", true, "en"},
                   Case{nullptr, "ko", "가다", true, "non"}, Case{nullptr, "en", "to move away", true, "non"},
                   // No tables for French: the English ones, and nothing saved.
                   Case{nullptr, "fr", "to move away", true, "non"}}) {
        SCOPED_TRACE(testing::Message() << (c.saved ? c.saved : "(none)") << " on " << c.device);
        Harness h(withWords());
        DeviceLanguage device(c.device);
        // The preference has to be in place before the managers are made and the load runs. A null
        // case leaves the key unset, which is a different state from storing some code.
        if (c.saved) h.runtime().prefs().setString("language_code", c.saved);
        QVTableManager* tables = loadWords(h);
        EXPECT_EQ(tables->m_strTwoLetterLanguageCode, c.code);
        auto section = tables->GetTblWordSection(0, 0);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->front()->mean, c.firstMean);
        EXPECT_EQ(spellings(*section), c.keepsOK ? (std::vector<std::string>{"go", "OK", "buy"})
                                                 : (std::vector<std::string>{"go", "buy"}));
    }
}

TEST(WordTable, ADamagedOrMissingTableIsEmptyAndTheLoadStillCompletes) {
    struct Case {
        LevelType course;
        const char* device;
        const char* logged;
    };
    // The second entry gives just the start of the message, so any reason after it is accepted.
    // The last one shows that a missing Korean table is not replaced by the English one: the load
    // logs the missing file and goes on with an empty table.
    for (Case c : {Case{LevelType::Toeic_700, "en", "Table/WordTable_Toeic_700_en load error : a word without \"mean\""},
                   Case{LevelType::Toeic_800, "en", "Table/WordTable_Toeic_800_en load error : "},
                   Case{LevelType::Toeic_900, "en", "Table/WordTable_Toeic_900_en load error : <stage> without a decimal \"index\""},
                   Case{LevelType::Kids, "ko", "Table/WordTable_Kids_ko load error : text \"stray text\""},
                   Case{LevelType::Toeic_800, "ko", "resource file not exist : Table/WordTable_Toeic_800_ko"}}) {
        SCOPED_TRACE(c.logged);
        Harness h(withWords());
        DeviceLanguage device(c.device);
        QVTableManager* tables = loadWords(h, c.course);
        bool found = false;
        // The expected text may stand anywhere in a log line, so extra text around it does not
        // matter.
        for (const auto& line : h.logTexts()) found = found || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found);
        EXPECT_TRUE(tables->GetTblWordDataStage_All().empty());
        EXPECT_EQ(tables->GetWordData(0, 0, 0), nullptr);
        // The flag must rise even with no words at all, because whatever waits for the records
        // would otherwise wait forever.
        EXPECT_TRUE(tables->isGenerateStageSectionInfo());
        // The course's progress file is written, holding its root only.
        std::string file = SelectLevelManager::Instance()->GetStageSectionInfoTableNameByLevel();
        auto bytes = h.runtime().dataFolder().readFile(file);
        ASSERT_TRUE(bytes);
        // The self-closed root proves that no stage was written under it, and the file's text is
        // printed if the check fails.
        EXPECT_NE(bytes->find("<stagesection />"), std::string::npos) << *bytes;
    }
}

// A resource folder holding one word table, written by the test and removed afterwards.
struct OneTableFolder {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Within one process the path is the same for every instance, so two of them must not be alive
    // together.
    explicit OneTableFolder(const std::string& xml)
        : root(std::filesystem::temp_directory_path() / ("lexidash-word-table-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root / "Table");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything opens the file. Binary mode keeps the bytes exactly as given.
        std::ofstream(root / "Table" / "WordTable_en.xml", std::ios::binary) << xml;
    }
    ~OneTableFolder() {
        std::error_code ec;
        // The overload taking an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

// Wraps the inner text in depth elements of the same name: a depth of 2 with tag i and text x
// gives two opening i tags, x, and two closing ones. With depth 0 the text comes back bare.
std::string nested(const std::string& tag, int depth, const std::string& inner) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += "<" + tag + ">";
    out += inner;
    for (int i = 0; i < depth; ++i) out += "</" + tag + ">";
    return out;
}

TEST(WordTable, TextIsGatheredInOrderAndDeepMarkupIsDamage) {
    struct Case {
        const char* name;
        std::string mean;   // inside <mean>
        std::string extra;  // beside the word's fields
        const char* read;   // the meaning read; nullptr: the table is malformed
    };
    // In the mixed case the pieces join in document order: a, then b and c from inside the b
    // element, d from the CDATA section, and e; the empty c element adds nothing. The depth bound
    // counts elements inside the field, not the field itself, so 64 pass and 65 fail. It applies
    // to a field's own content, which is why 50,000 levels beside the fields still read.
    const Case cases[] = {
        {"mixed text", "a<b>b<c/>c</b><![CDATA[d]]>e", "", "abcde"},
        {"at the bound", nested("i", 64, "x"), "", "x"},
        {"past the bound", nested("i", 65, "x"), "", nullptr},
        {"50,000 deep", nested("i", 50000, "x"), "", nullptr},
        // Markup outside the fields is never walked.
        {"deep beside the fields", "m", nested("x", 50000, ""), "m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is declared before the harness that reads from it, so it is destroyed after
        // the harness, and its files exist for as long as the harness does.
        OneTableFolder folder("<wordtable><stage index=\"0\"><section index=\"0\"><word><alphabet>w</alphabet><mean>" +
                              c.mean + "</mean>" + c.extra + "</word></section></stage></wordtable>");
        engine::testing::HarnessOptions o;
        o.resources = folder.root;
        Harness h(o);
        // The table is built directly, without managers or a frame loop. Its name carries no
        // extension, though the file written above ends in .xml.
        Tbl_Word table("Table/WordTable_en", "en");
        if (c.read) {
            auto word = table.GetWordData(0, 0, 0);
            ASSERT_NE(word, nullptr);
            EXPECT_EQ(word->mean, c.read);
        } else {
            // One field that is nested too deep costs the whole table, not just its word.
            EXPECT_TRUE(table.GetTblWordDataStage_All().empty());
            bool logged = false;
            for (const auto& line : h.logTexts())
                logged = logged || line.find("Table/WordTable_en load error : <mean> nested more than 64 deep") != std::string::npos;
            EXPECT_TRUE(logged);
        }
    }
}

// What the reader makes of each form a field or a table may take.
TEST(WordTableReader, ReadsEachFormOfTextAsXmlAndRefusesDamage) {
    struct Case {
        const char* name;
        std::string xml;
        const char* mean;  // the first word's meaning; nullptr: damaged
    };
    // Puts the word into stage 0, section 1. The frame itself is part of the test: it has an XML
    // declaration, single quotes around one index, and line ends and blanks between elements that
    // must not be taken for stray text.
    auto table = [](const std::string& word) {
        return "<?xml version=\"1.0\"?>\n<wordtable>\n <stage index=\"0\">\n  <section index='1'>\n   " + word +
               "\n  </section>\n </stage>\n</wordtable>\n";
    };
    // Where a field occurs twice the first one counts, even when it is empty, so "second" is never
    // read. Cutting at 90 characters ends the text inside the opening alphabet tag. The NUL case
    // needs the s suffix: a plain literal would stop at the NUL when converted to a string, and
    // the case would test a cut-off word instead.
    const Case cases[] = {
        {"plain", table("<word><alphabet>a</alphabet><mean> two  words </mean></word>"), " two  words "},
        {"named escapes", table("<word><alphabet>a</alphabet><mean>&lt;&amp;&gt;&quot;&apos;</mean></word>"), "<&>\"'"},
        {"blanks only are no text", table("<word><alphabet>a</alphabet><mean> \n\t</mean></word>"), ""},
        {"an empty field", table("<word x = \"1\" ><alphabet>a</alphabet><mean/><mean>second</mean></word>"), ""},
        {"other fields skipped", table("<word><note>n</note><alphabet>a</alphabet><alphabet>b</alphabet><mean>m</mean></word>"),
         "m"},
        {"a line end in text", table("<word><alphabet>a</alphabet><mean>x\r\ny</mean></word>"), "x\ny"},
        {"a numeric reference", table("<word><alphabet>a</alphabet><mean>&#65;</mean></word>"), "A"},
        {"an unknown reference", table("<word><alphabet>a</alphabet><mean>&nbsp;</mean></word>"), "&nbsp;"},
        {"a comment", table("<!-- c --><word><alphabet>a</alphabet><mean>m</mean></word>"), "m"},
        {"markup in a field", table("<word><alphabet>a</alphabet><mean>m<b>n</b></mean></word>"), "mn"},
        {"CDATA", table("<word><alphabet>a</alphabet><mean><![CDATA[m]]></mean></word>"), "m"},
        {"text beside the fields", table("<word>t<alphabet>a</alphabet><mean>m</mean></word>"), "m"},
        {"a tab in an index", "<wordtable><stage index=\"0\"><section index=\"\t1\"><word><alphabet>a</alphabet><mean>m</mean>"
                                  "</word></section></stage></wordtable>",
         nullptr},
        {"no index", "<wordtable><stage><section index=\"0\"/></stage></wordtable>", nullptr},
        {"a word without its meaning", table("<word><alphabet>a</alphabet></word>"), nullptr},
        {"text where elements belong", table("stray<word><alphabet>a</alphabet><mean>m</mean></word>"), nullptr},
        {"mismatched end", table("<word><alphabet>a</alphabet><mean>m</means></word>"), nullptr},
        {"cut short", table("<word><alphabet>a</alphabet><mean>m</mean></word>").substr(0, 90), nullptr},
        {"a NUL", table("<word><alphabet>a</alphabet><mean>m\0n</mean></word>"s), nullptr},
        {"nothing", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string copy = c.xml;
        std::string error;
        // The second argument is the offset where the XML starts, and the third says whether
        // untranslated words are dropped. Neither matters for these cases, so reading starts at 0
        // and keeps every word.
        auto xml = wordtable::readXml(copy, 0, false, error);
        ASSERT_EQ(xml.has_value(), c.mean != nullptr) << error;
        if (!xml) {
            // A refusal must come with a reason, since the log message of a damaged table is built
            // around it.
            EXPECT_FALSE(error.empty());
            continue;
        }
        // The sizes are asserted before each indexing, so a wrong shape ends the test with a
        // message instead of reading past the end of a list.
        ASSERT_EQ(xml->size(), 1u);
        ASSERT_EQ((*xml)[0]->listWordSection.size(), 1u);
        EXPECT_EQ((*xml)[0]->listWordSection[0]->nSectionIndex, 1);
        ASSERT_EQ((*xml)[0]->listWordSection[0]->listWord->size(), 1u);
        EXPECT_EQ((*(*xml)[0]->listWordSection[0]->listWord)[0]->mean, c.mean);
    }
}

TEST(WordTableReader, EveryShippedTableReads) {
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LEXI_RESOURCES) / "Table")) {
        const std::string file = entry.path().filename().string();
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test that skips the folder's other files.
        if (file.rfind("WordTable", 0) != 0) continue;
        SCOPED_TRACE(file);
        ++tables;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // A UTF-8 byte order mark takes three bytes. It is left in the text and passed over by the
        // start offset.
        const std::size_t bom = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
        // Both settings are tried because leaving out untranslated words must neither break the
        // reading nor leave a table without stages.
        for (bool drop : {false, true}) {
            std::string copy = text;
            std::string error;
            auto xml = wordtable::readXml(copy, bom, drop, error);
            ASSERT_TRUE(xml) << error;
            EXPECT_FALSE(xml->empty());
        }
    }
    // Without this, a moved folder or renamed files would let the test pass without having read a
    // single table.
    EXPECT_GT(tables, 0);
}

TEST(Challenge, EachKindOfChallengeDrawsItsWords) {
    Harness h(withWords());
    DeviceLanguage device("en");
    QVTableManager* tables = loadWords(h);
    enum Source { None, CourseSection, BookSection, NewList };
    struct Case {
        bool all;
        int type;
        int stage, section;
        Source source;
        std::vector<std::string> words;
    };
    // With all set, the section number is ignored, which is why 99 still works, and an unknown
    // stage gives an empty list. Without it, a section that is not there gives null. Type 0 draws
    // from the course and type 1 from the word book; the values 2 and -1 match neither and give
    // null with either setting.
    const Case cases[] = {
        {false, 0, 0, 0, CourseSection, {"go", "OK", "buy"}},
        {false, 0, 0, 9, None, {}},
        {false, 1, 0, 0, BookSection, {"test"}},
        {false, 1, 0, 5, None, {}},
        {true, 0, 1, 99, NewList, {"rain", "snow"}},
        {true, 0, 8, 0, NewList, {}},
        {true, 1, 0, 99, NewList, {"test"}},
        {false, 2, 0, 0, None, {}},
        {true, -1, 0, 0, None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.all << " type " << c.type << " " << c.stage << "/" << c.section);
        // GetChallengeWord takes no arguments: it works from what is stored here, so this call has
        // to come first, and each case overwrites the choice of the one before.
        tables->SetChallengeInfo(c.stage, c.section, c.all, static_cast<WORD_TYPE>(c.type));
        EXPECT_EQ(tables->challengeStageIndex(), c.stage);
        EXPECT_EQ(tables->challengeSectionIndex(), c.section);
        auto words = tables->GetChallengeWord();
        if (c.source == None) {
            EXPECT_EQ(words, nullptr);
            continue;
        }
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(spellings(*words), c.words);
        if (c.source == CourseSection) {
            // The pointers are compared, not the contents: a single section is the table's own
            // list, so a caller that reorders or clears it changes the table for everyone.
            EXPECT_EQ(words, tables->GetTblWordSection(c.stage, c.section));
        }
        if (c.source == BookSection) {
            EXPECT_EQ(words, tables->GetTblWordSection_Custom(c.stage, c.section));
        }
        if (c.source == NewList) {
            // A game may shuffle this one; the tables keep their order.
            words->clear();
            // A second call builds the list again from the table, so the words are back although
            // the first list was just emptied.
            EXPECT_EQ(spellings(*tables->GetChallengeWord()), c.words);
        }
    }
}

TEST(WordTable, ChangingTheContentLanguageReloadsStringsAndWords) {
    Harness h(withWords());
    DeviceLanguage device("en");
    h.runtime().prefs().setString("language_code", "en");
    QVTableManager* tables = loadWords(h);
    auto* label = SceneObject::create("label")->addComponent<engine::Text>();
    // The label is given its string before the language changes and is not touched by the test
    // again, so the Korean text checked below must come from the manager refreshing it.
    tables->ApplyString(label, "STR_TEST", true);

    tables->SetTwoLetterLanguageCode("en");  // the same code: nothing
    // Every load lowers this flag in its first step, so finding it still up shows that no load was
    // started.
    EXPECT_TRUE(tables->isGenerateStageSectionInfo());

    tables->SetTwoLetterLanguageCode("ko");
    EXPECT_EQ(h.runtime().prefs().getString("language_code"), "ko");
    // No frame has run since the change: the saved code, the lowered flag, the new word table and
    // the label's text are all in place when the call returns. The progress records follow in the
    // next two frames.
    EXPECT_FALSE(tables->isGenerateStageSectionInfo());
    EXPECT_EQ(tables->GetWordData(0, 0, 0)->mean, "가다");
    EXPECT_EQ(label->text(), "시험");
    h.frame(2);
    EXPECT_TRUE(tables->isGenerateStageSectionInfo());
}
