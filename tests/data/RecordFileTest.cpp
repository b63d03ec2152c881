// Record files: their exact bytes, text forms, and what happens to a damaged one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/progress/Tbl_StageSection.h"
#include "data/quests/Tbl_Quest.h"
#include "data/storage/RecordFile.h"
#include "data/storage/XmlText.h"
#include "data/wordbook/Tbl_CustomSection.h"
#include "data/wordbook/Tbl_Word_Custom.h"
#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"

using engine::testing::Harness;
namespace fs = std::filesystem;

namespace {

// Goes through the real directory and does not filter by file type, so a pipe or a link that was
// set aside is found as well.
std::vector<std::string> asideOf(Harness& h, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(h.dataDir()))
        if (entry.path().filename().string().rfind(name + ".bad-", 0) == 0) out.push_back(entry.path().string());
    return out;
}

// Counts error lines only, so a mention of the same file at another level does not upset the
// expected numbers.
std::vector<std::string> errorsContaining(const Harness& h, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& line : h.log())
        if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) out.push_back(line.text);
    return out;
}

std::string nested(int depth, const std::string& inner) {
    std::string out;
    // Each level adds seven characters, three for the opening tag and four for the closing one.
    // Reserving them matters for the 200000 levels used below.
    out.reserve(static_cast<std::size_t>(depth) * 7 + inner.size());
    for (int i = 0; i < depth; ++i) out += "<a>";
    out += inner;
    for (int i = 0; i < depth; ++i) out += "</a>";
    return out;
}

}  // namespace

TEST(RecordFile, WritesBomDeclarationAndIndentedElements) {
    Harness h;
    pugi::xml_document doc;
    auto root = doc.append_child("list");
    root.append_child("item").append_attribute("index") = "0";
    ASSERT_TRUE(record::save("Test.xml", doc));
    auto bytes = h.runtime().dataFolder().readFile("Test.xml");
    ASSERT_TRUE(bytes);
    // The declaration is not in the document built above, so the save adds it along with the byte
    // order mark. The load that follows must accept both.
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
    // Floats are written with up to seven significant digits and no trailing zeros, so 123456.79
    // becomes "123456.8" and 5.0 becomes "5".
    for (FloatCase c : {FloatCase{0.0f, "0"}, FloatCase{5.0f, "5"}, FloatCase{1234.5f, "1234.5"},
                        FloatCase{0.1f, "0.1"}, FloatCase{123456.79f, "123456.8"}, FloatCase{-2.25f, "-2.25"}}) {
        EXPECT_EQ(record::formatFloat(c.value), c.text) << c.value;
        // Compared with the value of the text and not with the original, since 123456.8 has
        // already lost a digit. The fallback -99 equals none of the cases, so a failed parse shows
        // up as a mismatch.
        EXPECT_EQ(record::parseFloat(c.text).value_or(-99.0f), std::stof(c.text));
    }
    EXPECT_EQ(record::formatBool(true), "True");
    EXPECT_EQ(record::formatBool(false), "False");
    for (const char* t : {"True", "true", "TRUE", "tRuE"}) EXPECT_EQ(record::parseBool(t), true) << t;
    for (const char* t : {"False", "false", "FALSE"}) EXPECT_EQ(record::parseBool(t), false) << t;
    for (const char* t : {"", "yes", "1", "Truee"}) EXPECT_FALSE(record::parseBool(t)) << t;
    EXPECT_EQ(record::parseInt("42"), 42);
    // Text with anything after the digits is refused as a whole, and the leading 4 is not
    // returned.
    EXPECT_FALSE(record::parseInt("4x"));
}

TEST(RecordFile, DamagedFileIsSetAsideAndMissingIsAFirstRun) {
    Harness h;
    auto& folder = h.runtime().dataFolder();
    pugi::xml_document doc;
    // Missing and Unreadable are separate answers: the first is a normal start, the second means
    // that a file was there and has been moved away.
    EXPECT_EQ(record::load("Nothing.xml", doc), record::LoadResult::Missing);
    ASSERT_TRUE(folder.writeFileAtomic("Broken.xml", "<list><item>"));
    EXPECT_EQ(record::load("Broken.xml", doc), record::LoadResult::Unreadable);
    EXPECT_FALSE(folder.exists("Broken.xml"));
    bool kept = false;
    // The name ends in a part the test cannot know, so the file is found by its beginning and then
    // compared byte for byte.
    for (const auto& name : folder.list())
        if (name.rfind("Broken.xml.bad-", 0) == 0) kept = folder.readFile(name) == std::optional<std::string>("<list><item>");
    EXPECT_TRUE(kept);
}

TEST(RecordFile, OnlyARegularFileWithinTheLimitIsRead) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool loads;
        const char* reason;  // in the log line that names the file
    };
    // Opening a pipe without a writer can block, and reading /dev/zero has no end. The kind and
    // size of the file must therefore be settled before its contents are read.
    const std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false,
         "not a regular file"},
        {"17 MB", [](const fs::path& p) {
             std::ofstream out(p, std::ios::binary);
             // Well-formed XML of 17 x 1048576 spaces plus 13 bytes of tags, so only the size can
             // be the reason for refusing it.
             out << "<list>" << std::string(17u << 20, ' ') << "</list>";
         }, false, "too large"},
        {"a plain file", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "<list><item/></list>"; }, true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const fs::path file = h.dataDir() / "StageSectionInfo.xml";
        c.make(file);
        pugi::xml_document doc;
        if (c.loads) {
            EXPECT_EQ(record::load("StageSectionInfo.xml", doc), record::LoadResult::Loaded);
            EXPECT_STREQ(doc.document_element().name(), "list");
            EXPECT_TRUE(errorsContaining(h, file.string()).empty());
            continue;
        }
        EXPECT_EQ(record::load("StageSectionInfo.xml", doc), record::LoadResult::Unreadable);
        auto lines = errorsContaining(h, file.string());
        // Must stop here when nothing was logged, because the next line takes the first entry.
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().find(c.reason), std::string::npos) << lines.front();
        // Whatever it was, it is kept beside, and the next save starts a fresh file.
        EXPECT_EQ(asideOf(h, "StageSectionInfo.xml").size(), 1u);
        // Looks at the name itself without following a link. A plain existence check would ask
        // about the link's target instead.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    }
}

TEST(RecordFile, DeepNestingIsUnreadableAndTextIsGatheredWithoutRecursion) {
    std::string text;
    pugi::xml_document doc;
    // The root counts as a level, so the limit less one inside it is the deepest tree accepted.
    // The text comes from a nested element, a sibling and a CDATA section, gathered in document
    // order.
    const std::string shallow = "<r>" + nested(record::kMaxXmlDepth - 1, "x") + "<b>y</b><![CDATA[z]]></r>";
    ASSERT_TRUE(doc.load_string(shallow.c_str()));
    EXPECT_TRUE(record::appendInnerText(doc.document_element(), text));
    EXPECT_EQ(text, "xyz");
    EXPECT_FALSE(record::nestsDeeperThan(doc.document_element()));
    // One level more is too deep.
    ASSERT_TRUE(doc.load_string(("<r>" + nested(record::kMaxXmlDepth, "x") + "</r>").c_str()));
    EXPECT_FALSE(record::appendInnerText(doc.document_element(), text));
    EXPECT_TRUE(record::nestsDeeperThan(doc.document_element()));

    // At 200000 levels a function that called itself once per level could exhaust the stack, so a
    // crash here would mean recursion had crept in.
    const std::string deep = "<r>" + nested(200000, "x") + "</r>";
    ASSERT_TRUE(doc.load_string(deep.c_str()));
    text.clear();
    EXPECT_FALSE(record::appendInnerText(doc.document_element(), text));
    // Accepts the document node as well as an element, which spares a caller from looking up the
    // root first.
    EXPECT_TRUE(record::nestsDeeperThan(doc));

    Harness h;
    ASSERT_TRUE(h.runtime().dataFolder().writeFileAtomic("Deep.xml", deep));
    // The file is well-formed, yet it is treated like a damaged one: refused, logged once and set
    // aside.
    EXPECT_EQ(record::load("Deep.xml", doc), record::LoadResult::Unreadable);
    EXPECT_EQ(errorsContaining(h, "nest deeper").size(), 1u);
    EXPECT_EQ(asideOf(h, "Deep.xml").size(), 1u);
}

TEST(RecordFile, CarriageReturnsComeBackAsWritten) {
    Harness h;
    // XML parsers turn a plain carriage return, alone or before a newline, into a newline, so the
    // save has to write it in a form that survives reading. The lone "\r" also covers text made of
    // whitespace only.
    for (const std::string value : {"a\r\nb", "a\rb", "\r", "a\nb\r\n"}) {
        SCOPED_TRACE(value);
        pugi::xml_document doc;
        auto item = doc.append_child("list").append_child("item");
        item.text() = value.c_str();
        item.append_attribute("note") = value.c_str();
        ASSERT_TRUE(record::save("Text.xml", doc));
        pugi::xml_document back;
        ASSERT_EQ(record::load("Text.xml", back), record::LoadResult::Loaded);
        EXPECT_EQ(std::string(back.document_element().child("item").text().get()), value);
        // Checked separately from the element text, since attribute values go through their own
        // escaping and whitespace rules.
        EXPECT_EQ(std::string(back.document_element().child("item").attribute("note").value()), value);
    }
}

TEST(RecordFile, AFileThatDoesNotParseLogsOneLoadErrorLine) {
    struct Case {
        const char* file;
        std::function<void()> load;
    };
    // Each table loads its file in its constructor, so building and dropping one is enough to
    // produce the log line.
    const std::vector<Case> cases = {
        {"StageSectionInfo.xml", [] { Tbl_StageSection table("StageSectionInfo.xml"); }},
        {"word_custom.xml", [] { Tbl_Word_Custom table("word_custom.xml"); }},
        {"CustomSectionInfo.xml", [] { Tbl_CustomSection table("CustomSectionInfo.xml"); }},
        {"Quest.xml", [] { Tbl_Quest table("Quest.xml", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Harness h;
        // The item is still open when the list closes, which gives all four tables the same parser
        // error.
        ASSERT_TRUE(h.runtime().dataFolder().writeFileAtomic(c.file, "<list><item index=\"0\"></list>"));
        c.load();
        const std::string path = (h.dataDir() / c.file).string();
        auto lines = errorsContaining(h, c.file);
        // Exactly one line: the table must not report again what the file loader has already
        // logged, or the other way round.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(path + " load error : Start-end tags mismatch at offset ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    }
}

// A record file is never written or read through a link that leads out of the data folder; a
// link out as the file's own name is set aside unread and the save writes a file of its own.
TEST(RecordFile, LinksOutOfTheDataFolderAreNeitherWrittenNorReadThrough) {
    const std::string outsideBytes = "<list><item index=\"7\" /></list>";
    struct Row {
        const char* what;
        std::function<bool()> op;
        bool answer;
    };
    pugi::xml_document doc;
    doc.append_child("list").append_child("item").append_attribute("index") = "0";
    // The operations are stored and run later because they need the harness that the loop creates
    // for each row. Saving over the file link is the one that succeeds, as it replaces the link
    // and does not write through it.
    const std::vector<Row> rows = {
        {"save through a folder link", [&] { return record::save("out/z.xml", doc); }, false},
        {"load through a folder link",
         [] {
             pugi::xml_document read;
             return record::load("out/z.xml", read) == record::LoadResult::Loaded;
         },
         false},
        {"load a file link", [] {
             pugi::xml_document read;
             return record::load("z.xml", read) == record::LoadResult::Loaded;
         },
         false},
        {"save over a file link", [&] { return record::save("z.xml", doc); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Harness h;
        // A sibling of the data folder, named after it so that different runs do not collide. It
        // lies outside the folder the harness manages, so the loop removes it itself.
        const fs::path outside = h.dataDir().parent_path() / (h.dataDir().filename().string() + "-outside");
        fs::create_directories(outside);
        std::ofstream(outside / "z.xml", std::ios::binary) << outsideBytes;
        fs::create_symlink(outside, h.dataDir() / "out");
        fs::create_symlink(outside / "z.xml", h.dataDir() / "z.xml");

        EXPECT_EQ(row.op(), row.answer);

        std::ifstream in(outside / "z.xml", std::ios::binary);
        // The outside file must keep its bytes even in the row where the save succeeds.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), outsideBytes);
        // Still one entry, so no new file and no leftover temporary file was created on the far
        // side of the link.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
        fs::remove_all(outside);
    }
}
