// The content files of the runner world: the JSON reader, the shipped themes and runner models
// as the game reads them, and what a broken file turns into.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/runner/RunnerModel.h"
#include "game/world/JsonValue.h"
#include "game/world/StageTheme.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(LEXI_RESOURCES);

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "; ";
    return out;
}

}  // namespace

TEST(JsonValueTest, ReadsValuesAndRefusesBrokenText) {
    auto doc = JsonValue::parse("\xEF\xBB\xBF {\"a\": [1, -2.5e1, true, null], \"s\": \"x\\u00e9\\n\", \"o\": {}}");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->get("a")->items().size(), 4u);
    EXPECT_EQ(doc->get("a")->items()[1].asNumber(), -25.0);
    EXPECT_EQ(doc->string("s"), "x\xC3\xA9\n");
    EXPECT_TRUE(doc->get("o")->isObject());
    EXPECT_EQ(doc->get("missing"), nullptr);
    EXPECT_EQ(doc->number("s", 3.0f), 3.0f) << "a mistyped member reads as the fallback";

    const char* broken[] = {"", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1} x", "\"open", "[1 2]", "tru", "{a: 1}",
                            "[\"\\q\"]", "-", "1.2.3"};
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(JsonValue::parse(text, &error)) << text;
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
    }
    // Nesting is bounded so that a hostile file cannot exhaust the stack.
    EXPECT_FALSE(JsonValue::parse(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(StageThemeTest, ShippedThemesReadCleanly) {
    for (const char* name : {"meadow", "city", "snow"}) {
        std::vector<std::string> problems;
        auto theme = StageTheme::parse(readFile(kResources / "Themes" / (std::string(name) + ".json")), problems);
        ASSERT_TRUE(theme) << name;
        EXPECT_TRUE(problems.empty()) << name << ": " << joined(problems);
        EXPECT_EQ(theme->name, name);
        EXPECT_EQ(theme->pieceLength, 30.0f);
        EXPECT_FALSE(theme->pieces.empty());
        EXPECT_FALSE(theme->obstacles.empty());
        bool anyObstacle = false;
        for (const auto& piece : theme->pieces) anyObstacle = anyObstacle || !piece.obstacles.empty();
        EXPECT_TRUE(anyObstacle) << name;
    }
}

TEST(StageThemeTest, BadPlacementsAndPartsAreLeftOut) {
    const std::string text = R"({"name": "t", "track": {"width": 4},
      "props": [{"kind": "tree", "bounds": [1, 2, 1], "parts": [
          {"shape": "box", "size": [1, 1, 1], "pos": [0, 0.5, 0], "color": "#112233"},
          {"shape": "cone", "size": [1, 1, 1], "pos": [0, 0, 0]},
          {"shape": "box", "size": [1, 1], "pos": [0, 0, 0]},
          {"shape": "box", "size": [0, 1, 1], "pos": [0, 0, 0]}]}],
      "obstacles": [{"kind": "crate", "parts": [{"size": [1, 1, 1], "pos": [0, 0.5, 0], "color": "bad"}]}],
      "pieces": [{"props": [{"kind": "tree", "x": -5, "z": 3}, {"kind": "tree", "x": 1, "z": 3},
                            {"kind": "rock", "x": 6, "z": 3}],
                  "obstacles": [{"kind": "crate", "x": 0.5, "z": 20}, {"kind": "crate", "x": 4, "z": 20},
                                {"kind": "crate", "x": 0, "z": 45}]}]})";
    std::vector<std::string> problems;
    auto theme = StageTheme::parse(text, problems);
    ASSERT_TRUE(theme);
    ASSERT_EQ(theme->props.size(), 1u);
    EXPECT_EQ(theme->props[0].parts.size(), 1u) << joined(problems);
    EXPECT_EQ(theme->props[0].parts[0].color, engine::Color::rgba8(0x11, 0x22, 0x33));
    EXPECT_EQ(theme->obstacles[0].parts[0].color, engine::Color::white()) << "a bad colour reads as white";
    ASSERT_EQ(theme->pieces.size(), 1u);
    ASSERT_EQ(theme->pieces[0].props.size(), 1u);
    EXPECT_EQ(theme->pieces[0].props[0].x, -5.0f);
    ASSERT_EQ(theme->pieces[0].obstacles.size(), 1u);
    EXPECT_EQ(theme->pieces[0].obstacles[0].x, 0.5f);
    EXPECT_EQ(problems.size(), 7u) << joined(problems);

    problems.clear();
    EXPECT_FALSE(StageTheme::parse("[1]", problems));
    EXPECT_FALSE(StageTheme::parse("{", problems));
    EXPECT_EQ(problems.size(), 2u);
}

TEST(RunnerModelTest, ShippedModelsHaveTheLimbsThePoseSwings) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kResources / "Prefabs/Runner")) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        std::string name = entry.path().stem().string();
        std::vector<std::string> problems;
        auto model = RunnerModel::parse(readFile(entry.path()), problems);
        ASSERT_TRUE(model) << name;
        EXPECT_TRUE(problems.empty()) << name << ": " << joined(problems);
        EXPECT_EQ(model->name, name);
        for (const char* part : {"head", "body", "arm_l", "arm_r", "leg_l", "leg_r", "eye_l", "eye_r"})
            EXPECT_NE(model->part(part), nullptr) << name << " " << part;
        for (const char* leg : {"leg_l", "leg_r"})
            if (const RunnerPart* p = model->part(leg)) {
                EXPECT_TRUE(p->pivot) << name << " " << leg;
            }
        EXPECT_GE(model->height, 1.2f);
        EXPECT_LE(model->height, 2.0f);
    }
    EXPECT_GT(count, 0);
}

TEST(RunnerModelTest, BrokenPartsAreLeftOutOrDetached) {
    const std::string text = R"({"name": "m", "parts": [
        {"part": "arm_r", "size": [0.1, 0.4, 0.1], "pos": [0.3, 0.8, 0], "pivot": [0.3, 1.0, 0]},
        {"part": "leg_l", "size": [0.1, 0.4, 0.1], "pos": [-0.1, 0.2, 0]},
        {"part": "sword", "size": [0.1, 0.1, 0.5], "pos": [0.3, 0.6, 0.3], "attach": "arm_r"},
        {"part": "shield", "size": [0.1, 0.3, 0.3], "pos": [-0.3, 0.6, 0], "attach": "leg_l"},
        {"part": "ghost", "size": [0.1, 0.1, 0.1], "pos": [0, 0, 0], "attach": "nothing"},
        {"part": "arm_r", "size": [0.1, 0.4, 0.1], "pos": [0, 0, 0]},
        {"part": "", "size": [0.1, 0.4, 0.1], "pos": [0, 0, 0]},
        {"part": "bad", "size": "big", "pos": [0, 0, 0]}]})";
    std::vector<std::string> problems;
    auto model = RunnerModel::parse(text, problems);
    ASSERT_TRUE(model);
    std::vector<std::string> names;
    for (const auto& p : model->parts) names.push_back(p.name + ":" + p.attach);
    EXPECT_EQ(names, (std::vector<std::string>{"arm_r:", "leg_l:", "sword:arm_r", "shield:", "ghost:"}));
    EXPECT_EQ(problems.size(), 5u) << joined(problems);
    EXPECT_FALSE(RunnerModel::parse("nope", problems));
}
