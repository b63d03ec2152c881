// The content files of the runner world: the shipped themes and runner models
// as the game reads them, and what a broken file turns into.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/runner/RunnerModel.h"
#include "game/world/StageTheme.h"

namespace {

namespace fs = std::filesystem;

// LEXI_RESOURCES is a macro that must expand to the resource folder's path when this is compiled.
const fs::path kResources = fs::path(LEXI_RESOURCES);

// Binary mode hands the parser the bytes unchanged. A file that cannot be opened gives an empty
// string and no error, so the failure has to show in the caller's check of the parse result.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts the whole problem list into a failure message, so a wrong count also tells which problems
// were found.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "; ";
    return out;
}

}  // namespace

TEST(StageThemeTest, ShippedThemesReadCleanly) {
    for (const char* name : {"meadow", "city", "snow"}) {
        std::vector<std::string> problems;
        // The theme's name must equal its file name without the extension, so renaming one means
        // changing the other.
        auto theme = StageTheme::parse(readFile(kResources / "Themes" / (std::string(name) + ".json")), problems);
        ASSERT_TRUE(theme) << name;
        EXPECT_TRUE(problems.empty()) << name << ": " << joined(problems);
        EXPECT_EQ(theme->name, name);
        // The generator's tests lay their pieces 30 apart; a shipped theme with another length
        // fails here.
        EXPECT_EQ(theme->pieceLength, 30.0f);
        EXPECT_FALSE(theme->pieces.empty());
        EXPECT_FALSE(theme->obstacles.empty());
        // A single piece may be free of obstacles, but a theme in which every piece is free of
        // them is rejected.
        bool anyObstacle = false;
        for (const auto& piece : theme->pieces) anyObstacle = anyObstacle || !piece.obstacles.empty();
        EXPECT_TRUE(anyObstacle) << name;
    }
}

TEST(StageThemeTest, BadPlacementsAndPartsAreLeftOut) {
    // The track is 4 wide and so reaches 2 to either side of the centre. No piece_length is given,
    // so the default of 30 applies.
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
    // Only the box with three positive sizes survives. The cone, the size with two numbers and the
    // size containing a zero are each dropped without losing the prop itself.
    EXPECT_EQ(theme->props[0].parts.size(), 1u) << joined(problems);
    EXPECT_EQ(theme->props[0].parts[0].color, engine::Color::rgba8(0x11, 0x22, 0x33));
    EXPECT_EQ(theme->obstacles[0].parts[0].color, engine::Color::white()) << "a bad colour reads as white";
    ASSERT_EQ(theme->pieces.size(), 1u);
    // The tree at x = 1 would stand on the track, and no prop of kind rock is defined, which
    // leaves the tree at -5.
    ASSERT_EQ(theme->pieces[0].props.size(), 1u);
    EXPECT_EQ(theme->pieces[0].props[0].x, -5.0f);
    // The crate at x = 4 is beyond the track's edge at 2, and the one at z = 45 is past the
    // piece's end at 30.
    ASSERT_EQ(theme->pieces[0].obstacles.size(), 1u);
    EXPECT_EQ(theme->pieces[0].obstacles[0].x, 0.5f);
    // Seven entries are left out, three tree parts and four placements, which accounts for the
    // seven problems.
    EXPECT_EQ(problems.size(), 7u) << joined(problems);

    // parse adds to the list it is given and does not empty it, so the list is cleared once here
    // and the two refused texts below bring it to 2. The first is valid JSON but not an object;
    // the second is cut short.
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
        // The model's name must match its file name, as with the themes.
        EXPECT_EQ(model->name, name);
        for (const char* part : {"head", "body", "arm_l", "arm_r", "leg_l", "leg_r", "eye_l", "eye_r"})
            EXPECT_NE(model->part(part), nullptr) << name << " " << part;
        // The pivot is optional in the format, yet the shipped legs must have one to swing about.
        // A missing leg has already failed in the loop above, so the null test here only avoids
        // reading through it.
        for (const char* leg : {"leg_l", "leg_r"})
            if (const RunnerPart* p = model->part(leg)) {
                EXPECT_TRUE(p->pivot) << name << " " << leg;
            }
        // Shipped models are held to a narrower range than the parser allows, which accepts
        // heights from 0.5 to 4.
        EXPECT_GE(model->height, 1.2f);
        EXPECT_LE(model->height, 2.0f);
    }
    // Without this, a folder holding no models would pass, since the loop body would never run.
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
    // Attaching needs a target with a pivot. The sword stays on arm_r, but leg_l has no pivot and
    // "nothing" does not exist, so shield and ghost are kept with an empty attach. The second
    // arm_r, the unnamed part and the one with a text for its size are dropped.
    EXPECT_EQ(names, (std::vector<std::string>{"arm_r:", "leg_l:", "sword:arm_r", "shield:", "ghost:"}));
    // Two detached parts and three dropped ones make five.
    EXPECT_EQ(problems.size(), 5u) << joined(problems);
    EXPECT_FALSE(RunnerModel::parse("nope", problems));
}

namespace {

// A small theme with one value replaced: `field` is "$LEN", "$CLEAR", "$TRACK", "$GROUND",
// "$BOUNDS", "$PIECES" or "$PARTS"; the others keep sane values.
std::string themeWith(const std::string& field, const std::string& value) {
    std::string text = R"({"name": "t", "piece_length": $LEN, "start_clear": $CLEAR, "ground": {"width": $GROUND}, "track": {"width": $TRACK},
      "obstacles": [{"kind": "crate", "bounds": $BOUNDS, "parts": [$PARTS]}],
      "pieces": [$PIECES]})";
    // Values go in as raw JSON, so a caller can pass a list, a quoted text or something invalid.
    // The default crate stands at z = 0.5 so that it still fits when the piece length is pulled up
    // to only 1; farther out it would add a problem of its own.
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"$LEN", "30"},
        {"$CLEAR", "0"},
        {"$GROUND", "80"},
        {"$TRACK", "5"},
        {"$BOUNDS", "[1, 1, 1]"},
        {"$PARTS", R"({"size": [1, 1, 1], "pos": [0, 0.5, 0]})"},
        {"$PIECES", R"({"obstacles": [{"kind": "crate", "x": 0, "z": 0.5}]})"}};
    for (const auto& [token, fallback] : defaults) {
        const std::string& with = token == field ? value : fallback;
        // Each token occurs once in the text. If one were missing, find would return npos and
        // replace would throw. A field that matches no token leaves a theme made of defaults only.
        text.replace(text.find(token), token.size(), with);
    }
    return text;
}

// Puts commas between the items only, since JSON allows none after the last one.
std::string repeated(const std::string& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? ", " : "") + item;
    return out;
}

// Looks for a fragment inside each problem, so a case can name just the part of the message that
// matters to it.
bool anyMentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(StageThemeTest, SizesAndCountsAreKeptWithinBounds) {
    const std::string crate = R"({"kind": "crate", "x": 0, "z": 10})";
    const std::string part = R"({"size": [1, 1, 1], "pos": [0, 0.5, 0]})";
    struct Case {
        const char* name;
        std::string field, value;
        std::function<void(const StageTheme&)> check;
        const char* problem;  // a part of one problem described
        std::size_t count = 1;  // problems described: one per value read
    };
    // Out-of-range numbers are pulled to the nearest limit and reported once per value, not per
    // component: bounds of [1e5, 1, -2] change in two places but count as one problem. 1e39 is too
    // large for a float yet fits a double, so it is limited like any other number.
    const std::vector<Case> cases = {
        {"a very long piece", "$LEN", "30000", [](const StageTheme& t) { EXPECT_EQ(t.pieceLength, 120.0f); },
         "piece_length 30000 is outside 1 to 120; 120 used"},
        {"a negative piece", "$LEN", "-5", [](const StageTheme& t) { EXPECT_EQ(t.pieceLength, 1.0f); },
         "piece_length -5"},
        {"beyond a float", "$LEN", "1e39", [](const StageTheme& t) { EXPECT_EQ(t.pieceLength, 120.0f); },
         "piece_length 1e+39"},
        {"a text for a number", "$LEN", "\"long\"", [](const StageTheme& t) { EXPECT_EQ(t.pieceLength, 30.0f); },
         "piece_length is not a finite number"},
        // Only the piece at the start line is kept clear.
        {"a clear start beyond its piece", "$CLEAR", "45", [](const StageTheme& t) { EXPECT_EQ(t.startClear, 30.0f); },
         "start_clear 45 is longer than a piece; 30 used"},
        {"a clear start behind the start line", "$CLEAR", "-5", [](const StageTheme& t) { EXPECT_EQ(t.startClear, 0.0f); },
         "start_clear -5"},
        {"a wide track", "$TRACK", "1e6", [](const StageTheme& t) { EXPECT_EQ(t.trackWidth, 20.0f); }, "track.width"},
        {"a negative ground", "$GROUND", "-80", [](const StageTheme& t) { EXPECT_EQ(t.groundWidth, 0.0f); },
         "ground.width"},
        {"a huge obstacle", "$BOUNDS", "[1e5, 1, -2]",
         [](const StageTheme& t) { EXPECT_EQ(t.obstacles.at(0).bounds, glm::vec3(100.0f, 1.0f, 0.01f)); },
         "crate bounds"},
        {"a huge part", "$PARTS", R"({"size": [1, 1e9, 1], "pos": [0, -1e9, 0]})",
         [](const StageTheme& t) {
             // A failed ASSERT leaves only this lambda, which protects the indexing below; the
             // test then carries on with the problem checks. Size and position are two values,
             // hence the count of 2.
             ASSERT_EQ(t.obstacles.at(0).parts.size(), 1u);
             EXPECT_EQ(t.obstacles[0].parts[0].size.y, 100.0f);
             EXPECT_EQ(t.obstacles[0].parts[0].pos.y, -100.0f);
         },
         "crate size", 2},
        {"many parts", "$PARTS", repeated(part, 1000),
         [](const StageTheme& t) { EXPECT_EQ(t.obstacles.at(0).parts.size(), 64u); },
         "crate parts has 1000 entries; only the first 64 are read"},
        {"many pieces", "$PIECES", repeated("{}", 5000), [](const StageTheme& t) { EXPECT_EQ(t.pieces.size(), 32u); },
         "pieces has 5000 entries"},
        {"many placements", "$PIECES", "{\"obstacles\": [" + repeated(crate, 500) + "]}",
         [](const StageTheme& t) { EXPECT_EQ(t.pieces.at(0).obstacles.size(), 64u); },
         "pieces[0].obstacles has 500 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        auto theme = StageTheme::parse(themeWith(c.field, c.value), problems);
        ASSERT_TRUE(theme);
        c.check(*theme);
        // An exact count also shows that the default values raise no problems themselves.
        EXPECT_EQ(problems.size(), c.count) << joined(problems);
        EXPECT_TRUE(anyMentions(problems, c.problem)) << joined(problems);
    }
    // Not numbers at all: the file is refused as a whole.
    for (const char* value : {"NaN", "Infinity", "-Infinity", "1e400"}) {
        // The first three are not JSON numbers, and 1e400 exceeds even a double, unlike the 1e39
        // accepted above.
        SCOPED_TRACE(value);
        std::vector<std::string> problems;
        EXPECT_FALSE(StageTheme::parse(themeWith("$LEN", value), problems));
        EXPECT_TRUE(anyMentions(problems, "does not parse")) << joined(problems);
    }
}

TEST(RunnerModelTest, SizesAndCountsAreKeptWithinBounds) {
    const std::string leg = R"({"part": "leg_%", "size": [0.1, 0.4, 0.1], "pos": [0, 0.2, 0]})";
    std::string many;
    for (int i = 0; i < 300; ++i) {
        std::string p = leg;
        // Numbering gives leg_0 to leg_299. Repeated names would be dropped as duplicates, each
        // with its own problem, and hide the limit on the count.
        p.replace(p.find('%'), 1, std::to_string(i));
        many += (i ? ", " : "") + p;
    }
    std::vector<std::string> problems;
    auto model = RunnerModel::parse(R"({"name": "m", "height": 1e9, "parts": [)" + many + "]}", problems);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->height, 4.0f);
    EXPECT_EQ(model->parts.size(), 64u);
    // One problem for the height and one for the whole surplus: the 236 parts beyond the first 64
    // are not reported singly.
    EXPECT_EQ(problems.size(), 2u) << joined(problems);
    EXPECT_TRUE(anyMentions(problems, "height 1000000000 is outside 0.5 to 4; 4 used")) << joined(problems);
    EXPECT_TRUE(anyMentions(problems, "parts has 300 entries")) << joined(problems);

    problems.clear();
    model = RunnerModel::parse(R"({"name": "m", "height": -1, "parts": [
        {"part": "arm", "size": [0.1, 50, 0.1], "pos": [0, 0.8, 0], "pivot": [1e7, 1, 0]}]})",
                               problems);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->height, 0.5f);
    ASSERT_EQ(model->parts.size(), 1u);
    // Model parts are limited to 10, where theme parts may reach 100: the size of 50 and the pivot
    // of 1e7 both end at 10. With the height raised from -1 to 0.5, that makes three problems.
    EXPECT_EQ(model->parts[0].shape.size.y, 10.0f);
    EXPECT_EQ(model->parts[0].pivot->x, 10.0f);
    EXPECT_EQ(problems.size(), 3u) << joined(problems);
    EXPECT_TRUE(anyMentions(problems, "arm size")) << joined(problems);
    EXPECT_TRUE(anyMentions(problems, "arm pivot")) << joined(problems);
}
