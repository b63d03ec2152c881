// The desktop analytics file: one JSON line per event with its time, name and parameters,
// text escaped so every line stays one valid object, and rotation at the size limit.

#include <gtest/gtest.h>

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

std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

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
    };
    for (const auto& c : cases) EXPECT_EQ(engine::jsonQuote(c.in), c.out) << c.in;
}

TEST_F(AnalyticsFileTest, EachEventIsOneLineWithTimeNameAndParametersInOrder) {
    FileAnalytics analytics(h.runtime().dataFolder(), clock);
    analytics.logEvent("select_content", {{"item_id", "(ko) 3 stage : 2 section"}, {"content_type", "(ko) 3 stage : 2 section"}});
    clock.advance(std::chrono::seconds(2));
    analytics.logEvent("login");
    analytics.logEvent("share", {{"item_id", "a \"quoted\"\nline"}});
    EXPECT_EQ(lines(file("analytics.jsonl")),
              (std::vector<std::string>{
                  R"({"time":"2026-05-04T09:30:15.000Z","name":"select_content","parameters":{"item_id":"(ko) 3 stage : 2 section","content_type":"(ko) 3 stage : 2 section"}})",
                  R"({"time":"2026-05-04T09:30:17.000Z","name":"login","parameters":{}})",
                  R"({"time":"2026-05-04T09:30:17.000Z","name":"share","parameters":{"item_id":"a \"quoted\"\nline"}})",
              }));
}

TEST_F(AnalyticsFileTest, RotatesWhenTheNextLineWouldPassTheLimit) {
    const std::string line = FileAnalytics::formatLine("2026-05-04T09:30:15.000Z", "e", {{"item_id", "x"}}) + "\n";
    // Room for exactly three lines per file.
    FileAnalytics analytics(h.runtime().dataFolder(), clock, "logs/events.jsonl", line.size() * 3);
    for (int i = 0; i < 3; ++i) analytics.logEvent("e", {{"item_id", "x"}});
    EXPECT_EQ(lines(file("logs/events.jsonl")).size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(file("logs/events.1.jsonl")));

    analytics.logEvent("e", {{"item_id", "y"}});
    EXPECT_EQ(lines(file("logs/events.1.jsonl")).size(), 3u);
    ASSERT_EQ(lines(file("logs/events.jsonl")).size(), 1u);
    EXPECT_NE(lines(file("logs/events.jsonl"))[0].find("\"y\""), std::string::npos);

    // The next rotation replaces the older file, so at most two files are kept.
    for (int i = 0; i < 3; ++i) analytics.logEvent("e", {{"item_id", "z"}});
    EXPECT_NE(lines(file("logs/events.1.jsonl"))[0].find("\"y\""), std::string::npos);
    EXPECT_EQ(lines(file("logs/events.jsonl")).size(), 1u);
}

TEST_F(AnalyticsFileTest, AnEventLargerThanTheLimitStillGetsWrittenAlone) {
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
    EXPECT_FALSE(std::filesystem::exists(h.dataDir().parent_path() / "escape.jsonl"));
}
