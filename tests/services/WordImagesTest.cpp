// Word pictures over HTTPS on loopback: the first download, the memory and file caches, the
// failures, a late completion for a word the board has left, a damaged cached file, and the
// refresh of the base address from the image-address page.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <unistd.h>

#include "engine/core/Settings.h"
#include "engine/ui/Image.h"
#include "services/images/WWWTextureManager.h"
#include "services/images/WWWURLLinkPathManager.h"
#include "tests/support/LoopbackHttps.h"
#include "ServicesWorld.h"

namespace fs = std::filesystem;

namespace {

// `cells` rows from the top, 'R' red, '.' white, 'B' blue; or a plain grey of w x h.
std::string picture(int w, int h, const std::vector<std::string>& cells = {}) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on every platform, which is
    // what lets the loop write p[0] to p[3] directly.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The cells are indexed without a bounds check, so a caller that passes them must give
            // at least h rows of at least w characters.
            char c = cells.empty() ? 'G' : cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // The three values work out as follows: 'R' gives 255,0,0, 'B' gives 0,0,255, '.'
            // gives 255,255,255 and the plain 'G' gives 128,128,128.
            Uint8 r = c == 'G' ? 128 : c == 'B' ? 0 : 255;
            Uint8 gb = c == '.' ? 255 : c == 'G' ? 128 : 0;
            Uint8 b = c == 'B' ? 255 : gb;
            // Rows are stepped by pitch, not by w * 4, because a surface may pad its rows.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = r, p[1] = gb, p[2] = b, p[3] = 255;
        }
    std::string png = WWWTextureManager::EncodePng(s);
    SDL_FreeSurface(s);
    return png;
}

// A grey picture as a BMP (a format the image library reads but the game never takes) or a JPEG.
std::string saved(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 128, 128, 128, 255));
    // The process id keeps test processes that run at the same time from writing over each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("lexidash-saved-" + std::to_string(::getpid()) + (jpeg ? ".jpg" : ".bmp"));
    if (jpeg) IMG_SaveJPG(s, file.c_str(), 90);
    else SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(file);
    return bytes;
}
std::string bitmap(int w, int h) { return saved(w, h, false); }

// A well-formed picture of an ordinary size, so a refusal is about its format and not about damage
// or dimensions.
const std::string kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="red"/></svg>)";

// A PNG signature and header claiming 100000 x 100000, and no pixels.
std::string pngBomb() {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length is passed explicitly because the text holds zero bytes, at which a plain literal
    // would end. The eight bytes are the chunk length 13 and the chunk name.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // Width and height are both 00 01 86 a0, which is 100000. At four bytes a pixel that would
    // decode to about 40 GB. The last four of the 17 bytes fill the checksum field with zeros.
    b += std::string("\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0\0\0\0\0", 17);
    return b;
}

// A red question mark on white, 8 x 8. A download with exactly these pixels is treated as no
// picture, while the same file found in the cache is shown.
const std::vector<std::string> kMark = {"..RRRR..", ".RR..RR.", ".RR..RR.", "....RR..",
                                        "...RR...", "........", "...RR...", "...RR..."};

// The server is declared before the world, so it is destroyed after it and is still there while
// the world shuts down. The pointers refer to objects living in the world's scene.
struct WordImagesTest : ::testing::Test {
    lexitest::LoopbackHttps server;
    services_test::World w;
    WWWTextureManager* textures = nullptr;
    engine::Image* image = nullptr;
    engine::Image* placeholder = nullptr;
    engine::SceneObject* signal = nullptr;

    void SetUp() override {
        // The settings must be in place before the managers are made below, since
        // WWWURLLinkPathManager forms its base address from word_content_host as soon as it is
        // created.
        auto& settings = engine::Settings::shared();
        settings.set("word_content_host", "127.0.0.1:" + std::to_string(server.port()));
        settings.set("tls_ca_file", server.caFile());
        // With no page address configured, the base address stays on the loopback server
        // throughout these tests.
        settings.set("word_image_page", "");
        w.make<WWWURLLinkPathManager>("WWWURLLinkPathManager");
        textures = w.make<WWWTextureManager>("WWWTextureManager");
        image = w.make<engine::Image>("Image");
        placeholder = w.make<engine::Image>("Placeholder");
        signal = engine::SceneObject::create("Signal");
        signal->setActive(false);
        w.h.frame();
    }
    void TearDown() override {
        // The settings are shared by the whole process, so values left here would reach the next
        // test.
        for (const char* key : {"word_content_host", "tls_ca_file", "word_image_page"}) engine::Settings::shared().set(key, "");
    }
    // Serves `files` (path -> bytes), every other path answering `missingStatus`.
    void serve(const std::map<std::string, std::string>& files, const std::string& extra = "") {
        std::string routes = "{";
        // Body files are numbered in the map's order, which is sorted by path. The late-completion
        // test relies on this when it names body0 itself.
        int n = 0;
        for (const auto& [path, bytes] : files) {
            const fs::path file = server.dir() / ("body" + std::to_string(n++));
            // The stream is a temporary and closes at the end of the statement, so the file is
            // complete before a route points to it.
            std::ofstream(file, std::ios::binary) << bytes;
            routes += (routes.size() > 1 ? ", " : "") + ("\"" + path + "\": {\"body_file\": \"" + file.string() + "\"}");
        }
        // The extra text is pasted in as it stands, so it must be one or more JSON members without
        // the outer braces. A size above 1 means the opening brace is already followed by an entry
        // and a comma is due.
        if (!extra.empty()) routes += (routes.size() > 1 ? ", " : "") + extra;
        server.setRoutes(routes + "}");
    }
    // Frames until `done` holds (the requests run on worker threads).
    bool until(const std::function<bool()>& done) {
        // Gives up after 1000 rounds, at least five seconds of sleeping. The sleep gives the
        // worker threads real time, and the frames let the world take in their results.
        for (int i = 0; i < 1000 && !done(); ++i) {
            w.h.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more after the loop, so a timeout comes back as false and fails the caller's
        // ASSERT.
        return done();
    }
    // True once a request for the word has ended, whether it brought a picture or failed; it does
    // not tell that there is an image.
    bool entered(const std::string& word) { return textures->IsRequest(word); }
    // Uses the manager's own naming, so a test can plant a cached file before the request as well
    // as look for one after it.
    fs::path cached(const std::string& word) { return w.h.dataDir() / WWWTextureManager::FileNameOf(word); }
};

}  // namespace

TEST_F(WordImagesTest, AFirstRequestShowsThePictureWhenItEndsAndCachesIt) {
    // The bytes served under the .jpg address are a PNG: the kind of picture is judged by its
    // content, not by the name in the address.
    serve({{"/word/apple.jpg", picture(16, 12)}});
    // Starts hidden, so that finding it active later shows the completion switched it on.
    image->sceneObject()->setActive(false);
    WWWTextureManager::ApplyImage("apple", image, placeholder, signal);
    EXPECT_FALSE(signal->activeSelf()) << "nothing changes before the task ends";
    EXPECT_TRUE(placeholder->sceneObject()->activeSelf());
    ASSERT_TRUE(until([&] { return entered("apple"); }));
    EXPECT_TRUE(image->sceneObject()->activeSelf());
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->width(), 16);
    EXPECT_EQ(image->sprite->height(), 12);
    EXPECT_FALSE(placeholder->sceneObject()->activeSelf());
    EXPECT_TRUE(signal->activeSelf());

    // The file is a PNG that decodes to the same picture.
    std::ifstream in(cached("apple"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    SDL_Surface* decoded = WWWTextureManager::Decode(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->w, 16);
    // The surface returned by Decode belongs to the caller.
    SDL_FreeSurface(decoded);

    // Again in this run: at once, from memory.
    signal->setActive(false);
    WWWTextureManager::ApplyImage("apple", image, placeholder, signal);
    // No frame has run since the call, so the signal can only have been set inside ApplyImage
    // itself.
    EXPECT_TRUE(signal->activeSelf());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WordImagesTest, FailuresShowThePlaceholderAndAreRememberedForTheRun) {
    std::vector<std::string> oneOff = kMark;
    // Turns the white pixel at the bottom left blue. This one difference from kMark is enough for
    // the picture to be accepted.
    oneOff[7][0] = 'B';
    serve({{"/word/page.jpg", "<html>not a picture</html>"},
           {"/word/mark.jpg", picture(8, 8, kMark)},
           {"/word/nearmark.jpg", picture(8, 8, oneOff)},
           {"/word/dot.jpg", picture(1, 1)},
           {"/word/big.jpg", picture(16, 16)},
           {"/word/svg.jpg", kSvg},
           {"/word/bmp.jpg", bitmap(16, 16)},
           {"/word/bomb.jpg", pngBomb()}},
          R"("/word/broken.jpg": {"status": 500, "body": "oops"})");
    struct Case {
        const char* word;
        bool shown;
        const char* log;
    } cases[] = {
        {"missing", false, "www.error : missing"},
        {"broken", false, "www.error : broken"},
        {"page", false, "texture is not exist : page"},
        {"mark", false, "texture is not exist : mark"},
        {"nearmark", true, nullptr},
        {"dot", true, nullptr},
        {"big", true, nullptr},
        {"svg", false, "texture is not exist : svg"},
        {"bmp", false, "texture is not exist : bmp"},
        {"bomb", false, "texture is not exist : bomb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Signal and placeholder start in the opposite of the expected state, so neither can pass
        // by having been left alone.
        signal->setActive(!c.shown);
        placeholder->sceneObject()->setActive(c.shown);
        WWWTextureManager::ApplyImage(c.word, image, placeholder, signal);
        ASSERT_TRUE(until([&] { return entered(c.word); }));
        EXPECT_EQ(signal->activeSelf(), c.shown);
        EXPECT_EQ(image->sceneObject()->activeSelf(), c.shown);
        EXPECT_EQ(placeholder->sceneObject()->activeSelf(), !c.shown);
        // Only an accepted picture is written to disk. A failure is held in memory alone and
        // leaves no file behind.
        EXPECT_EQ(fs::exists(cached(c.word)), c.shown);
        if (c.log) {
            EXPECT_TRUE(w.h.logged(c.log));
        }
    }
    // A failure is not asked again in this run.
    const std::size_t asked = server.requests().size();
    // Switched on first, so that a remembered failure has to switch it off again, and at once,
    // before any frame runs.
    signal->setActive(true);
    WWWTextureManager::ApplyImage("missing", image, placeholder, signal);
    EXPECT_FALSE(signal->activeSelf());
    EXPECT_TRUE(placeholder->sceneObject()->activeSelf());
    // Frames in which a repeated request could have started before the count is compared.
    w.h.frame(3);
    EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(WordImagesTest, ALateCompletionForAWordTheBoardHasLeftChangesNothing) {
    // Needed here for writing the picture to body0; the routes it sets are replaced by the next
    // call, which adds the delay of 0.4 seconds.
    serve({{"/word/slow.jpg", picture(16, 16)}}, R"("/word/fast.jpg": {"status": 404})");
    // The slow word's answer comes last.
    server.setRoutes(R"({"/word/slow.jpg": {"body_file": ")" + (server.dir() / "body0").string() +
                     R"(", "delay": 0.4}, "/word/fast.jpg": {"status": 404}})");
    WWWTextureManager::ApplyImage("slow", image, nullptr, signal);
    // Aimed at the same image and signal as the slow word, so this request takes the board over
    // while the first is still running.
    WWWTextureManager::ApplyImage("fast", image, nullptr, signal);
    // Both have to end before anything is checked, otherwise the late answer, the one that could
    // do harm, might not have arrived yet.
    ASSERT_TRUE(until([&] { return entered("slow") && entered("fast"); }));
    EXPECT_FALSE(signal->activeSelf()) << "the board shows the word without a picture";
    EXPECT_FALSE(image->sceneObject()->activeSelf());
    EXPECT_FALSE(image->sprite);
    // The slow picture is still kept for when its word comes again.
    EXPECT_TRUE(textures->GetImage("slow"));
    // Answered from memory: the signal is on without another frame.
    WWWTextureManager::ApplyImage("slow", image, nullptr, signal);
    EXPECT_TRUE(signal->activeSelf());
}

TEST_F(WordImagesTest, TwoRequestsForOneWordUpdateBothAndKeepOneEntry) {
    serve({{"/word/kiwi.jpg", picture(16, 16)}});
    auto* second = w.make<engine::Image>("Second");
    auto* secondSignal = engine::SceneObject::create("SecondSignal");
    secondSignal->setActive(false);
    WWWTextureManager::ApplyImage("kiwi", image, nullptr, signal);
    WWWTextureManager::ApplyImage("kiwi", second, nullptr, secondSignal);
    // The request count alone would not do, because the server sees a request before its answer
    // has been applied. Two requests are expected: the second call does not join the one already
    // running.
    ASSERT_TRUE(until([&] { return server.requests().size() == 2 && signal->activeSelf() && secondSignal->activeSelf(); }));
    EXPECT_TRUE(second->sprite);
    EXPECT_EQ(textures->m_dicSprite.size(), 1u);
}

TEST_F(WordImagesTest, AWordWithASpaceIsOnePathSegmentAndItsOwnFile) {
    // The route is matched in its escaped form. A space in a path has to be %20, unlike the plus
    // sign that share values use.
    serve({{"/word/ice%20cream.jpg", picture(16, 16)}});
    WWWTextureManager::ApplyImage("ice cream", image, nullptr, signal);
    ASSERT_TRUE(until([&] { return entered("ice cream"); }));
    EXPECT_TRUE(signal->activeSelf());
    // The file name keeps the space as it is; escaping belongs to the address only.
    EXPECT_TRUE(fs::exists(w.h.dataDir() / "ice cream.png"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].find("\"/word/ice%20cream.jpg\""), std::string::npos);
}

TEST_F(WordImagesTest, ACachedFileIsUsedWithoutARequestAndADamagedOneIsFetchedAgain) {
    struct Case {
        const char* word;
        std::string cachedBytes;
    };
    // Four ways a cached file can be unusable: no picture at all, two formats that are not
    // accepted, and a header with an impossible size.
    const Case damaged[] = {
        {"pear", "half a png"},
        {"fig", bitmap(16, 16)},
        {"lime", kSvg},
        {"date", pngBomb()},
    };
    std::map<std::string, std::string> files;
    // Each damaged word has a good picture on the server. "plum" has no route, so it can be shown
    // only from its file.
    for (const Case& c : damaged) files["/word/" + std::string(c.word) + ".jpg"] = picture(16, 16);
    serve(files);
    std::ofstream(cached("plum"), std::ios::binary) << picture(8, 8, kMark);  // no check on a cached file
    for (const Case& c : damaged) std::ofstream(cached(c.word), std::ios::binary) << c.cachedBytes;

    // Decoded away from the frame: shown a frame or more later.
    WWWTextureManager::ApplyImage("plum", image, nullptr, signal);
    // Still off right after the call, which tells a file hit apart from a memory hit.
    EXPECT_FALSE(signal->activeSelf());
    ASSERT_TRUE(until([&] { return entered("plum"); }));
    EXPECT_TRUE(signal->activeSelf());
    EXPECT_TRUE(server.requests().empty());

    std::size_t asked = 0;
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.word);
        signal->setActive(false);
        WWWTextureManager::ApplyImage(c.word, image, nullptr, signal);
        ASSERT_TRUE(until([&] { return entered(c.word); }));
        EXPECT_TRUE(signal->activeSelf());
        // The count runs on across the cases: "plum" added nothing and each damaged file adds
        // exactly one request.
        EXPECT_EQ(server.requests().size(), ++asked);
        std::optional<std::string> aside;
        // What follows ".bad-" in the name is not known here, so the folder is searched by the
        // beginning of the name.
        for (const auto& entry : fs::directory_iterator(w.h.dataDir()))
            if (entry.path().filename().string().rfind(std::string(c.word) + ".png.bad-", 0) == 0) {
                std::ifstream in(entry.path(), std::ios::binary);
                aside = std::string((std::istreambuf_iterator<char>(in)), {});
            }
        // The optional stays empty when no such file exists, and an empty optional is unequal to
        // any string, so a missing copy fails here too.
        EXPECT_EQ(aside, c.cachedBytes) << "the damaged file is kept aside, not overwritten";
        std::ifstream in(cached(c.word), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The usual name must now hold the picture fetched from the server, ready for the next
        // run.
        SDL_Surface* decoded = WWWTextureManager::Decode(bytes);
        EXPECT_NE(decoded, nullptr);
        if (decoded) SDL_FreeSurface(decoded);
    }
}

TEST(WordImageDecode, OnlyPngAndJpegOfAFittingSizeReachTheDecoder) {
    struct Case {
        const char* name;
        std::string bytes;
        int width;  // 0: refused
    };
    // The cut PNG keeps 40 bytes: the signature of 8 and the header chunk of 25, then 7 bytes of
    // what follows. Its size can be read, but there is no picture to decode.
    const Case cases[] = {
        {"a PNG", picture(16, 12), 16},
        {"a JPEG", saved(20, 12, true), 20},
        {"a BMP", bitmap(16, 12), 0},
        {"an SVG", kSvg, 0},
        {"a PNG header claiming 100000 x 100000", pngBomb(), 0},
        {"a PNG cut after its header", picture(16, 12).substr(0, 40), 0},
        {"text", "<html>not a picture</html>", 0},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = WWWTextureManager::Decode(c.bytes);
        // A null surface counts as width 0, so refusals and accepted pictures share one
        // comparison.
        EXPECT_EQ(s ? s->w : 0, c.width) << c.name;
        if (s) SDL_FreeSurface(s);
    }
}

TEST(WordImageAddress, TheBaseAddressComesFromTheFirstDescriptionTag) {
    struct Case {
        const char* name;
        const char* page;
        std::optional<std::string> base;
    } cases[] = {
        {"a meta tag", R"(<html><meta property="og:description" content="https://words.test/word"></html>)",
         "https://words.test/word"},
        {"only the first tag counts",
         R"(<meta property="og:description" content="https://a.test/word"><meta property="og:description" content="https://b.test/word">)",
         "https://a.test/word"},
        {"no such tag", R"(<meta property="og:title" content="https://a.test/word">)", std::nullopt},
        {"no closing mark", R"(<meta property="og:description" content="https://a.test/words">)", std::nullopt},
        {"marks in the wrong order", R"(<meta name="word" property="og:description" content="https://a">)", std::nullopt},
        {"a '<' inside a tag is collected", R"(<x <meta property="og:description" content="https://c.test/word">)",
         "https://c.test/word"},
        {"a stray '>' closes an empty tag", R"(> <meta property="og:description" content="https://d.test/word">)",
         "https://d.test/word"},
        {"", "", std::nullopt},
    };
    // An address ending in /word is returned whole, one ending in /words gives nothing. Empty
    // optionals compare equal, which covers the pages without an address.
    for (const auto& c : cases) EXPECT_EQ(WWWURLLinkPathManager::BaseAddressFromPage(c.page), c.base) << c.name;
}

TEST(WordImageAddress, TheRefreshTrustsOnlyHttpsPagesAndHttpsAddresses) {
    lexitest::LoopbackHttps server;
    // Where a redirected page would come from: plain http, serving a page that looks fine.
    lexitest::LoopbackHttps plain(lexitest::LoopbackHttps::Tls::Off);
    const fs::path plainPage = plain.dir() / "page.html";
    // The page is valid and its base is https, so if the redirect were followed, the base would
    // change and the case would fail.
    std::ofstream(plainPage) << R"(<meta property="og:description" content="https://moved.test/word">)";
    plain.setRoutes(R"({"/post": {"body_file": ")" + plainPage.string() + R"("}})");
    struct Case {
        const char* name;
        std::string pageAddress;
        std::string page;
        std::string base;
        // Whether the https server should see a request at all, whatever becomes of the answer.
        bool asked;
    } cases[] = {
        {"an https page with an https base", server.base() + "/post",
         R"(<meta property="og:description" content="https://moved.test/word">)", "https://moved.test/word", true},
        {"an https page with an http base", server.base() + "/post",
         R"(<meta property="og:description" content="http://moved.test/word">)", "https://words.test/word", true},
        {"an http page is not fetched", "http://127.0.0.1:" + std::to_string(server.port()) + "/post",
         R"(<meta property="og:description" content="https://moved.test/word">)", "https://words.test/word", false},
        {"a page that cannot be fetched", server.base() + "/gone", "", "https://words.test/word", true},
        {"an https page redirected to http", server.base() + "/moved",
         R"(<meta property="og:description" content="https://moved.test/word">)", "https://words.test/word", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& settings = engine::Settings::shared();
        settings.set("word_content_host", "words.test");
        settings.set("word_image_page", c.pageAddress);
        settings.set("tls_ca_file", server.caFile());
        std::ofstream(server.dir() / "page.html") << c.page;
        // "/gone" is given no route, so the server has no page for it. "/moved" sends the client
        // on to the plain http server.
        server.setRoutes(R"({"/post": {"body_file": ")" + (server.dir() / "page.html").string() +
                         R"("}, "/moved": {"status": 307, "headers": {"Location": ")" + plain.base() + R"(/post"}}})");
        // The server records requests across all cases, so each case counts from here.
        const std::size_t before = server.requests().size();
        {
            services_test::World w;
            auto* links = w.make<WWWURLLinkPathManager>("WWWURLLinkPathManager");
            // Checked before the first frame: the configured host already gives a usable base, and
            // the page can only replace it later.
            EXPECT_EQ(links->m_urlPath, "https://words.test/word");
            // Waits up to 400 rounds, about two seconds. The case that must not be fetched runs
            // the full length, since no request ends the loop early.
            for (int i = 0; i < 400 && server.requests().size() == before; ++i) {
                w.h.frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            w.h.frame(40);
            EXPECT_EQ(server.requests().size() > before, c.asked);
            // Until the answer was dealt with one way or another.
            auto settled = [&] {
                return links->m_urlPath != "https://words.test/word" || w.h.logged("GetImageHostingLink error") ||
                       w.h.logged("GetImageHostingLink : the page's address is not https; keeping the configured one");
            };
            for (int i = 0; i < 400 && c.asked && !settled(); ++i) {
                w.h.frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_EQ(links->m_urlPath, c.base);
            if (c.pageAddress.ends_with("/gone")) {
                // The base does not change in this case, so only the log can show that the failure
                // was handled.
                for (int i = 0; i < 400 && !w.h.logged("GetImageHostingLink error"); ++i) {
                    w.h.frame();
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                EXPECT_TRUE(w.h.logged("GetImageHostingLink error"));
                EXPECT_EQ(links->m_urlPath, c.base);
            }

            // A later copy fetches nothing.
            const std::size_t seen = server.requests().size();
            w.make<WWWURLLinkPathManager>("WWWURLLinkPathManager (copy)");
            w.h.frame(20);
            // Real time, not only frames: a request started by the copy on another thread would
            // need it to reach the server.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_EQ(server.requests().size(), seen);
            EXPECT_EQ(WWWURLLinkPathManager::Instance(), links);
        }
        // Cleared after the inner block, when the world and its managers are gone, so the next
        // case starts from blank settings.
        for (const char* key : {"word_content_host", "word_image_page", "tls_ca_file"}) settings.set(key, "");
    }
    // Holds over all cases together: the redirect to plain http was not followed, not even to look
    // at the page.
    EXPECT_TRUE(plain.requests().empty());
}
