// Record files: their exact bytes, text forms, and what happens to a damaged one.

#include <gtest/gtest.h>

#include "data/storage/RecordFile.h"
#include "engine/testing/Harness.h"

using engine::testing::Harness;

TEST(RecordFile, WritesBomDeclarationAndIndentedElements) {
    Harness h;
    pugi::xml_document doc;
    auto root = doc.append_child("list");
    root.append_child("item").append_attribute("index") = "0";
    ASSERT_TRUE(record::save("Test.xml", doc));
    auto bytes = h.runtime().dataFolder().readFile("Test.xml");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n  <item index=\"0\" />\n</list>\n");
    pugi::xml_document back;
    EXPECT_EQ(record::load("Test.xml", back), record::LoadResult::Loaded);
    EXPECT_STREQ(back.document_element().name(), "list");
}

TEST(RecordFile, TextForms) {
    struct FloatCase {
        float value;
        const char* text;
    };
    for (FloatCase c : {FloatCase{0.0f, "0"}, FloatCase{5.0f, "5"}, FloatCase{1234.5f, "1234.5"},
                        FloatCase{0.1f, "0.1"}, FloatCase{123456.79f, "123456.8"}, FloatCase{-2.25f, "-2.25"}}) {
        EXPECT_EQ(record::formatFloat(c.value), c.text) << c.value;
        EXPECT_EQ(record::parseFloat(c.text).value_or(-99.0f), std::stof(c.text));
    }
    EXPECT_EQ(record::formatBool(true), "True");
    EXPECT_EQ(record::formatBool(false), "False");
    for (const char* t : {"True", "true", "TRUE", "tRuE"}) EXPECT_EQ(record::parseBool(t), true) << t;
    for (const char* t : {"False", "false", "FALSE"}) EXPECT_EQ(record::parseBool(t), false) << t;
    for (const char* t : {"", "yes", "1", "Truee"}) EXPECT_FALSE(record::parseBool(t)) << t;
    EXPECT_EQ(record::parseInt("42"), 42);
    EXPECT_FALSE(record::parseInt("4x"));
}

TEST(RecordFile, DamagedFileIsSetAsideAndMissingIsAFirstRun) {
    Harness h;
    auto& folder = h.runtime().dataFolder();
    pugi::xml_document doc;
    EXPECT_EQ(record::load("Nothing.xml", doc), record::LoadResult::Missing);
    ASSERT_TRUE(folder.writeFileAtomic("Broken.xml", "<list><item>"));
    EXPECT_EQ(record::load("Broken.xml", doc), record::LoadResult::Unreadable);
    EXPECT_FALSE(folder.exists("Broken.xml"));
    bool kept = false;
    for (const auto& name : folder.list())
        if (name.rfind("Broken.xml.bad-", 0) == 0) kept = folder.readFile(name) == std::optional<std::string>("<list><item>");
    EXPECT_TRUE(kept);
}
