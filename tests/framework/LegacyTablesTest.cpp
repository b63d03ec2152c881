// The legacy error-code table and the string table's keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/legacy/ErrorCodesManager.h"
#include "framework/legacy/StringEnumeration.h"

using engine::testing::Harness;

TEST(ErrorCodes, RecordsPlaceholdersAndDefaults) {
    Harness h;
    ErrorCodesManager::loadFromText(std::string_view(
        "ERRCD\r\n7\nCode {error_code} failed\\nTry again\nTitle {error_code}\n-5\nNULL\nIgnored\n7\nLater {error_code}\nT\n"));
    struct Case {
        int code;
        std::string message;
        std::string title;
        bool ignore;
    };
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
    EXPECT_EQ(ErrorCodesManager::getErrorString(3), "Code 3\nagain");
    EXPECT_EQ(ErrorCodesManager::getErrorStringTitle(3), "3!");
}

TEST(ErrorCodes, BadTextsLeaveTheDefaultsOnly) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool failedLogged;
        std::size_t records;  // code -1 included
    };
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
        Harness h;
        if (c.text) ErrorCodesManager::loadFromText(std::string_view(*c.text));
        else ErrorCodesManager::loadFromText(std::nullopt);
        EXPECT_EQ(h.logged("Failed to load error code data."), c.failedLogged);
        ASSERT_NE(ErrorCodesManager::errorCodes(), nullptr);
        EXPECT_EQ(ErrorCodesManager::errorCodes()->size(), c.records);
        EXPECT_EQ(ErrorCodesManager::errorCodeTitles()->size(), c.records);
        EXPECT_FALSE(ErrorCodesManager::isSetToIgnore(2));
    }
    Harness h;
    ErrorCodesManager::loadFromText(std::string_view("ERRCD\n-1\nmine {error_code}\nmine\n"));
    EXPECT_EQ(ErrorCodesManager::getErrorString(9), "mine 9");
}

TEST(ErrorCodes, FirstUseReadsTheAssetOnce) {
    Harness h;  // the shipped resources hold no error codes
    EXPECT_EQ(ErrorCodesManager::getErrorStringTitle(1), "Error!");
    EXPECT_EQ(ErrorCodesManager::getErrorString(1), "[1] Error occurred!");
    EXPECT_EQ(h.countLogged("Failed to load error code data."), 1u);
}

TEST(StringKeys, TheEnumerationFollowsTheTableOrder) {
    const auto& info = enumInfo(STRING_KEYS{});
    std::vector<std::string> names;
    for (int v = 0; v < 169; ++v) names.push_back(info.nameOf(v));
    EXPECT_EQ(names.front(), "ALRAM_IS_NOT_USEABLE_ITEM");
    EXPECT_EQ(names.back(), "USERINFO_RECORD");
    EXPECT_EQ(engine::enumName(STRING_KEYS::Maximum), "Maximum");
    EXPECT_EQ(static_cast<int>(STRING_KEYS::USERINFO_RECORD), 168);
    // The table's order: the lower-cased bytes first, case breaking ties.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        std::string la = a, lb = b;
        for (char& c : la) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : lb) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return la != lb ? la < lb : a < b;
    });
    EXPECT_EQ(sorted, names);
}
