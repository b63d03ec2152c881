// The start-up text table "GlobalLocalization": its reading, lookups, edits and tag expansion.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/events/EventAttributesLoader.h"
#include "framework/events/EventManager.h"
#include "framework/legacy/GlobalLocalization.h"

using engine::testing::Harness;
using Codes = std::vector<std::string>;
using GL = GlobalLocalization;

namespace {

// The fallback table holds one language, koKR, with one key, EMPTY, whose text is a single space.
// The language check must stay first: it stops the chain before the pointer from getLocalization
// is dereferenced for a table without koKR.
bool isFallback() {
    return GL::langs() == Codes{"koKR"} && GL::getLocalization("koKR")->size() == 1 &&
           GL::getString("koKR", "EMPTY") == " ";
}

}  // namespace

TEST(GlobalLocalization, ReadsTablesAndFallsBackOnBadText) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool fallback;
        // Compared only when fallback is false, so the refused rows leave it empty.
        Codes langs;
        bool warned;  // missing assets and refused counts stay silent; cut-short texts and repeats are logged
    };
    // A text is the line GL, a language count, then for each language its code, a pair count and
    // that many key and text lines. Refusal is all or nothing: in "second language empty" koKR
    // reads well, yet the zero count for enUS discards it too. Lines beyond the announced counts
    // are ignored, and a leading byte order mark is skipped.
    const Case cases[] = {
        {"missing", std::nullopt, true, {}, false},
        {"first line not GL", "XX\n1\nkoKR\n1\na\nA\n", true, {}, false},
        {"no languages", "GL\n0\n", true, {}, false},
        {"count not a number", "GL\ntwo\n", true, {}, false},
        {"second language empty", "GL\n2\nkoKR\n1\na\nA\nenUS\n0\n", true, {}, false},
        {"cut short in a pair", "GL\n1\nkoKR\n2\na\nA\nb\n", true, {}, true},
        {"cut short before a language", "GL\n2\nkoKR\n1\na\nA\n", true, {}, true},
        {"cut short after GL", "GL", true, {}, true},
        {"two languages, every line end", "GL\r\n2\rkoKR\n1\r\na\nA\nenUS\n1\na\nEn\nextra lines\n", false,
         {"koKR", "enUS"}, false},
        {"repeated code and key keep the first", "\xEF\xBB\xBFGL\n3\nkoKR\n2\na\nfirst\na\nsecond\nenUS\n1\nb\nB\nkoKR\n1\na\nlater\n",
         false, {"koKR", "enUS"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new harness, because the warning check below reads the whole log and
        // would otherwise see warnings from earlier cases.
        Harness h;
        if (c.text) GL::loadFromText(std::string_view(*c.text));
        else GL::loadFromText(std::nullopt);
        // Loaded is true even after a refused or missing text, since the fallback table then
        // stands in.
        EXPECT_TRUE(GL::loaded());
        EXPECT_EQ(isFallback(), c.fallback);
        if (!c.fallback) {
            EXPECT_EQ(GL::langs(), c.langs);
        }
        bool warned = false;
        for (const auto& line : h.log()) warned = warned || line.level == engine::LogLevel::Warning;
        EXPECT_EQ(warned, c.warned);
    }
    Harness h;
    GL::loadFromText(std::string_view("GL\n3\nkoKR\n2\na\nfirst\na\nsecond\nenUS\n1\nb\nB\nkoKR\n1\na\nlater\n"));
    EXPECT_EQ(GL::getString("koKR", "a"), "first");
    // koKR announces two pairs but ends with one entry: the repeat "second" is dropped, and so is
    // "later" from the second koKR block.
    EXPECT_EQ(GL::getLocalization("koKR")->size(), 1u);
}

TEST(GlobalLocalization, LoadsAtStartUpAndStartUpGoesOn) {
    struct Case {
        const char* name;
        const char* asset;  // null: no asset
        bool fallback;
    };
    for (Case c : {Case{"no asset", nullptr, true}, Case{"cut short", "GL\n1\nkoKR\n5\na\n", true},
                   Case{"good", "GL\n1\nenUS\n1\nhello\nHello\n", false}}) {
        SCOPED_TRACE(c.name);
        // The process id keeps test runs going on at the same time out of each other's directory.
        auto root = std::filesystem::temp_directory_path() / ("gl_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        if (c.asset) std::ofstream(root / "GlobalLocalization.txt") << c.asset;
        {
            engine::testing::HarnessOptions options;
            options.resources = root;
            Harness h(options);
            // Nothing here calls loadFromText. Creating the event manager must be enough to get
            // the table read from the resource directory.
            EventManager::Instance();
            EXPECT_TRUE(GL::loaded());
            EXPECT_EQ(isFallback(), c.fallback);
            if (!c.fallback) {
                EXPECT_EQ(GL::getString("enUS", "hello"), "Hello");
            }
            // The priority-0 handlers ran first, and start-up went on.
            auto texts = h.logTexts();
            // A text that was not logged yields the position past the end. The order check alone
            // would therefore pass if the STARTUP line were absent, which is why its presence is
            // checked separately.
            auto at = [&](std::string_view t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
            EXPECT_LT(at("EventManager : EVENT_APPLICATION_INITALIZE"), at("EventManager : EVENT_APPLICATION_STARTUP"));
            EXPECT_TRUE(h.logged("EventManager : EVENT_APPLICATION_STARTUP"));
        }
        std::filesystem::remove_all(root);
    }
}

TEST(GlobalLocalization, LookupsAndEdits) {
    Harness h;
    GL::loadFromText(std::string_view("GL\n2\nkoKR\n2\nhi\n안녕\nonly\nko\nenUS\n1\nhi\nHello\n"));
    EXPECT_EQ(GL::currentLang(), "koKR");
    EXPECT_EQ(GL::getString("hi"), "안녕");
    EXPECT_EQ(GL::getString("enUS", "hi"), "Hello");
    EXPECT_EQ(GL::getString("enUS", "only"), "ko");    // falls back to koKR
    EXPECT_EQ(GL::getString("frFR", "only"), "ko");    // no such language: koKR
    EXPECT_EQ(GL::getString("enUS", "none"), std::nullopt);
    // Unlike getString, getLocalization does not fall back to koKR, so callers have to expect
    // null.
    EXPECT_EQ(GL::getLocalization("frFR"), nullptr);

    EXPECT_FALSE(GL::setDefaultLangCode("frFR"));
    EXPECT_TRUE(GL::setDefaultLangCode("enUS"));
    EXPECT_EQ(GL::getString("hi"), "Hello");

    // A new key in a language the table lacks goes, empty, to every language and nowhere else.
    GL::setString("frFR", "new", "Nouveau");
    EXPECT_EQ(GL::getString("koKR", "new"), "");
    EXPECT_EQ(GL::getString("enUS", "new"), "");
    // The key now exists, so this writes to enUS alone and koKR keeps its empty text.
    GL::setString("enUS", "new", "New");
    GL::setString("enUS", "hi", "Hi");
    EXPECT_EQ(GL::getString("enUS", "new"), "New");
    EXPECT_EQ(GL::getString("enUS", "hi"), "Hi");
    EXPECT_EQ(GL::getString("koKR", "new"), "");

    // Moving renames the key in every language at once, and each language keeps its own text.
    GL::moveString("hi", "greeting");
    EXPECT_EQ(GL::getString("koKR", "greeting"), "안녕");
    EXPECT_EQ(GL::getString("koKR", "hi"), std::nullopt);
    GL::moveString("only", "solo");
    // Before the move, enUS found "ko" through koKR. An empty text counts as present, so it now
    // hides that fallback.
    EXPECT_EQ(GL::getString("enUS", "solo"), "");  // enUS lacked it: the empty text
    GL::removeString("solo");
    EXPECT_EQ(GL::getString("koKR", "solo"), std::nullopt);

    // The second argument names the language to copy from. jaJP takes the enUS texts, while the
    // unknown source xxXX gives deDE the same keys with empty texts.
    GL::addLangCode("jaJP", "enUS");
    GL::addLangCode("deDE", "xxXX");
    EXPECT_EQ(GL::langs(), (Codes{"koKR", "enUS", "jaJP", "deDE"}));
    EXPECT_EQ(GL::getLocalization("jaJP")->at("new"), "New");
    EXPECT_EQ(GL::getLocalization("deDE")->at("greeting"), "");
}

TEST(GlobalLocalization, ProcessStringExpandsTagsWithinBounds) {
    Harness h;
    // Three entries never settle: self grows by one x per round, ping and pong swap for ever at
    // the same length, and big doubles its tags each round, 1, 2, 4, 8. A size limit alone would
    // not stop ping, and a limit on rounds alone would let big grow very fast.
    GL::loadFromText(std::string_view(
        "GL\n1\nkoKR\n6\nname\nLexi\nself\nx[GL:self]\nping\n[GL:pong]\npong\n[GL:ping]\nnested\n<[GL:name]>\nbig\n[GL:big][GL:big]\n"));
    struct Case {
        const char* input;
        std::string output;
    };
    // The doubled backslash puts a backslash and an n in the input, which come out as a real line
    // break. Empty and unknown tags vanish, a tag without its closing bracket stays as written,
    // and text brought in by a tag is expanded again, as "nested" shows.
    const Case cases[] = {
        {"a\\nb", "a\nb"},
        {"[GL:]x[GL:]", "x"},
        {"hi [GL:name]!", "hi Lexi!"},
        {"[GL:name] and [GL:name]", "Lexi and Lexi"},
        {"[GL:unknown]gone", "gone"},
        {"[GL:nested]", "<Lexi>"},
        {"open [GL:name", "open [GL:name"},
        {"[GL:name] then [GL:open", "Lexi then [GL:open"},
        {"no tags\\n", "no tags\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(GL::processString(c.input), c.output) << c.input;

    // Loops end: the result still holds the tag that would go on expanding.
    for (const char* looping : {"[GL:self]", "[GL:ping]", "[GL:big]"}) {
        SCOPED_TRACE(looping);
        std::string out = GL::processString(looping);
        EXPECT_NE(out.find("[GL:"), std::string::npos);
        EXPECT_LE(out.size(), GL::kMaxExpandedBytes);
    }
    EXPECT_TRUE(h.logged("GlobalLocalization: tags expand without end, left as they stand"));
}

TEST(GlobalLocalization, RegisteredAfterTheThreeStartUpClasses) {
    auto classes = EventAttributesLoader::programHandlerClasses();
    std::vector<std::string_view> names;
    for (const HandlerTable* t : classes) names.push_back(t->className);
    // This has to stop the test on failure, because the range below reads four names from the
    // start.
    ASSERT_GE(names.size(), 4u);
    // Only the first four places are pinned, so further handler classes can be added after them.
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.begin() + 4),
              (std::vector<std::string_view>{"KeyEventManager", "NativePluginLoader", "ExecuteManager", "GlobalLocalization"}));
    const auto& marker = GL::handlerTable().methods.at(0).markers.at(0);
    EXPECT_EQ(marker.getPriority(), 4);
}
