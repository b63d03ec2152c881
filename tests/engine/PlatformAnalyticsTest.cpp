// The desktop analytics file: one JSON line per event with its time, name and parameters,
// text escaped so every line stays one valid object, and rotation at the size limit.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/platform/Analytics.h"
#include "engine/testing/Harness.h"

using engine::AnalyticsParameter;
using engine::FileAnalytics;
using engine::testing::Harness;

namespace {

// A missing file gives an empty list, because the first getline fails, so callers see a wrong
// count instead of an exception. The newline after the last event adds no empty entry, while a raw
// newline inside an event would show up as an extra line.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The clock stands still until a test advances it, so whole lines can be compared, time stamp
// included. Tests read through file() what the analytics object wrote through the runtime's data
// folder.
struct AnalyticsFileTest : ::testing::Test {
    Harness h;
    engine::FixedWallClock clock{engine::FixedWallClock::at(2026, 5, 4, 9, 30, 15)};
    std::filesystem::path file(const std::string& name) { return h.dataDir() / name; }
};

}  // namespace

TEST(JsonQuote, EscapesWhatWouldBreakALine) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\r\t", "\"two\\nlines\\r\\t\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x1f", "\"\\u001f\""},
        {"한국어 (ko)", "\"한국어 (ko)\""},
        {"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::jsonQuote(c.in), c.out) << c.in;
}

TEST_F(AnalyticsFileTest, EachEventIsOneLineWithTimeNameAndParametersInOrder) {
    FileAnalytics analytics(h.runtime().dataFolder(), clock);
    analytics.logEvent("select_content", {{"item_id", "(ko) 3 stage : 2 section"}, {"content_type", "(ko) 3 stage : 2 section"}});
    // The first event keeps second 15 and the next two carry 17, which shows that the time is read
    // at each event and not once at construction.
    clock.advance(std::chrono::seconds(2));
    // An event without parameters still writes an empty object, so a reader can rely on the key
    // being there.
    analytics.logEvent("login");
    analytics.logEvent("share", {{"item_id", "a \"quoted\"\nline"}});
    EXPECT_EQ(lines(file("analytics.jsonl")),
              (std::vector<std::string>{
                  R"({"time":"2026-05-04T09:30:15.000Z","name":"select_content","parameters":{"item_id":"(ko) 3 stage : 2 section","content_type":"(ko) 3 stage : 2 section"}})",
                  R"({"time":"2026-05-04T09:30:17.000Z","name":"login","parameters":{}})",
                  R"({"time":"2026-05-04T09:30:17.000Z","name":"share","parameters":{"item_id":"a \"quoted\"\nline"}})",
              }));
}

// Text from outside (a typed word, a file name) need not be UTF-8; the line must stay JSON.
TEST_F(AnalyticsFileTest, TextThatIsNotUtf8StillGivesALineThatParses) {
    // In turn: a lone continuation byte, a three-byte sequence cut after two, an overlong form,
    // two bytes that UTF-8 does not use, and a valid syllable followed by an invalid lead byte.
    const std::string bad[] = {"\x80", "cut \xED\x95", "overlong \xC0\xAF", "\xFF\xFE", "ok \xED\x95\x9C \xF5"};
    FileAnalytics analytics(h.runtime().dataFolder(), clock);
    // The bad text goes into the event name, the parameter key and the value, so an escape left
    // out in one of the three places makes the parse below fail.
    for (const std::string& text : bad) analytics.logEvent("word " + text, {{"item_" + text, text}});
    const auto got = lines(file("analytics.jsonl"));
    ASSERT_EQ(got.size(), std::size(bad));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(got[i]);
        nlohmann::json line;
        ASSERT_NO_THROW(line = nlohmann::json::parse(got[i]));
        const std::string name = line.at("name");
        // Only the invalid bytes are replaced; the readable text before them stays.
        EXPECT_EQ(name.rfind("word ", 0), 0u);
        EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD marks what was dropped
        ASSERT_EQ(line.at("parameters").size(), 1u);
    }
}

TEST_F(AnalyticsFileTest, RotatesWhenTheNextLineWouldPassTheLimit) {
    // The line break is part of what each event adds to the file, so it has to be counted. The
    // clock is not advanced and "x", "y" and "z" are equally long, so every event in this test has
    // this same size.
    const std::string line = FileAnalytics::formatLine("2026-05-04T09:30:15.000Z", "e", {{"item_id", "x"}}) + "\n";
    // Room for exactly three lines per file.
    FileAnalytics analytics(h.runtime().dataFolder(), clock, "logs/events.jsonl", line.size() * 3);
    // Three lines fill the file to exactly its limit. Reaching the limit is allowed; only a line
    // that would go past it causes a rotation.
    for (int i = 0; i < 3; ++i) analytics.logEvent("e", {{"item_id", "x"}});
    EXPECT_EQ(lines(file("logs/events.jsonl")).size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(file("logs/events.1.jsonl")));

    // The fourth line moves the full file to the name with .1 before the extension and then starts
    // a new one, so the new file holds "y" alone.
    analytics.logEvent("e", {{"item_id", "y"}});
    EXPECT_EQ(lines(file("logs/events.1.jsonl")).size(), 3u);
    ASSERT_EQ(lines(file("logs/events.jsonl")).size(), 1u);
    EXPECT_NE(lines(file("logs/events.jsonl"))[0].find("\"y\""), std::string::npos);

    // The next rotation replaces the older file, so at most two files are kept.
    for (int i = 0; i < 3; ++i) analytics.logEvent("e", {{"item_id", "z"}});
    // The file held "y" and took two "z" lines before it was full; the third "z" rotated it. The
    // older file now begins with "y", and the earlier "x" lines are gone.
    EXPECT_NE(lines(file("logs/events.1.jsonl"))[0].find("\"y\""), std::string::npos);
    EXPECT_EQ(lines(file("logs/events.jsonl")).size(), 1u);
}

TEST_F(AnalyticsFileTest, AnEventLargerThanTheLimitStillGetsWrittenAlone) {
    // Each line is longer than 40 bytes on its own. The first is written all the same, and the
    // second rotates it away, so each file ends up with one line and no event is lost.
    FileAnalytics analytics(h.runtime().dataFolder(), clock, "a.jsonl", 40);
    analytics.logEvent("first", {{"item_id", std::string(100, 'a')}});
    analytics.logEvent("second", {{"item_id", std::string(100, 'b')}});
    EXPECT_EQ(lines(file("a.jsonl")).size(), 1u);
    EXPECT_EQ(lines(file("a.1.jsonl")).size(), 1u);
    EXPECT_NE(lines(file("a.jsonl"))[0].find("second"), std::string::npos);
}

TEST_F(AnalyticsFileTest, ANameOutsideTheDataFolderIsRefusedAndNothingIsWritten) {
    FileAnalytics analytics(h.runtime().dataFolder(), clock, "../escape.jsonl");
    analytics.logEvent("e");
    // The name climbs one level, so the file would appear beside the data folder, in its parent.
    // Logging to a refused name must also return normally.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir().parent_path() / "escape.jsonl"));
}
