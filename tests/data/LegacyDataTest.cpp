// The legacy data layer: money texts both ways, the language list and its damaged ids, the
// multi-language entries, and the grade and insurance tables.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/legacy/BaseLangData.h"
#include "data/legacy/LanguageData.h"
#include "data/legacy/LevelData.h"
#include "framework/storage/XMLHandler.h"
#include "tests/data/ScratchResources.h"

namespace {

// Drives the legacy data classes through small resource files: ScratchResources holds the XML a
// case needs, a data object loads it, and the checks cover the resulting tables as well as the log
// lines for dropped input. Loaded tables are also edited, saved and read again to show that
// nothing is lost on the way. The two constants are the sizes of the money units, so t stands for
// 10^12 and m for 10^8, while w counts single units.
constexpr std::int64_t T = 1'000'000'000'000;
constexpr std::int64_t M = 100'000'000;

// Turns an absent list into an empty one, which is enough for the edit tests. A check that must
// tell the two apart compares data.name itself, as ListFromTheResource does.
std::vector<std::string> names(const BaseData& data) { return data.name.value_or(std::vector<std::string>{}); }

}  // namespace

TEST(LegacyMoney, TextsBothWays) {
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    // A group of zero is left out of the text, so T + M has no w part, yet a zero amount still
    // gives "0w". 99'999'999 is one short of M and therefore stays entirely in w.
    const std::vector<Case> examples = {
        {3 * T + 25 * M + 7000, "3t25m7000w"}, {T, "1t"}, {T + M, "1t1m"},
        {M + 5, "1m5w"},  {99'999'999, "99999999w"},  {0, "0w"},  {2 * T + 3, "2t3w"},
    };
    for (const auto& c : examples) {
        EXPECT_EQ(LevelData::GetMoneyStrFromLong(c.amount), c.text);
        EXPECT_EQ(LevelData::GetMoneyFromStr(c.text), c.amount) << c.text;
    }
    // A negative amount has no text. The empty text in turn reads as -1, as the next test shows.
    EXPECT_EQ(LevelData::GetMoneyStrFromLong(-1), "");
    // The largest value splits as 9223372 * 10^12, then 368 * 10^8, then 54775807 left over for w.
    EXPECT_EQ(LevelData::GetMoneyStrFromLong(std::numeric_limits<std::int64_t>::max()), "9223372t368m54775807w");
}

TEST(LegacyMoney, TextsThatAreNoAmount) {
    ScratchResources scratch;
    struct Case {
        const char* text;
        std::optional<std::int64_t> amount;  // nullopt: a logged failure
    };
    // The last three cases overflow at different points: 9223373 * 10^12 is already too large as a
    // product, twenty nines do not fit as a bare number, and in the final text each group fits but
    // the sum is one more than the 64-bit maximum.
    const std::vector<Case> cases = {
        {"", -1},                              // no text
        {"123", 0},                            // no unit letter
        {"-3t", -3 * T},                       // a group may carry a sign
        {"9223372036854775807w", std::numeric_limits<std::int64_t>::max()},
        {"1.5m", std::nullopt},                // a fraction
        {"m", std::nullopt},                   // a unit with no digits
        {"1tm", std::nullopt},
        {"5w3m", std::nullopt},                // out of order
        {"1T", 0},                             // only lower-case letters count
        {"9223373t", std::nullopt},            // beyond 64 bits
        {"99999999999999999999w", std::nullopt},
        {"9223372t368m54775808w", std::nullopt},  // the sum beyond 64 bits
    };
    for (const auto& c : cases) {
        // The log is emptied for each case, since a failure logged by an earlier text would
        // otherwise count for this one.
        scratch.harness().clearLog();
        EXPECT_EQ(LevelData::TryGetMoneyFromStr(c.text), c.amount) << c.text;
        // GetMoneyFromStr folds a failure into -1, which is also its answer for the empty text.
        // Only the nullopt from TryGetMoneyFromStr, or the log line, tells the two apart.
        EXPECT_EQ(LevelData::GetMoneyFromStr(c.text), c.amount.value_or(-1)) << c.text;
        EXPECT_EQ(scratch.countContaining("is not a money text") > 0, !c.amount) << c.text;
    }
}

TEST(LegacyLanguages, ListFromTheResource) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nullopt: no resource
        // nullopt means that the list itself is absent, which is not the same as a list with no
        // names.
        std::optional<std::vector<std::string>> names;
        bool logsSkip;
    };
    // The list gets one slot per child of the languages node, whatever its id or tag. Ids 0, 7 and
    // 1 make three slots: 7 has no place and is skipped with a log line, and slot 2 stays empty.
    // An ignored node still takes up a slot, hence "A" followed by an empty name.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, std::vector<std::string>{"English"}, false},
        {"empty", "", std::vector<std::string>{"English"}, false},
        {"ids in any order",
         "<?xml version=\"1.0\"?><languages><language id=\"2\">C</language><language id=\"0\">A</language>"
         "<language id=\"1\">B</language></languages>",
         std::vector<std::string>{"A", "B", "C"}, false},
        {"id past the children",
         "<languages><language id=\"0\">A</language><language id=\"7\">H</language><language id=\"1\">B</language>"
         "</languages>",
         std::vector<std::string>{"A", "B", ""}, true},
        {"ids that are no index",
         "<languages><language id=\"x\">X</language><language id=\"-1\">N</language><language>Q</language>"
         "<language id=\"0\">A</language></languages>",
         std::vector<std::string>{"A", "", "", ""}, true},
        {"other nodes are ignored", "<languages><other>1</other><language id=\"0\">A</language></languages>",
         std::vector<std::string>{"A", ""}, false},
        {"no languages node", "<other>1</other>", std::nullopt, false},
        {"a later list replaces an earlier one",
         "<languages><language id=\"0\">A</language></languages><languages><language id=\"0\">B</language>"
         "</languages>",
         std::vector<std::string>{"B"}, false},
    };
    for (const auto& c : cases) {
        // A new scratch for each case keeps the languages file of one case from reaching the next.
        ScratchResources scratch;
        if (c.file) scratch.write("_Settings/languages.xml", *c.file);
        // The constructor does the loading, so the resource has to be written before this line.
        LanguageData data;
        EXPECT_EQ(data.name, c.names) << c.name;
        EXPECT_EQ(data.GetDataCount(), c.names ? static_cast<int>(c.names->size()) : 0) << c.name;
        EXPECT_EQ(scratch.countContaining("is skipped") > 0, c.logsSkip) << c.name;
    }
}

TEST(LegacyLanguages, EditsAndSave) {
    ScratchResources scratch;
    LanguageData data;
    ASSERT_EQ(names(data), (std::vector<std::string>{"English"}));
    data.AddLanguage("Korean");
    data.Copy(0);
    // Index 9 is past the end, so nothing is appended; only Copy(0) adds the third name.
    data.Copy(9);
    EXPECT_EQ(names(data), (std::vector<std::string>{"English", "Korean", "English"}));
    EXPECT_EQ(data.GetNameList(true), (std::vector<std::string>{"0: English", "1: Korean", "2: English"}));
    data.RemoveData(0);
    // After the first removal two names are left and index 5 matches neither, so the list stays as
    // it is.
    data.RemoveData(5);
    EXPECT_EQ(names(data), (std::vector<std::string>{"Korean", "English"}));
    EXPECT_EQ(data.GetName(1), "English");
    EXPECT_EQ(data.GetName(2), "");

    ASSERT_TRUE(data.SaveData());
    std::ifstream in(scratch.dataDir() / "Assets/Resources/_Settings/languages.xml", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Ids are written from the current positions: Korean was 1 before English was removed and is
    // saved as 0.
    EXPECT_EQ(written,
              "<languages>\n<language id=\"0\"><![CDATA[Korean]]></language>\n"
              "<language id=\"1\"><![CDATA[English]]></language>\n</languages>\n");
    // The saved text goes back in by the same route that feeds the constructor in the other tests,
    // which proves that the loader accepts the CDATA form the save produces.
    scratch.write("_Settings/languages.xml", written);
    EXPECT_EQ(names(LanguageData()), (std::vector<std::string>{"Korean", "English"}));

    // The samples take the second argument equal to the first, above it and below it. The results
    // match how positions move when one entry is removed: with 2 gone, what stood at 5 stands at
    // 4, while 2 is untouched by the removal of 5.
    EXPECT_EQ(BaseData::CheckForIndex(2, 2), 0);
    EXPECT_EQ(BaseData::CheckForIndex(2, 5), 4);
    EXPECT_EQ(BaseData::CheckForIndex(5, 2), 2);
}

TEST(LegacyLangData, EntriesAcrossLanguages) {
    ScratchResources scratch;
    BaseLangData data;
    EXPECT_EQ(data.GetDataCount(), 0);
    EXPECT_TRUE(data.GetNameList(false).empty());
    EXPECT_EQ(data.GetName(0, 0), "");

    // The last argument is the number of languages. The tables are empty here, so this call
    // creates both, and the same name and description go into each.
    data.AddBaseData("sword", "sharp", 2);
    data.AddBaseData("shield", "round", 2);
    EXPECT_EQ(data.GetDataCount(), 2);
    EXPECT_EQ(data.name.size(), 2u);
    EXPECT_EQ(data.GetName(1, 1), "shield");
    EXPECT_EQ(data.GetDescription(0, 1), "sharp");
    // Icons are held once per entry and not per language, so two entries in two languages give two
    // icons.
    EXPECT_EQ(data.icon, (std::vector<std::string>{"", ""}));
    // The pairs break the lower and the upper bound of the entry index and of the language in
    // turn.
    for (auto [index, lang] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, 2}, {0, -1}})
        EXPECT_EQ(data.GetName(index, lang), "") << index << "/" << lang;
    EXPECT_EQ(data.GetIcon(0), nullptr);
    EXPECT_EQ(data.GetIcon(5), nullptr);

    data.CreateFilterList(false);
    EXPECT_TRUE(scratch.harness().logged("BaseLangData::CreateFilterList: no filter"));
    // The filter is optional and CreateFilterList does not create it; the call above only logs. A
    // caller has to put one in place first.
    data.filter.emplace(0);
    data.CreateFilterList(true);
    EXPECT_EQ(data.filter->nameList, (std::vector<std::string>{"0: sword", "1: shield"}));
    // realID leads from a row of the filtered list back to the entry's index in the data.
    EXPECT_EQ(data.filter->realID, (std::vector<int>{0, 1}));

    data.Copy(0);
    EXPECT_EQ(data.GetName(2, 1), "sword");
    // The entries are sword, shield, sword at this point. Taking out the middle one must shorten
    // the icon list along with the texts, or later icons would belong to the wrong entry.
    data.RemoveData(1);
    EXPECT_EQ(data.name[0].text, (std::vector<std::string>{"sword", "sword"}));
    EXPECT_EQ(data.icon.size(), 2u);

    data.AddLanguage(0);
    EXPECT_EQ(data.name.size(), 3u);
    EXPECT_EQ(data.description.size(), 3u);
    data.RemoveLanguage(1);
    // There is no language 8, so only the removal of language 1 takes effect and the count goes
    // from three to two.
    data.RemoveLanguage(8);
    EXPECT_EQ(data.name.size(), 2u);
    EXPECT_EQ(data.description.size(), 2u);
}

TEST(LegacyLangData, SaveFallsBackToTheFirstLanguageAndLoadSkipsBadIndexes) {
    ScratchResources scratch;
    BaseLangData data;
    data.AddBaseData("sword", "sharp", 2);
    // Only the name in language 1 is blanked. The save below must fill it from language 0 and
    // write "sword" for both.
    data.name[1].text[0] = "";
    data.icon[0] = "sword.png";

    XmlNodeList nodes;
    data.SaveLanguages(nodes, 0);
    std::vector<std::string> seen;
    for (const XmlNodeTable& n : nodes) seen.push_back(n.name() + ":" + n.text("lang") + ":" + n.content());
    // The icon comes first and carries no lang attribute, then name and description follow for
    // each language in turn.
    EXPECT_EQ(seen, (std::vector<std::string>{"icon::sword.png", "name:0:sword", "description:0:sharp", "name:1:sword",
                                              "description:1:sharp"}));

    BaseLangData loaded;
    // The icon list is given its single slot up front, while the languages are added by the name
    // nodes loaded below.
    loaded.icon.resize(1);
    auto node = [](const char* name, const char* lang, const char* content) {
        XmlNodeTable n(name);
        // A null lang leaves the attribute out altogether, as in the icon nodes that a save
        // writes.
        if (lang) n.add("lang", lang);
        n.add(std::string(XMLHandler::CONTENT), content);
        return n;
    };
    struct Step {
        XmlNodeTable node;
        bool skipped;
    };
    // The steps share one object, so their order matters. A name may open only the next language:
    // 2 is refused while just language 0 exists, then 1 is accepted. An unknown node name is
    // passed over without a log line.
    const std::vector<Step> steps = {
        {node("name", "0", "sword"), false},       {node("name", "2", "skips one"), true},
        {node("name", "1", "Schwert"), false},     {node("name", "x", "no number"), true},
        {node("name", "-1", "negative"), true},    {node("description", "0", "sharp"), false},
        {node("icon", nullptr, "sword.png"), false}, {node("other", "0", "ignored"), false},
    };
    for (const auto& s : steps) {
        scratch.harness().clearLog();
        loaded.LoadLanguages(s.node, 0, 1);
        EXPECT_EQ(scratch.countContaining("skipped") > 0, s.skipped) << s.node.name() << s.node.text("lang");
    }
    // Two languages show that the refused indexes 2, x and -1 left no empty language behind.
    EXPECT_EQ(loaded.name.size(), 2u);
    EXPECT_EQ(loaded.GetName(0, 1), "Schwert");
    EXPECT_EQ(loaded.GetDescription(0, 0), "sharp");
    EXPECT_EQ(loaded.icon[0], "sword.png");

    // An entry beyond the language's texts is skipped too.
    scratch.harness().clearLog();
    loaded.LoadLanguages(node("name", "0", "far"), 5, 1);
    EXPECT_TRUE(scratch.countContaining("skipped") > 0);
}

TEST(LegacyLevels, EmptyTablesAnswer) {
    // Nothing is loaded, and each lookup has its own answer for a miss: four spaces for a grade
    // name, one for an insurance name, -1 for money and 0 for a level.
    LevelData data;
    EXPECT_EQ(data.GetGradeName(1), "    ");
    EXPECT_EQ(data.GetInsuranceName(1), " ");
    EXPECT_EQ(data.GetGradeUpMoney(1), -1);
    EXPECT_EQ(data.GetGradeDownMoney(1), -1);
    EXPECT_EQ(data.GetCurrentInsuranceMoney(1), -1);
    EXPECT_EQ(data.GetTotalInsuranceMoney(1), -1);
    EXPECT_EQ(data.GetGradeLevel("Gold"), 0);
    EXPECT_EQ(data.GetGradeCount(), 0);
}

TEST(LegacyLevels, TablesFromTheResourcesSkipDamagedRows) {
    ScratchResources scratch;
    // One bad field costs the whole row. Bad has a fraction as money, NoLevel has no numeric
    // level, Twice repeats the level of Bronze, and Huge exceeds 64 bits. Silver comes before
    // Bronze to show that rows need not be sorted.
    scratch.write("_Settings/grade_table.xml",
                  "<grade>"
                  "<item level=\"2\" name=\"Silver\" down=\"1m\" up=\"1t5w\" insLevel=\"1\" insMoney=\"10w\"/>"
                  "<item level=\"1\" name=\"Bronze\" up=\"5000w\"/>"
                  "<item level=\"3\" name=\"Bad\" up=\"1.5m\"/>"
                  "<item level=\"x\" name=\"NoLevel\"/>"
                  "<item level=\"1\" name=\"Twice\"/>"
                  "<item level=\"4\" name=\"Huge\" down=\"9223373t\"/>"
                  "</grade>");
    scratch.write("_Settings/ins_table.xml",
                  "<insurance><item insLevel=\"0\" insName=\"None\" insMoney=\"0w\"/>"
                  "<item insLevel=\"1\" insName=\"Basic\" insMoney=\"1m\"/>"
                  "<item insLevel=\"3\" insName=\"Gap\" insMoney=\"3w\"/></insurance>");
    LevelData data;
    EXPECT_TRUE(data.LoadLevelData());
    EXPECT_TRUE(data.LoadInsuranceData());
    // All four are grade rows. The gap in the insurance levels is no damaged row and shows up only
    // when a total is asked for.
    EXPECT_EQ(scratch.countContaining("a row is skipped"), 4u);

    EXPECT_EQ(data.GetGradeCount(), 2);
    EXPECT_EQ(data.GetGradeLevel("Silver"), 2);
    EXPECT_EQ(data.GetGradeName(1), "Bronze");
    EXPECT_EQ(data.GetGradeUpMoney(2), T + 5);
    EXPECT_EQ(data.GetGradeDownMoney(2), M);
    EXPECT_EQ(data.GetGradeDownMoney(1), -1);  // no attribute
    EXPECT_EQ(data.GRADE_TABLE().at(1).insLevel, -1);
    EXPECT_EQ(data.GetInsuranceName(1), "Basic");
    EXPECT_EQ(data.GetTotalInsuranceMoney(1), M);
    // A total depends on the levels below as well, so level 3 gives -1 although its own row was
    // loaded.
    EXPECT_EQ(data.GetTotalInsuranceMoney(3), -1);  // level 2 is missing
    EXPECT_TRUE(scratch.harness().logged("LevelData: insurance level 2 below 3 is missing"));

    ASSERT_TRUE(data.SaveLevelData());
    ASSERT_TRUE(data.SaveInsuranceData());
    std::ifstream in(scratch.dataDir() / "Assets/Resources/_Settings/grade_table.xml", std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    scratch.write("_Settings/grade_table.xml", written);
    LevelData again;
    again.LoadLevelData();
    // The whole tables are compared, so fields that had no attribute, such as the down money and
    // insLevel of Bronze, must also survive the save and reload.
    EXPECT_EQ(again.GRADE_TABLE(), data.GRADE_TABLE());
}
