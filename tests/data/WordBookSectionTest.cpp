// The word book's section records ("CustomSectionInfo.xml"): generation from the word book,
// buying (written at once, kept after a restart), which sections take words, where a word is
// already, and a damaged file kept aside while the sections go on working.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

const char* const kInfo = "CustomSectionInfo.xml";
const char* const kBook = "word_custom.xml";

// Only the restart test passes a folder. Two harnesses given the same one after another see the
// same files, which is how a restart is played.
HarnessOptions withTables(std::filesystem::path dataDir = {}) {
    HarnessOptions o;
    o.resources = std::string(LEXI_TEST_FIXTURES) + "/data/wordbook";
    o.dataDir = std::move(dataDir);
    return o;
}

// Pins the shared language setting for the length of a test. The destructor sets it to an empty
// value and does not bring back an earlier one.
struct DeviceLanguage {
    DeviceLanguage() { engine::Settings::shared().set("language", "en"); }
    ~DeviceLanguage() { engine::Settings::shared().set("language", ""); }
};

CustomSectionManager* makeSections() {
    return SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
}

// What "Loading" does: the two managers, then the word load to its end (which reads the word
// book and generates its section records).
CustomSectionManager* startGame(Harness& h) {
    CustomSectionManager* sections = makeSections();
    SceneObject::create("QVTableManager")->addComponent<QVTableManager>()->LoadWordData();
    // The load goes on over several frames, so the generated records can be checked only after
    // these have run.
    h.frame(4);
    return sections;
}

// Returns void because ASSERT_TRUE needs that. A failed write marks the test as failed but leaves
// only this helper, so the calling test still runs on.
void put(Harness& h, const std::string& name, const std::string& text) {
    ASSERT_TRUE(h.runtime().dataFolder().writeFileAtomic(name, text));
}

// An absent file gives no value, which keeps it apart from a file that exists and is empty.
std::optional<std::string> onDisk(Harness& h, const std::string& name = kInfo) {
    if (!h.runtime().dataFolder().exists(name)) return std::nullopt;
    return h.runtime().dataFolder().readFile(name);
}

// What follows ".bad-" in the name is left open, so files are matched by prefix; rfind from
// position 0 matches at the start of the name only.
std::vector<std::string> asideFiles(Harness& h, const std::string& name = kInfo) {
    std::vector<std::string> out;
    for (const auto& f : h.runtime().dataFolder().list())
        if (f.rfind(name + ".bad-", 0) == 0) out.push_back(f);
    return out;
}

bool loggedErrorStartingWith(const Harness& h, const std::string& prefix) {
    for (const auto& line : h.log())
        if (line.level == engine::LogLevel::Error && line.text.rfind(prefix, 0) == 0) return true;
    return false;
}

// One section record as the file spells it: index, "bestdist", "buy", "starcount".
using Row = std::tuple<int, std::string, std::string, std::string>;

// Stage 0 of the file, read here with pugixml alone.
std::vector<Row> fileRows(Harness& h) {
    std::vector<Row> out;
    auto bytes = onDisk(h);
    if (!bytes) return out;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(bytes->c_str()));
    // pugixml answers a failed search with a null node that has no children, so a file without
    // stage 0 gives no rows instead of a crash.
    pugi::xml_node stage = doc.document_element().find_child_by_attribute("stage", "index", "0");
    for (pugi::xml_node s : stage.children("section")) {
        // Values are taken as the text in the file, so "True" and "TRUE" stay different here. A
        // missing element shows as an empty string and not as "0".
        pugi::xml_node d = s.child("data");
        out.emplace_back(s.attribute("index").as_int(), d.child("bestdist").text().get(), d.child("buy").text().get(),
                         d.child("starcount").text().get());
    }
    return out;
}

// Section indices of stage 0 in list order.
std::vector<int> listed(const CustomSectionManager* m) {
    std::vector<int> out;
    // Here p is a position in the list and not a section index: with sections 0, 1 and 3 stored,
    // position 2 gives index 3.
    for (int p = 0; p < m->GetSectinoCount(0); ++p) out.push_back(m->GetSection_ByListIndex(0, p)->nSectionIndex);
    return out;
}

// The inside of the data element is passed as raw XML, so a test can leave a field out or spell a
// value wrongly.
std::string recordWith(int index, const std::string& inside) {
    return "<section index=\"" + std::to_string(index) + "\"><data>" + inside + "</data></section>";
}
// Spells the flags "True" and "False", as a saved file does, for tests where the record itself is
// meant to be sound.
std::string sectionRecord(int index, bool buy) {
    return recordWith(index, std::string("<bestdist>0</bestdist><buy>") + (buy ? "True" : "False") +
                                 "</buy><starcount>0</starcount>");
}
// Gives one stage with index 0 and no indentation, so a file put by a test differs in its bytes
// from one the manager has saved.
std::string infoFile(const std::string& sections) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<customsection><stage index=\"0\">" + sections +
           "</stage></customsection>\n";
}

// The spellings are the stem followed by 0 up to count - 1, so words(3) gives w0, w1 and w2.
// Sections filled with the default stem therefore share spellings.
std::string words(int count, const std::string& stem = "w") {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "<string><alphabet>" + stem + std::to_string(i) + "</alphabet><mean>m</mean></string>";
    return out;
}
// Sections are written in the order given, with their insides taken as raw XML.
std::string bookFile(const std::vector<std::pair<int, std::string>>& sections) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wordcustom>";
    for (const auto& [index, inside] : sections)
        out += "<section index=\"" + std::to_string(index) + "\">" + inside + "</section>";
    return out + "</wordcustom>\n";
}

// The exact bytes of a first save: the UTF-8 byte order mark, two spaces per level, sections 0 and
// 8 and a closing line break. Tests compare the whole text, so a change in the writer's layout
// shows here as well as a change in content.
const std::string kFirstStartFile =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<customsection>\n"
    "  <stage index=\"0\">\n"
    "    <section index=\"0\">\n"
    "      <data>\n"
    "        <bestdist>0</bestdist>\n"
    "        <buy>False</buy>\n"
    "        <starcount>0</starcount>\n"
    "      </data>\n"
    "    </section>\n"
    "    <section index=\"8\">\n"
    "      <data>\n"
    "        <bestdist>0</bestdist>\n"
    "        <buy>False</buy>\n"
    "        <starcount>0</starcount>\n"
    "      </data>\n"
    "    </section>\n"
    "  </stage>\n"
    "</customsection>\n";

}  // namespace

TEST(WordBookSections, AFirstStartRecordsTheDefaultSectionAndTheFinalOne) {
    Harness h(withTables());
    DeviceLanguage device;
    CustomSectionManager* m = startGame(h);
    EXPECT_TRUE(h.logged("file not exist : " + (h.dataDir() / kInfo).string()));
    EXPECT_EQ(CustomSectionManager::Instance(), m);
    EXPECT_EQ(onDisk(h), kFirstStartFile);
    // The final section has its fixed index, not the number of sections.
    EXPECT_EQ(listed(m), (std::vector<int>{0, CustomSectionManager::kFinalSectionIndex}));
}

TEST(WordBookSections, GenerationKeepsStoredProgressAndAddsOnlyWhatIsMissing) {
    Harness h(withTables());
    // The book has sections 0, 1 and 2, while records are stored for 1 and 7 only. Generation
    // therefore has to add 0, 2 and the final 8 and leave the two stored ones as they are.
    put(h, kBook, bookFile({{0, words(1)}, {1, words(1)}, {2, words(1)}}));
    put(h, kInfo,
        infoFile(recordWith(1, "<bestdist>1234.5</bestdist><buy>TRUE</buy><starcount>2</starcount>") +
                 sectionRecord(7, false)));
    CustomSectionManager* m = startGame(h);
    // Section 3 (the number of sections) is no final section; 7 was stored and stays.
    EXPECT_EQ(listed(m), (std::vector<int>{0, 1, 2, 7, 8}));
    // "TRUE" is accepted on reading and comes back as "True", while the distance 1234.5 and the
    // two stars are unchanged. The file already holds the added records, without a call to Save()
    // here.
    EXPECT_EQ(fileRows(h), (std::vector<Row>{{0, "0", "False", "0"},
                                             {1, "1234.5", "True", "2"},
                                             {2, "0", "False", "0"},
                                             {7, "0", "False", "0"},
                                             {8, "0", "False", "0"}}));
}

TEST(WordBookSections, SectionsReadInAnyOrderAreKeptAndWrittenByIndex) {
    Harness h(withTables());
    // No "starcount" reads as 0 stars.
    put(h, kInfo,
        infoFile(sectionRecord(3, true) + sectionRecord(0, false) +
                 recordWith(1, "<bestdist>2.25</bestdist><buy>false</buy>")));
    // Creating the manager is enough to read the file. No word load runs, so no final record is
    // added and the list is just 0, 1 and 3.
    CustomSectionManager* m = makeSections();
    EXPECT_EQ(listed(m), (std::vector<int>{0, 1, 3}));
    ASSERT_TRUE(m->GetSectionData(0, 1));
    // 2.25 has an exact float value, so comparing with equality is sound here.
    EXPECT_EQ(m->GetSectionData(0, 1)->fBestDistance, 2.25f);
    EXPECT_EQ(m->GetSectionData(0, 1)->nStarCount, 0);
    EXPECT_TRUE(m->GetSectionData(0, 3)->isBuy);
    // Until this save the file still has the order the test put there, 3, 0, 1; the rows below
    // show the sorted one.
    ASSERT_TRUE(m->Save());
    EXPECT_EQ(fileRows(h),
              (std::vector<Row>{{0, "0", "False", "0"}, {1, "2.25", "False", "0"}, {3, "0", "True", "0"}}));
}

TEST(WordBookSections, BuyingWritesAtOnceAndHoldsAfterARestart) {
    // The process id keeps test processes running at the same time out of each other's folder. The
    // removal that follows clears what an earlier run with the same id may have left.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lexidash-wordbook-sections-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::shared_ptr<Tbl_CustomSection_Data> kept;
    {
        Harness h(withTables(dir));
        put(h, kInfo, infoFile(sectionRecord(0, false) + sectionRecord(1, false) + sectionRecord(3, false)));
        CustomSectionManager* m = makeSections();
        kept = m->GetSectionData(0, 1);
        // Section 2 has no record yet. Buying it creates one, already marked bought, and places it
        // between 1 and 3.
        EXPECT_TRUE(m->BuySection(0, 2));
        EXPECT_EQ(listed(m), (std::vector<int>{0, 1, 2, 3}));
        // On disk before anything else runs.
        EXPECT_EQ(fileRows(h),
                  (std::vector<Row>{
                      {0, "0", "False", "0"}, {1, "0", "False", "0"}, {2, "0", "True", "0"}, {3, "0", "False", "0"}}));
        // Records keep their identity when sections are inserted around them.
        EXPECT_EQ(m->GetSectionData(0, 1), kept);

        // Without the stage nothing changes and nothing is written.
        ASSERT_TRUE(h.runtime().dataFolder().remove(kInfo));
        // Stage 5 does not exist. The file was removed just before, so a write during this refused
        // purchase would show as the file coming back.
        EXPECT_FALSE(m->BuySection(5, 0));
        EXPECT_TRUE(h.logged("BuySection stage is null"));
        EXPECT_FALSE(onDisk(h));
        // This purchase writes the whole file again, not just section 3. Section 2, bought before
        // the file was removed, is in it too, and the second harness relies on that.
        EXPECT_TRUE(m->BuySection(0, 3));
    }
    {
        // The first harness was destroyed with its block, so what is known from here on can only
        // come from the folder.
        Harness h(withTables(dir));
        DeviceLanguage device;
        CustomSectionManager* m = startGame(h);
        EXPECT_FALSE(h.logged("file not exist : " + (h.dataDir() / kInfo).string()));
        // The word load adds only the final section's record.
        EXPECT_EQ(listed(m), (std::vector<int>{0, 1, 2, 3, 8}));
        // Section 1 was never bought, so it shows that the flags belong to single sections after
        // the restart as well.
        EXPECT_FALSE(m->GetSectionData(0, 1)->isBuy);
        EXPECT_TRUE(m->GetSectionData(0, 2)->isBuy);
        EXPECT_TRUE(m->GetSectionData(0, 3)->isBuy);
    }
    std::filesystem::remove_all(dir);
}

TEST(WordBookSections, ABuyThatCannotBeWrittenIsRefusedAndNotKept) {
    Harness h(withTables());
    put(h, kInfo, infoFile(sectionRecord(0, false) + sectionRecord(1, false)));
    // The manager read the file when it was created, so its two records stay in memory once the
    // file is gone.
    CustomSectionManager* m = makeSections();
    // A folder in the file's place makes the replace fail.
    ASSERT_TRUE(h.runtime().dataFolder().remove(kInfo));
    std::filesystem::create_directory(h.dataDir() / kInfo);
    EXPECT_FALSE(m->BuySection(0, 1));
    // The record was there before the attempt with its flag off. A failed write has to leave it
    // off, or the section would count as bought until the next start and then be lost.
    EXPECT_FALSE(m->GetSectionData(0, 1)->isBuy);
}

TEST(WordBookSections, TheFirstUsableSectionWithRoomTakesTheNextWord) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> book;
        std::string info;
        int expected;
    };
    // Twenty words fill a section, so 20 is full and 19 leaves room for one. Section 0 takes words
    // without being bought, the others only once bought, and index 8 never does. An expected -1
    // means that no section can take a word.
    const std::vector<Case> cases = {
        {"section 0 full, section 1 not bought",
         {{0, words(20)}},
         sectionRecord(0, false) + sectionRecord(1, false),
         -1},
        {"section 0 full, section 1 bought and without words",
         {{0, words(20)}},
         sectionRecord(0, false) + sectionRecord(1, true),
         1},
        {"section 0 with room", {{0, words(19)}}, sectionRecord(0, false) + sectionRecord(1, false), 0},
        // The word book's screen marks the final record bought; it still takes no words.
        {"all word sections full, the final one marked bought",
         {{0, words(20)}},
         sectionRecord(0, false) + sectionRecord(8, true),
         -1},
        {"a bought section with room after the final one's index",
         {{0, words(20)}},
         sectionRecord(0, false) + sectionRecord(8, true) + sectionRecord(9, true),
         9},
        {"bought sections full up to 2",
         {{0, words(20)}, {1, words(20)}, {2, words(3)}},
         sectionRecord(0, false) + sectionRecord(1, true) + sectionRecord(2, true) + sectionRecord(3, false),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(withTables());
        DeviceLanguage device;
        // Both files have to be in place before startGame, which reads the book and the records.
        put(h, kBook, bookFile(c.book));
        put(h, kInfo, infoFile(c.info));
        CustomSectionManager* m = startGame(h);
        // The search does not stop at the final section: with 0 full and 8 and 9 bought it skips 8
        // and answers 9. In the last case 0 and 1 hold 20 words each and the bought section 2
        // holds 3, so the answer is 2.
        EXPECT_EQ(m->GetEmptySectionIndex(), c.expected);
    }
}

TEST(WordBookSections, AWordIsFoundOnlyInUsableSectionsAndByExactSpelling) {
    Harness h(withTables());
    DeviceLanguage device;
    put(h, kBook,
        bookFile({{0, "<string><alphabet>apple</alphabet><mean>사과</mean></string>"},
                  {1, "<string><alphabet>banana</alphabet><mean>바나나</mean></string>"},
                  {2, "<string><alphabet>cherry</alphabet><mean>체리</mean></string>"}}));
    // Section 0 is usable without being bought, 1 is not bought and 2 is, so the three words
    // differ in whether their section counts.
    put(h, kInfo, infoFile(sectionRecord(0, false) + sectionRecord(1, false) + sectionRecord(2, true)));
    CustomSectionManager* m = startGame(h);
    struct Case {
        const char* word;
        bool found;
    };
    // "banana" is in the book, but its section is not bought. "Apple" differs from the stored word
    // in case, "사과" is a meaning and not a spelling, and "durian" is in no section yet.
    for (Case c : {Case{"apple", true}, Case{"Apple", false}, Case{"사과", false}, Case{"banana", false},
                   Case{"cherry", true}, Case{"durian", false}}) {
        EXPECT_EQ(m->IsExistWord(c.word), c.found) << c.word;
    }

    // A word added through the manager lands in the word book's file and is found from then on.
    ASSERT_EQ(m->GetEmptySectionIndex(), 0);
    m->AddWordToCustomWord(0, "durian", "두리안");
    EXPECT_TRUE(m->IsExistWord("durian"));
    // value_or("") turns an absent file into a failed search instead of reading an optional
    // without a value.
    EXPECT_NE(onDisk(h, kBook).value_or("").find("<alphabet>durian</alphabet>"), std::string::npos);
}

TEST(WordBookSections, LookupsOfWhatIsMissing) {
    Harness h(withTables());
    put(h, kInfo,
        infoFile(sectionRecord(0, false) + sectionRecord(1, false) + sectionRecord(2, false) +
                 "<section index=\"4\"/>"));
    CustomSectionManager* m = makeSections();
    // The stored sections are 0, 1, 2 and 4, so the count is 4 although the highest index is 4 as
    // well. An unknown stage counts as zero sections.
    EXPECT_EQ(m->GetSectinoCount(0), 4);
    EXPECT_EQ(m->GetSectinoCount(1), 0);
    // Positions past the end and below zero, like an unknown stage, give null and do not read
    // outside the list.
    EXPECT_FALSE(m->GetSection_ByListIndex(0, 5));
    EXPECT_FALSE(m->GetSection_ByListIndex(0, -1));
    EXPECT_FALSE(m->GetSection_ByListIndex(1, 0));
    // Index and position agree for section 2 because nothing is missing before it. They part at
    // the gap: section 4 is at position 3.
    EXPECT_EQ(m->GetSection(0, 2), m->GetSection_ByListIndex(0, 2));
    // A section read without a record gets a fresh one, since every section is written with one.
    ASSERT_TRUE(m->GetSectionData(0, 4));
    EXPECT_FALSE(m->GetSectionData(0, 4)->isBuy);

    struct Case {
        int stage, section;
        const char* warning;
    };
    for (Case c : {Case{3, 0, "GetSectionData stage is null"}, Case{0, 9, "GetSectionData section is null"}}) {
        // Clearing first makes sure that the warning found afterwards comes from this lookup and
        // not from the case before.
        h.clearLog();
        EXPECT_FALSE(m->GetSectionData(c.stage, c.section));
        EXPECT_TRUE(h.logged(c.warning)) << c.warning;
    }
    h.clearLog();
    // A missing section can be added, but a missing stage is not created for it.
    EXPECT_FALSE(m->AddSectionNotExist(3, 0));
    EXPECT_TRUE(h.logged("AddSectionNotExist stage is null"));
}

TEST(WordBookSections, ASecondCopyStaysInert) {
    Harness h(withTables());
    CustomSectionManager* first = makeSections();
    CustomSectionManager* second = makeSections();
    EXPECT_EQ(CustomSectionManager::Instance(), first);
    EXPECT_EQ(h.countLogged("CustomSectionManager is Awake"), 1u);
    // Only the first copy holds section data. The second leaves m_customSection empty, so callers
    // have to go through Instance().
    EXPECT_FALSE(second->m_customSection);
    EXPECT_TRUE(first->m_customSection);
}

TEST(WordBookSections, ADamagedFileIsKeptAsideAndTheSectionsGoOn) {
    struct Case {
        const char* name;
        std::string text;
    };
    // One bad spot is enough to set the whole file aside; sound parts are not rescued. The first
    // text is broken by its missing end tags, while the others are well-formed XML whose content
    // is refused.
    const std::vector<Case> cases = {
        {"does not parse", "<customsection><stage index=\"0\">" + sectionRecord(1, true)},
        {"a flag that is no flag", infoFile(recordWith(1, "<bestdist>0</bestdist><buy>yes</buy>"))},
        {"no distance", infoFile(recordWith(1, "<buy>True</buy>"))},
        {"stars not a number",
         infoFile(recordWith(1, "<bestdist>0</bestdist><buy>True</buy><starcount>x</starcount>"))},
        {"stage index not decimal",
         "<customsection><stage index=\"a\">" + sectionRecord(1, true) + "</stage></customsection>"},
        {"text among the stages",
         "<customsection>stray<stage index=\"0\">" + sectionRecord(1, true) + "</stage></customsection>"},
        {"text among the records", infoFile("<section index=\"1\">stray</section>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(withTables());
        DeviceLanguage device;
        put(h, kInfo, c.text);
        CustomSectionManager* m = startGame(h);
        EXPECT_TRUE(loggedErrorStartingWith(h, (h.dataDir() / kInfo).string() + " load error : "));
        auto aside = asideFiles(h);
        // Fatal, because aside[0] is read next. More than one file would mean that the same start
        // set something aside twice.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(h.runtime().dataFolder().readFile(aside[0]), c.text);
        // Generation wrote fresh records under the name; buying works and the old file stays.
        EXPECT_EQ(onDisk(h), kFirstStartFile);
        // The fresh file has records 0 and 8 only, so this purchase inserts section 1 between
        // them. That is why row 1 below is section 1.
        EXPECT_TRUE(m->BuySection(0, 1));
        EXPECT_EQ(std::get<2>(fileRows(h).at(1)), "True");
        // Checked a second time, since the purchase has written to the original name in between.
        EXPECT_EQ(h.runtime().dataFolder().readFile(aside[0]), c.text);
    }
}
