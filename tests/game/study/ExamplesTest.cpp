// Example sentences over HTTPS on loopback: the first download and the file a later run reads,
// failures that hide the button and are asked again, a damaged cached file, a late answer for
// a word the popup has left, the request path and file name of a word with a space, and the
// document's parsing (markers, encodings, nesting).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "game/speech/WWWExampleManager.h"
#include "tests/support/LoopbackHttps.h"

namespace fs = std::filesystem;

namespace {

// Covers example sentences from the request to the parsed record. The fixture runs a local HTTPS
// server, a data folder and a GameRun that can be torn down and started again on the same folder,
// so that what memory holds can be told apart from what the file holds. Downloads finish on worker
// threads, and their results show only after further frames, so the tests poll with until() and
// count the requests the server saw. The ExampleDocument tests need no server: they call the
// marker, parsing and encoding functions directly.
const std::string kApple =
    "<example><entry><sentence>I ate two (c_s)apples(c_e).</sentence><mean>사과 두 개를 먹었다.</mean></entry></example>";

// The word appears in both the sentence and the meaning, so a record can be traced back to the
// word it was served for: "pear" gives "A (c_s)pear(c_e) here."
std::string doc(const std::string& word) {
    return "<example><entry><sentence>A (c_s)" + word + "(c_e) here.</sentence><mean>" + word + " 뜻</mean></entry></example>";
}

fs::path freshFolder() {
    static std::atomic<int> counter{0};
    // The process id and the counter together give each test its own folder, so a cached file of
    // one test cannot answer a request of another.
    fs::path dir = fs::temp_directory_path() / "lexidash-tests" /
                   ("examples-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A missing file reads as an empty string, the same as an empty one; where the difference matters,
// the caller has to check that the file exists.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run of the game: a runtime on the shared data folder, the manager and a button.
struct GameRun {
    // Declared ahead of the two pointers because the objects they point to are created in its
    // runtime; the pointers are of no use once the run is gone.
    engine::testing::Harness h;
    WWWExampleManager* examples = nullptr;
    engine::SceneObject* button = nullptr;

    static engine::testing::HarnessOptions options(const fs::path& dir) {
        engine::testing::HarnessOptions o;
        o.dataDir = dir;
        o.resources = LEXI_RESOURCES;
        return o;
    }
    // The last frame lets the manager start, which with a host set also sends its first request.
    explicit GameRun(const fs::path& dir) : h(options(dir)) {
        examples = engine::SceneObject::create("WWWExampleManager")->addComponent<WWWExampleManager>();
        button = engine::SceneObject::create("BtnExample");
        h.frame();
    }
    // Frames until `done` holds (the requests run on worker threads).
    bool until(const std::function<bool()>& done) {
        // At most 1000 rounds with a pause of 5 ms, so a condition that is never met ends the wait
        // after a little over five seconds instead of hanging.
        for (int i = 0; i < 1000 && !done(); ++i) {
            // The frame comes before the pause because an answer takes effect only when frames
            // run; sleeping alone would not bring it in.
            h.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The condition is evaluated once more for the result, so it has to be free of side
        // effects and still hold at that moment.
        return done();
    }
};

// The server and the folder outlive each run: nextRun() replaces only the game, while the request
// counts and the cached files carry over.
struct ExamplesTest : ::testing::Test {
    lexitest::LoopbackHttps server;
    fs::path dir = freshFolder();
    std::unique_ptr<GameRun> run;

    void SetUp() override {
        // The host, the CA and the routes have to be in place before nextRun(), because the
        // manager already sends a request when it starts.
        auto& settings = engine::Settings::shared();
        settings.set("word_content_host", "127.0.0.1:" + std::to_string(server.port()));
        settings.set("tls_ca_file", server.caFile());
        serve({});
        nextRun();
    }
    void TearDown() override {
        // The game goes first, while its settings and its data folder still exist.
        run.reset();
        for (const char* key : {"word_content_host", "tls_ca_file"}) engine::Settings::shared().set(key, "");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Serves the words' documents (word -> body); `extra` adds raw routes. Others answer 404.
    void serve(const std::map<std::string, std::string>& words, const std::string& extra = "") {
        // One word gives {"/word/example/apple.xml": {"body_file": "…/doc0"}}. A length above 1
        // means that something follows the opening brace, which is when a comma is needed.
        std::string routes = "{";
        int n = 0;
        for (const auto& [path, body] : words) {
            // The numbering starts again at each call, so a later call writes over the documents
            // of an earlier one.
            const fs::path file = server.dir() / ("doc" + std::to_string(n++));
            std::ofstream(file, std::ios::binary) << body;
            routes += (routes.size() > 1 ? ", " : "") + ("\"" + path + "\": {\"body_file\": \"" + file.string() + "\"}");
        }
        if (!extra.empty()) routes += (routes.size() > 1 ? ", " : "") + extra;
        server.setRoutes(routes + "}");
    }
    // The game started again on the same data folder.
    void nextRun() {
        // Destroyed explicitly before the new one is made: the assignment alone would build the
        // second game while the first was still running on the same folder.
        run.reset();
        run = std::make_unique<GameRun>(dir);
    }
    // Takes the segment as it appears in the request, already escaped: "ice%20cream", not "ice
    // cream".
    static std::string path(const std::string& segment) { return "/word/example/" + segment + ".xml"; }
    // The closing quote is part of the pattern, so only the exact path counts. The total runs from
    // the start of the server, across game runs.
    std::size_t asked(const std::string& segment) {
        std::size_t n = 0;
        for (const auto& line : server.requests())
            if (line.find("\"path\": \"" + path(segment) + "\"") != std::string::npos) ++n;
        return n;
    }
    fs::path cached(const std::string& word) { return dir / WWWExampleManager::FileNameOf(word); }
    WWWExampleManager& examples() { return *run->examples; }
    engine::SceneObject* button() { return run->button; }
    std::string current() {
        auto now = examples().m_nowExample;
        return now ? now->sentence_original : "<none>";
    }
};

}  // namespace

TEST_F(ExamplesTest, AFirstRequestShowsTheButtonWhenItEndsAndTheNextRunReadsTheFile) {
    // The document is served with a byte-order mark in front, which must be gone from the stored
    // file.
    serve({{path("apple"), "\xEF\xBB\xBF" + kApple}});
    button()->setActive(false);
    examples().ApplyExample("apple", button());
    EXPECT_FALSE(button()->activeSelf()) << "nothing changes before the download ends";
    EXPECT_EQ(current(), "<none>");
    ASSERT_TRUE(run->until([&] { return examples().GetExample("apple") != nullptr; }));
    EXPECT_TRUE(button()->activeSelf());
    EXPECT_EQ(current(), "I ate two (c_s)apples(c_e).");
    EXPECT_EQ(examples().m_nowExample->mean, "사과 두 개를 먹었다.");
    EXPECT_EQ(readAll(cached("apple")), kApple) << "stored without the byte-order mark";

    // Again in this run: current at once, from memory.
    button()->setActive(false);
    examples().ApplyExample("apple", button());
    EXPECT_TRUE(button()->activeSelf());
    EXPECT_EQ(current(), "I ate two (c_s)apples(c_e).");
    // Still one request, although the example was applied twice.
    EXPECT_EQ(asked("apple"), 1u);

    // The next run reads the file and asks nothing.
    nextRun();
    button()->setActive(false);
    examples().ApplyExample("apple", button());
    EXPECT_TRUE(button()->activeSelf());
    EXPECT_EQ(current(), "I ate two (c_s)apples(c_e).");
    // A request started by mistake would need time to show up, so a few frames pass before the
    // count.
    run->h.frame(5);
    EXPECT_EQ(asked("apple"), 1u);
}

TEST_F(ExamplesTest, AWordWithoutAnExampleHidesTheButtonLeavesNoFileAndIsAskedAgain) {
    std::string nested;
    // 5000 elements are opened and none is closed, far deeper than the parser's bound.
    for (int i = 0; i < 5000; ++i) nested += "<n>";
    // Each body fails in its own way: unclosed markup, an entry without a meaning, text where an
    // entry should be, excessive nesting, and a sentence of 70 * 1024 = 71,680 characters.
    serve({{path("page"), "<html><body>not found"},
           {path("nomean"), "<r><e><sentence>x</sentence></e></r>"},
           {path("text"), "<r>just text</r>"},
           {path("nested"), "<r><e><sentence>x</sentence><mean>" + nested + "</mean></e></r>"},
           {path("huge"), "<r><e><sentence>" + std::string(70 * 1024, 'a') + "</sentence><mean>m</mean></e></r>"}},
          R"(")" + path("broken") + R"(": {"status": 500, "body": "oops"})");
    // "missing" has no route and gets a 404, and "broken" answers with status 500; the other five
    // arrive with a body that has to be refused.
    const char* words[] = {"missing", "broken", "page", "nomean", "text", "nested", "huge"};
    for (const char* word : words) {
        SCOPED_TRACE(word);
        // Shown first, so that the wait below ends only when the failure really hides the button.
        button()->setActive(true);
        examples().ApplyExample(word, button());
        ASSERT_TRUE(run->until([&] { return !button()->activeSelf(); }));
        EXPECT_EQ(asked(word), 1u);
        EXPECT_EQ(current(), "<none>");
        EXPECT_EQ(examples().GetExample(word), nullptr);
        EXPECT_FALSE(fs::exists(cached(word)));
        // Asked again the next time.
        button()->setActive(true);
        examples().ApplyExample(word, button());
        ASSERT_TRUE(run->until([&] { return !button()->activeSelf(); }));
        // The second request shows that a failure is kept neither in memory nor on disk.
        EXPECT_EQ(asked(word), 2u);
    }
}

TEST_F(ExamplesTest, WithoutAContentHostNothingIsRequestedAndTheButtonStaysHidden) {
    // The first run, with a host, warmed its cache with one word at start.
    ASSERT_TRUE(run->until([&] { return asked("wallpaper") == 1; }));
    // Cleared before the new run starts, so that its manager finds no host from its first frame
    // on.
    engine::Settings::shared().set("word_content_host", "");
    nextRun();
    button()->setActive(true);
    examples().ApplyExample("apple", button());
    EXPECT_FALSE(button()->activeSelf());
    // The frames before the pause could start a request, the pause gives a worker time to send it,
    // and the frames after it would take in an answer.
    run->h.frame(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run->h.frame(10);
    // The one request is the first run's "wallpaper"; the run without a host added none.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ExamplesTest, ADamagedCachedFileIsSetAsideAndFetchedAgain) {
    struct Case {
        const char* word;
        std::string stored;
    };
    // Unclosed markup, an empty file, an entry without a meaning and an entry of more than 71,680
    // characters: each is refused when read from disk, as it would be when downloaded.
    const Case cases[] = {
        {"pear", "<r><e><sentence>half"},
        {"fig", ""},
        {"lime", "<r><e><sentence>no meaning</sentence></e></r>"},
        {"date", "<r><e><sentence>" + std::string(70 * 1024, 'a') + "</sentence><mean>m</mean></e></r>"},
    };
    std::map<std::string, std::string> files;
    for (const Case& c : cases) files[path(c.word)] = doc(c.word);
    serve(files);
    // Written before the words are applied, so the stored file is what the manager meets first.
    for (const Case& c : cases) std::ofstream(cached(c.word), std::ios::binary) << c.stored;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        button()->setActive(false);
        examples().ApplyExample(c.word, button());
        ASSERT_TRUE(run->until([&] { return examples().GetExample(c.word) != nullptr; }));
        EXPECT_TRUE(button()->activeSelf());
        EXPECT_EQ(current(), "A (c_s)" + std::string(c.word) + "(c_e) here.");
        // One request per word: the damaged file leads to a single download.
        EXPECT_EQ(asked(c.word), 1u);
        // An optional keeps "no file was set aside" apart from "an empty file was set aside",
        // which matters for "fig", whose stored content is empty.
        std::optional<std::string> aside;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(WWWExampleManager::FileNameOf(c.word) + ".bad-"))
                aside = readAll(entry.path());
        EXPECT_EQ(aside, c.stored) << "the damaged file is kept aside, not overwritten";
        EXPECT_EQ(readAll(cached(c.word)), doc(c.word));
    }
}

TEST_F(ExamplesTest, ALateAnswerIsCachedButLeavesTheCurrentExampleAndTheButtonAlone) {
    struct Case {
        const char* name;
        bool secondHasExample;
    };
    const Case cases[] = {{"the second word has an example", true}, {"the second word has none", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one run, so each has its own words; otherwise the second would find the
        // first one's examples in memory.
        const std::string slow = std::string("slow") + (c.secondHasExample ? "1" : "2");
        const std::string fast = std::string("fast") + (c.secondHasExample ? "1" : "2");
        const fs::path slowDoc = server.dir() / (slow + ".xml");
        std::ofstream(slowDoc, std::ios::binary) << doc(slow);
        // The delay holds the first word's answer back until the second word has been asked for
        // and has become the current one.
        std::string routes = R"({")" + path(slow) + R"(": {"body_file": ")" + slowDoc.string() + R"(", "delay": 0.5})";
        // Without a route the second word gets a 404, which is how it comes to have no example.
        if (c.secondHasExample) {
            const fs::path fastDoc = server.dir() / (fast + ".xml");
            std::ofstream(fastDoc, std::ios::binary) << doc(fast);
            routes += R"(, ")" + path(fast) + R"(": {"body_file": ")" + fastDoc.string() + R"("})";
        }
        server.setRoutes(routes + "}");

        button()->setActive(false);
        examples().ApplyExample(slow, button());
        // Asked while the first request is still under way; from here on the button and the
        // current example belong to this word.
        examples().ApplyExample(fast, button());
        // A word without an example leaves nothing to wait for but its request; the wait for the
        // slow word that follows gives its failure time to be handled.
        ASSERT_TRUE(run->until([&] { return asked(fast) == 1 && (c.secondHasExample ? examples().GetExample(fast) != nullptr : true); }));
        ASSERT_TRUE(run->until([&] { return examples().GetExample(slow) != nullptr; }));
        run->h.frame(3);
        // With no example for the second word the button has to stay hidden, even though the first
        // word's example has arrived by now.
        EXPECT_EQ(button()->activeSelf(), c.secondHasExample);
        EXPECT_EQ(current(), c.secondHasExample ? "A (c_s)" + fast + "(c_e) here." : "<none>");
        EXPECT_TRUE(fs::exists(cached(slow))) << "the late answer is still cached";
        // And is at hand when its word comes again.
        examples().ApplyExample(slow, button());
        EXPECT_TRUE(button()->activeSelf());
        EXPECT_EQ(current(), "A (c_s)" + slow + "(c_e) here.");
    }
}

TEST_F(ExamplesTest, TwoRequestsForOneWordKeepOneRecordAndShowTheButton) {
    serve({{path("kiwi"), doc("kiwi")}});
    button()->setActive(false);
    examples().ApplyExample("kiwi", button());
    // The second call is made before the first has ended; it is not merged with it, and the server
    // sees two requests.
    examples().ApplyExample("kiwi", button());
    ASSERT_TRUE(run->until([&] { return asked("kiwi") == 2 && button()->activeSelf(); }));
    // The button may show after the first answer, so further frames give the second one time to be
    // taken in.
    run->h.frame(20);
    EXPECT_EQ(examples().m_dicExample.count("kiwi"), 1u);
    EXPECT_EQ(current(), "A (c_s)kiwi(c_e) here.");
}

TEST_F(ExamplesTest, AWordWithASpaceIsOnePathSegmentAndItsOwnFile) {
    // The file name keeps the space, but the slash is escaped, since it would otherwise split the
    // name into a folder and a file.
    EXPECT_EQ(WWWExampleManager::FileNameOf("ice cream"), "ice cream_example.xml");
    EXPECT_EQ(WWWExampleManager::FileNameOf("a/b"), "a%2Fb_example.xml");
    serve({{path("ice%20cream"), doc("ice cream")}});
    examples().ApplyExample("ice cream", button());
    ASSERT_TRUE(run->until([&] { return examples().GetExample("ice cream") != nullptr; }));
    // In the request the space is written as %20, so the word stays a single path segment.
    EXPECT_EQ(asked("ice%20cream"), 1u);
    EXPECT_EQ(readAll(dir / "ice cream_example.xml"), doc("ice cream"));

    // Read back by path: a name holding a percent sign is not decoded on the way.
    std::ofstream(dir / "a%2Fb_example.xml", std::ios::binary) << doc("a/b");
    examples().ApplyExample("a/b", button());
    // Checked without waiting for a frame: a stored file is read within the call itself.
    EXPECT_EQ(current(), "A (c_s)a/b(c_e) here.");
    run->h.frame(5);
    // No request means that the file was found under its literal name; with %2F decoded, the
    // lookup would have gone to a folder "a".
    EXPECT_EQ(asked("a%2Fb"), 0u);
}

TEST(ExampleDocument, MarkersBecomeColourTagsAndAreDroppedWhenSpoken) {
    struct Case {
        const char* original;
        const char* shown;
        const char* spoken;
    } cases[] = {
        {"No marks at all.", "No marks at all.", "No marks at all."},
        {"I like (c_s)apples(c_e).", "I like <color=#ff0048ff>apples</color>.", "I like apples."},
        {"(c_s)Two(c_e) and (c_s)two(c_e).", "<color=#ff0048ff>Two</color> and <color=#ff0048ff>two</color>.",
         "Two and two."},
    };
    for (const auto& c : cases) {
        WWWExample example;
        example.sentence_original = c.original;
        // Fills sentence from sentence_original and leaves the original alone, so SpokenSentence
        // is checked against the same record afterwards.
        example.ConvertSentenceColor();
        EXPECT_EQ(example.sentence, c.shown) << c.original;
        EXPECT_EQ(example.SpokenSentence(), c.spoken) << c.original;
    }
}

TEST(ExampleDocument, TheEntryGivesItsWholeSentenceAndMeaning) {
    // Builds empty elements inside one another: nest(2) is <d><d></d></d>, which adds two levels
    // to wherever it is placed.
    auto nest = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) open += "<d>", close += "</d>";
        return open + close;
    };
    // The last two cases sit on either side of the bound: 3 + (kMaxDepth - 3) levels equal
    // kMaxDepth and parse, while kMaxDepth - 2 inner levels make one too many. A mean element that
    // is present but has no text counts as an empty meaning; one that is absent makes the whole
    // document fail.
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::pair<std::string, std::string>> parsed;  // sentence, mean
    } cases[] = {
        {"plain", "<a><b><sentence>S</sentence><mean>M</mean></b></a>", std::pair{"S", "M"}},
        {"inner text of nested elements", "<a><b><sentence>x <i>y</i> z</sentence><mean>M</mean></b></a>",
         std::pair{"x y z", "M"}},
        {"the first of a name counts, others are ignored",
         "<a><b><other>o</other><sentence>1</sentence><sentence>2</sentence><mean>M</mean></b></a>", std::pair{"1", "M"}},
        {"a declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a><b><sentence>S</sentence><mean>뜻</mean></b></a>",
         std::pair{"S", "뜻"}},
        {"not well-formed", "<a><b><sentence>S</sentence>", std::nullopt},
        {"no sentence", "<a><b><mean>M</mean></b></a>", std::nullopt},
        {"text instead of an entry", "<a>text</a>", std::nullopt},
        {"empty", "", std::nullopt},
        {"nested deeper than the bound", "<a><b><sentence>S</sentence><mean>" + nest(40) + "</mean></b></a>", std::nullopt},
        {"nested within the bound", "<a><b><sentence>S</sentence><mean>" + nest(10) + "</mean></b></a>", std::pair{"S", ""}},
        // <a>, <b> and <mean> are the first three levels.
        {"nested to the bound",
         "<a><b><sentence>S</sentence><mean>" + nest(WWWExampleManager::kMaxDepth - 3) + "</mean></b></a>", std::pair{"S", ""}},
        {"one level past the bound",
         "<a><b><sentence>S</sentence><mean>" + nest(WWWExampleManager::kMaxDepth - 2) + "</mean></b></a>", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        auto example = WWWExampleManager::Parse(c.text, error);
        // Fatal, because the branch below reads c.parsed whenever an example came back; a mismatch
        // would read an empty optional.
        ASSERT_EQ(example.has_value(), c.parsed.has_value()) << c.name << " : " << error;
        if (example) {
            EXPECT_EQ(example->sentence_original, c.parsed->first) << c.name;
            EXPECT_EQ(example->mean, c.parsed->second) << c.name;
        } else {
            // A refusal always has to come with a reason.
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

// A text's code units as bytes in either order, after a byte-order mark when asked.
template <class Unit>
std::string unitBytes(std::basic_string_view<Unit> units, bool bigEndian, bool mark = true) {
    // The mark is added as an ordinary unit, so it goes through the same byte order as the text
    // and shows a reader which order that is.
    std::basic_string<Unit> all = mark ? std::basic_string<Unit>(1, Unit(0xFEFF)) : std::basic_string<Unit>();
    all += units;
    std::string out;
    // Each step shifts one byte of the unit down and the cast keeps its low eight bits. For the
    // 16-bit unit 0xB73B, big-endian shifts by 8 and then 0 and gives B7 3B; little-endian shifts
    // by 0 and then 8 and gives 3B B7.
    for (Unit u : all)
        for (std::size_t i = 0; i < sizeof(Unit); ++i)
            out += static_cast<char>(static_cast<std::uint32_t>(u) >> (8 * (bigEndian ? sizeof(Unit) - 1 - i : i)));
    return out;
}

TEST(ExampleDocument, TheEncodingIsTheOneTheDocumentShowsAndTheTextIsUtf8WithoutAMark) {
    using namespace std::string_view_literals;
    // The byte strings with zeros in them need an explicit length, or they would end at the first
    // zero: the mark and eight characters make 9 units, or 18 bytes. U+1F600 takes two UTF-16
    // units and has to come out as one four-byte UTF-8 character. The last case is cut off after
    // its first letters and must come back unchanged, mark included.
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 without a mark", "<a>뜻</a>", "<a>뜻</a>"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF<a>뜻</a>", "<a>뜻</a>"},
        {"UTF-16 little-endian", std::string("\xFF\xFE<\0a\0>\0\x3B\xB7<\0/\0a\0>\0", 18), "<a>뜻</a>"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0<\0a\0>\xB7\x3B\0<\0/\0a\0>", 18), "<a>뜻</a>"},
        {"UTF-16 with a surrogate pair", unitBytes(u"<a>\U0001F600</a>"sv, false), "<a>\xF0\x9F\x98\x80</a>"},
        {"UTF-32 little-endian", unitBytes(U"<a>뜻</a>"sv, false), "<a>뜻</a>"},
        {"UTF-32 big-endian", unitBytes(U"<a>뜻</a>"sv, true), "<a>뜻</a>"},
        {"UTF-16 without a mark, from its declaration",
         unitBytes(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>뜻</a>"sv, false, false), "<a>뜻</a>"},
        {"Latin-1 by its declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>",
         "<a>caf\xC3\xA9</a>"},
        {"half a surrogate pair is dropped", unitBytes(u"<a>x\xD800y</a>"sv, false), "<a>xy</a>"},
        {"not a document", std::string("\xFF\xFE<\0a\0", 6), std::string("\xFF\xFE<\0a\0", 6)},
    };
    for (const auto& c : cases) EXPECT_EQ(WWWExampleManager::GetTextWithoutBOM(c.bytes), c.text) << c.name;
}
