// The legacy error-code table, the string table with its keys, and the node-table builders.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"
#include "framework/legacy/ErrorCodesManager.h"
#include "framework/legacy/HashtableHelper.h"
#include "framework/legacy/StringEnumeration.h"
#include "framework/legacy/StringTable.h"
#include "framework/storage/XMLHandler.h"

using engine::testing::Harness;

// Feeds short texts and XML to the legacy loaders and checks what lookups return, what is logged
// and what is saved. The error codes sit behind static functions, filled by an explicit load or by
// the first lookup, and fall back to a default record under code -1. The string table is an object
// that loads from the resource folder when constructed, so a test has to write its file before it
// makes the harness and the table. Saving goes to the data folder instead, and the test parses the
// result again.
TEST(ErrorCodes, RecordsPlaceholdersAndDefaults) {
    Harness h;
    // After the heading line a record takes three lines: code, message and title. The heading may
    // end in a carriage return. A message of NULL marks its code as ignored, as for -5 here.
    ErrorCodesManager::loadFromText(std::string_view(
        "ERRCD\r\n7\nCode {error_code} failed\\nTry again\nTitle {error_code}\n-5\nNULL\nIgnored\n7\nLater {error_code}\nT\n"));
    struct Case {
        int code;
        std::string message;
        std::string title;
        bool ignore;
    };
    // 42 and -1 are not in the text, so they get the default record with the requested code filled
    // in.
    const Case cases[] = {
        {7, "Later 7", "T", false},  // a later record of the same code replaces the earlier
        {-5, "NULL", "Ignored", true},
        {42, "[42] Error occurred!", "Error!", false},
        {-1, "[-1] Error occurred!", "Error!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ErrorCodesManager::getErrorString(c.code), c.message);
        EXPECT_EQ(ErrorCodesManager::getErrorStringTitle(c.code), c.title);
        EXPECT_EQ(ErrorCodesManager::isSetToIgnore(c.code), c.ignore);
    }
    EXPECT_FALSE(h.logged("Failed to load error code data."));

    ErrorCodesManager::loadFromText(std::string_view("ERRCD\n3\nCode {error_code}\\nagain\n{error_code}!\n"));
    // The file holds a backslash and an n, which become a real line break, and {error_code}
    // becomes 3.
    EXPECT_EQ(ErrorCodesManager::getErrorString(3), "Code 3\nagain");
    EXPECT_EQ(ErrorCodesManager::getErrorStringTitle(3), "3!");
}

TEST(ErrorCodes, BadTextsLeaveTheDefaultsOnly) {
    struct Case {
        const char* name;
        // nullopt stands for a resource that could not be found, as opposed to an empty text.
        std::optional<std::string> text;
        bool failedLogged;
        std::size_t records;  // code -1 included
    };
    // A record counts once all three of its lines are there. In the cut texts code 1 is complete
    // and code 2 is not, so with the default there are two. A record for -1 replaces the default
    // and leaves the count at one. A bad code line ends up with no record but does not count as a
    // failed load.
    const Case cases[] = {
        {"missing", std::nullopt, true, 1},
        {"wrong first line", "ERR\n1\na\nb\n", true, 1},
        {"no records", "ERRCD\n", false, 1},
        {"code not a number", "ERRCD\nx\na\nb\n", false, 1},
        {"cut short after the message", "ERRCD\n1\na\nb\n2\nmessage only", false, 2},
        {"cut short after the code", "ERRCD\n1\na\nb\n2\n", false, 2},
        {"own default", "ERRCD\n-1\nmine {error_code}\nmine\n", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per case, so a failure logged by one case is not found by the next.
        Harness h;
        if (c.text) ErrorCodesManager::loadFromText(std::string_view(*c.text));
        else ErrorCodesManager::loadFromText(std::nullopt);
        EXPECT_EQ(h.logged("Failed to load error code data."), c.failedLogged);
        // ASSERT, since the pointer is dereferenced in the next line.
        ASSERT_NE(ErrorCodesManager::errorCodes(), nullptr);
        EXPECT_EQ(ErrorCodesManager::errorCodes()->size(), c.records);
        EXPECT_EQ(ErrorCodesManager::errorCodeTitles()->size(), c.records);
        EXPECT_FALSE(ErrorCodesManager::isSetToIgnore(2));
    }
    Harness h;
    ErrorCodesManager::loadFromText(std::string_view("ERRCD\n-1\nmine {error_code}\nmine\n"));
    // The replaced default fills in the code asked for, 9, and not its own -1.
    EXPECT_EQ(ErrorCodesManager::getErrorString(9), "mine 9");
}

TEST(ErrorCodes, FirstUseReadsTheAssetOnce) {
    Harness h;  // the shipped resources hold no error codes
    EXPECT_EQ(ErrorCodesManager::getErrorStringTitle(1), "Error!");
    EXPECT_EQ(ErrorCodesManager::getErrorString(1), "[1] Error occurred!");
    // Two lookups but one line: a failed load is remembered and not tried again.
    EXPECT_EQ(h.countLogged("Failed to load error code data."), 1u);
}

TEST(StringKeys, TheEnumerationFollowsTheTableOrder) {
    // The value passed merely selects the overload for this enum.
    const auto& info = enumInfo(STRING_KEYS{});
    std::vector<std::string> names;
    for (int v = 0; v < 169; ++v) names.push_back(info.nameOf(v));
    EXPECT_EQ(names.front(), "ALRAM_IS_NOT_USEABLE_ITEM");
    EXPECT_EQ(names.back(), "USERINFO_RECORD");
    EXPECT_EQ(engine::enumName(STRING_KEYS::Maximum), "Maximum");
    EXPECT_EQ(static_cast<int>(STRING_KEYS::USERINFO_RECORD), 168);
    // The table's own order reproduces the numbering.
    std::vector<std::string> sorted = names;
    // Reversing first makes the sort do real work; names already in order would hide a comparison
    // that does nothing.
    std::reverse(sorted.begin(), sorted.end());
    std::sort(sorted.begin(), sorted.end(), StringKeyOrder{});
    EXPECT_EQ(sorted, names);
}

TEST(StringKeys, OrderTable) {
    struct Case {
        const char* a;
        const char* b;
    };
    // The pairs show the rules: an underscore comes before letters, case is ignored at first (so
    // "Maximum" precedes "MIN", a before I) and decides last with upper case first, a prefix
    // precedes the longer key, and digits compare one by one, so 10 precedes 2.
    for (Case c : {Case{"GREEN_LIGHT_WIN_TEXT", "GREENLIGHT_ALRAM_DESC"}, Case{"Maximum", "MIN"},
                   Case{"CASH_UNIT", "CASH_UNIT_0"}, Case{"ROOM_TITLE_10", "ROOM_TITLE_2"}, Case{"ABC", "abc"},
                   Case{"USER_LOCATION_ROOM", "USERINFO_ODDS"}, Case{"", "A"}}) {
        EXPECT_TRUE(StringKeyOrder{}(c.a, c.b)) << c.a << " < " << c.b;
        // Both directions are checked because a sort needs a strict order: if a precedes b, b must
        // not precede a.
        EXPECT_FALSE(StringKeyOrder{}(c.b, c.a)) << c.b << " < " << c.a;
    }
    EXPECT_FALSE(StringKeyOrder{}("same", "same"));
}

namespace {

// A harness over a private resource folder.
struct ResourceFolder {
    // The process id separates test runs going on at once, and the counter separates folders
    // within one run.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("lexi-legacy-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    static int& counter() {
        static int n = 0;
        return n;
    }
    // The subfolder is needed before write(), as opening a file does not create its folder.
    ResourceFolder() { std::filesystem::create_directories(root / "_Settings"); }
    // Deletes the whole tree, so a test declares this before its harness, which is then destroyed
    // first.
    ~ResourceFolder() { std::filesystem::remove_all(root); }
    void write(const std::string& file, const std::string& text) const {
        // Binary mode keeps the line ends exactly as given.
        std::ofstream(root / file, std::ios::binary) << text;
    }
    engine::testing::HarnessOptions options() const {
        engine::testing::HarnessOptions o;
        o.resources = root;
        return o;
    }
};

}  // namespace

TEST(StringTable, ReadsTheResourceKeepingTheFirstOfARepeatedKey) {
    ResourceFolder folder;
    folder.write("_Settings/StringTable.xml",
                 "<StringTable>\n"
                 "<Language name=\"Korean\" code=\"Korean\"></Language>\n"
                 "<Data key=\"MIN\">min</Data>\n"
                 "<Data key=\"Maximum\">two\\nlines</Data>\n"
                 "<Data key=\"MIN\">again</Data>\n"
                 "<Data>no key</Data>\n"
                 "<Other key=\"X\">x</Other>\n"
                 "</StringTable>\n");
    // Comes after the write, and the table after it, since constructing the table already reads
    // the file.
    Harness h(folder.options());
    StringTable table;
    EXPECT_EQ(table.languageType, engine::SystemLanguage::Korean);
    EXPECT_EQ(table.GetString(STRING_KEYS::MIN), "min");
    EXPECT_EQ(table.GetString(STRING_KEYS::Maximum), "two\nlines");
    // A key without an entry yields the text "NULL", not an empty string.
    EXPECT_EQ(table.GetString(STRING_KEYS::AUTO), "NULL");
    EXPECT_TRUE(h.logged("Attempt Duplicated Key!!  keyName ; MIN"));
    std::vector<std::string> keys;
    for (const auto& [key, text] : table.STRING_TABLE()) keys.push_back(key);
    // The entry without a key is kept under the empty key and sorts first, the Other element is
    // skipped, and the second MIN did not add an entry.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "Maximum", "MIN"}));

    // A second load adds only what is missing.
    table.RemoveData("MIN");
    // MIN was removed and comes back with its first text; the two entries still present are not
    // doubled.
    table.LoadData();
    EXPECT_EQ(table.GetString(STRING_KEYS::MIN), "min");
    EXPECT_EQ(table.STRING_TABLE().size(), 3u);
}

TEST(StringTable, EditsAndAMissingResource) {
    Harness h;
    StringTable table;
    EXPECT_TRUE(h.logged("StringTable _LoadXMLData Count 0 "));
    EXPECT_TRUE(table.STRING_TABLE().empty());
    // With no resource there is no Language element, so the type stays Unknown.
    EXPECT_EQ(table.languageType, engine::SystemLanguage::Unknown);

    EXPECT_TRUE(table.AddData("EMPTY", "e"));
    EXPECT_FALSE(table.ModifyData("AUTO", "a"));
    EXPECT_FALSE(table.RemoveData("AUTO"));
    // One line from ModifyData and one from RemoveData; neither creates the missing key.
    EXPECT_EQ(h.countLogged("Invalid Key AUTO"), 2u);
    EXPECT_TRUE(table.ModifyData("EMPTY", "f"));
    EXPECT_EQ(table.GetString(STRING_KEYS::EMPTY), "f");
    EXPECT_TRUE(table.RemoveData("EMPTY"));
    EXPECT_EQ(table.GetString(STRING_KEYS::EMPTY), "NULL");
}

TEST(StringTable, SaveWritesTheTableAndTheEnumerationIntoTheDataFolder) {
    Harness h;
    StringTable table;
    table.languageType = engine::SystemLanguage::English;
    table.AddData("MIN", "line one\nline two");
    // Added second but expected first below, because the table keeps its own order rather than
    // that of insertion.
    table.AddData("Maximum", "m");
    ASSERT_TRUE(table.SaveData());

    const auto& data = h.runtime().dataFolder();
    auto source = data.readFile(StringTable::kEnumFile);
    ASSERT_TRUE(source);
    EXPECT_EQ(*source, "enum class STRING_KEYS : int\n{\n\tMaximum,\n\tMIN,\n};");

    auto xml = data.readFile("Assets/Resources/_Settings/StringTable.xml");
    ASSERT_TRUE(xml);
    // The real line break is written as a backslash and an n, the reverse of what loading does.
    EXPECT_NE(xml->find("line one\\nline two"), std::string::npos) << *xml;
    // The written form reads back to the same table.
    XmlNodeList nodes = XMLHandler::ParseXML(*xml);
    ASSERT_EQ(nodes.size(), 1u);
    ASSERT_NE(nodes[0].nodes(), nullptr);
    const XmlNodeList& children = *nodes[0].nodes();
    // One Language element and then the two entries.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].text("name"), "English");
    // The name is the enum's text, while the code is its number, 10 for English.
    EXPECT_EQ(children[0].text("code"), "10");
    EXPECT_EQ(children[1].text("key"), "Maximum");
    // The XML parser leaves the two characters as they are; turning them into a line break is the
    // string table's part.
    EXPECT_EQ(children[2].content(), "line one\\nline two");
}

TEST(HashtableHelper, NodeTables) {
    EXPECT_EQ(HashtableHelper::GetTitleHashtable("t").name(), "t");
    // The id is stored as text, and a negative one is kept like any other.
    EXPECT_EQ(HashtableHelper::GetTitleHashtable("t", -3).text("id"), "-3");
    XmlNodeTable content = HashtableHelper::GetContentHashtable("c", "body", 7);
    EXPECT_EQ(content.name(), "c");
    EXPECT_EQ(content.content(), "body");
    EXPECT_EQ(content.text("id"), "7");
    // Without an id argument the attribute is absent altogether, not present with a default value.
    EXPECT_FALSE(HashtableHelper::GetContentHashtable("c", "body").has("id"));
}
