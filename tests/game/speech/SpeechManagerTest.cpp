// Pronunciations: memory first, then the stored file, then the voice service (a real HTTPS
// server on loopback with a CA made for the test) or, with no service set, the offline voice.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/options/GameOptionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/SpeechSynthesizer.h"
#include "engine/testing/Harness.h"
#include "framework/app/SceneControlManager.h"
#include "framework/events/EventManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/popups/layouts/PopupLayouts.h"
#include "framework/sound/GameSoundManager.h"
#include "game/speech/SpeechManager.h"
#include "tests/support/LoopbackHttps.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Drives SpeechManager from PlayText to the played clip, with files in a temporary folder and
// answers from a local HTTPS server. The fixture creates the managers, makes one real MP3 and
// points the shared settings at the server; clearing tts_host switches a test to the offline
// voice. A text goes through memory, file and service in turn, and a clip loaded from a file needs
// further frames before it counts as loaded, so the tests advance frames between a call and its
// checks. Requests, played clips and dialogs add up during a test, which is why several checks
// compare with a count taken before.
fs::path freshFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter does so for
    // the tests within one process: speech-4711-0, then speech-4711-1. Whatever an earlier process
    // with the same id left there is removed first.
    fs::path dir = fs::temp_directory_path() / "lexidash-tests" /
                   ("speech-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

engine::testing::HarnessOptions options(const fs::path& dir) {
    engine::testing::HarnessOptions o;
    o.dataDir = dir;
    o.resources = fs::path(LEXI_RESOURCES);
    return o;
}

// Binary mode keeps the bytes as they are, so MP3 data can be compared exactly. A file that cannot
// be opened reads as an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of the members matters: the harness is built from dir, so dir has to be declared
// before it.
class SpeechTest : public ::testing::Test {
protected:
    // The popup templates come first because failing calls open dialogs. The frame after the last
    // manager lets the new components start before a test uses them, and the service is set up
    // last, once the clip it serves has been written.
    void SetUp() override {
        registerPopupTemplates(h.runtime().templates());
        SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
        EventManager::checkInstance();
        auto* table = SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        table->LoadStringByLanguage();
        auto* options = SceneObject::create("GameOptionManager")->addComponent<GameOptionManager>();
        // Sound is switched on because the tests count what was played.
        options->m_nUseSound = 1;
        SceneObject::create("GameSoundManager")->addComponent<GameSoundManager>();
        speech = SceneObject::create("SpeechManager")->addComponent<SpeechManager>();
        h.frame();
        voice = engine::SpeechSynthesizer::synthesizeMp3("voice").mp3;
        // A fatal failure here makes the test body be skipped, so no test runs with an empty clip
        // as its expected content.
        ASSERT_FALSE(voice.empty());
        std::ofstream(server.dir() / "voice.mp3", std::ios::binary) << voice;
        useService();
    }
    void TearDown() override {
        // The settings are shared by the whole process; left in place, they would point the next
        // test at a server that is gone.
        auto& settings = engine::Settings::shared();
        for (const char* key : {"tts_host", "tts_client_id", "tts_client_secret", "tls_ca_file"}) settings.set(key, "");
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The route is a JSON object given as text; its closing brace is cut off so that the body file
    // can be added inside it. {"status": 500} becomes {"/voice/v1/tts": {"status": 500,
    // "body_file": "…/voice.mp3"}}. It therefore has to end in its brace and hold at least one
    // entry, or the added comma would break the JSON.
    void useService(const std::string& route = R"({"status": 200})", const std::string& bodyFile = "voice.mp3") {
        server.setRoutes(R"({"/voice/v1/tts": )" + route.substr(0, route.size() - 1) + R"(, "body_file": ")" +
                         (server.dir() / bodyFile).string() + "\"}}");
        auto& settings = engine::Settings::shared();
        settings.set("tts_host", "127.0.0.1:" + std::to_string(server.port()));
        settings.set("tts_client_id", "abcde12345");
        settings.set("tts_client_secret", "ABCDEfghij0123456789ABCDEfghij0123456789");
        // The server's certificate is signed by a CA made for the test, so the client has to be
        // told of that CA to accept the connection.
        settings.set("tls_ca_file", server.caFile());
    }
    // Clips are counted under the text they speak, over the whole life of the harness.
    std::size_t played(const std::string& clip) {
        std::size_t n = 0;
        for (const auto& p : h.runtime().audio().played())
            if (p.clip == clip) ++n;
        return n;
    }
    std::size_t dialogs() { return WindowManager::Instance()->popups().size(); }
    // Looks for a part of a line because the end of an error message differs from case to case.
    bool loggedPart(const std::string& part) {
        for (const std::string& line : h.logTexts())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir = freshFolder();
    Harness h{options(dir)};
    lexitest::LoopbackHttps server;
    SpeechManager* speech = nullptr;
    std::string voice;
};

TEST_F(SpeechTest, AsksTheServiceWithItsCredentialsAndFormEncodedText) {
    // The comma, question mark, ampersand and apostrophe all need escaping in a form body; a bare
    // ampersand would end the text field after "Rock ".
    const std::string sentence = "Is it mine, or yours? Rock & roll's";
    speech->PlayText(sentence, false);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& r = requests[0];
    EXPECT_NE(r.find(R"("method": "POST", "path": "/voice/v1/tts")"), std::string::npos) << r;
    EXPECT_NE(r.find(R"("x-ncp-apigw-api-key-id": "abcde12345")"), std::string::npos) << r;
    EXPECT_NE(r.find(R"("x-ncp-apigw-api-key": "ABCDEfghij0123456789ABCDEfghij0123456789")"), std::string::npos) << r;
    EXPECT_NE(r.find(R"("content-type": "application/x-www-form-urlencoded")"), std::string::npos) << r;
    // Spaces turn into plus signs, and the marks into %2C, %3F, %26 and %27.
    EXPECT_NE(r.find(R"("body": "speaker=clara&speed=0&text=Is+it+mine%2C+or+yours%3F+Rock+%26+roll%27s")"),
              std::string::npos)
        << r;
    // The request blocks: the file is there when the call returns; the clip follows a frame later.
    EXPECT_EQ(readAll(SpeechManager::FilePathOf(sentence)), voice);
    // No frame has passed yet, so the file exists while the clip does not.
    EXPECT_FALSE(speech->IsLoadedClip(sentence));
    h.frame(2);
    EXPECT_TRUE(speech->IsLoadedClip(sentence));
    EXPECT_EQ(played(sentence), 1u);
}

TEST_F(SpeechTest, LooksInMemoryThenTheFileThenTheService) {
    speech->PlayText("apple", true);
    h.frame(2);
    ASSERT_TRUE(speech->IsLoadedClip("apple"));
    EXPECT_EQ(played("apple"), 0u) << "download only plays nothing";

    // In memory: no request, played in the same frame.
    speech->PlayText("apple", false);
    EXPECT_EQ(played("apple"), 1u);
    // Asking for a download of a clip already in memory adds no play; the count stays at 1.
    speech->PlayText("apple", true);
    EXPECT_EQ(played("apple"), 1u);

    // A stored file only: no request, loaded a frame later, silent for PlayMP3_Just until then.
    std::ofstream(SpeechManager::FilePathOf("banana"), std::ios::binary) << voice;
    // This call comes before the clip is loaded and must leave no play behind: the single play
    // counted at the end belongs to the call made after the two frames.
    speech->PlayMP3_Just("banana");
    speech->PlayText("banana", true);
    EXPECT_FALSE(speech->IsLoadedClip("banana"));
    h.frame(2);
    EXPECT_TRUE(speech->IsLoadedClip("banana"));
    speech->PlayMP3_Just("banana");
    EXPECT_EQ(played("banana"), 1u);
    EXPECT_EQ(server.requests().size(), 1u) << "only apple was asked of the service";
}

TEST_F(SpeechTest, TextsDifferingInCaseOrByASlashAreSeparateFiles) {
    // Escaping the percent sign itself keeps the last two texts apart: AC/DC is stored as AC%2FDC,
    // and the text AC%2FDC as AC%252FDC. Four requests show that none of the texts found another's
    // file.
    for (const char* text : {"Apple", "apple", "AC/DC", "AC%2FDC"}) speech->PlayText(text, true);
    EXPECT_EQ(server.requests().size(), 4u);
    for (const char* name : {"Apple.mp3", "apple.mp3", "AC%2FDC.mp3", "AC%252FDC.mp3"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
}

TEST_F(SpeechTest, FailuresLeaveNoFileAndOnlyNormalModeShowsADialog) {
    struct Case {
        const char* name;
        const char* route;
    };
    const Case cases[] = {
        {"error status", R"({"status": 500})"},
        {"answer cut in the middle", R"({"status": 200, "cut_after": 200})"},
        {"an answer that is not audio", R"({"status": 200, "content_type": "text/html"})"},
    };
    std::ofstream(server.dir() / "page.html") << "<html><body>Service unavailable</body></html>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The body is picked by the case's name: only a name containing "not audio" gets the HTML
        // page, so renaming that case changes what is served.
        useService(c.route, std::string(c.name).find("not audio") != std::string::npos ? "page.html" : "voice.mp3");
        const std::string word = std::string("word ") + c.name;
        // Counted anew for each case, since nothing here closes the dialogs of the case before.
        const std::size_t before = dialogs();
        speech->PlayText(word, true);
        EXPECT_EQ(dialogs(), before) << "download only is silent";
        speech->PlayText(word, false);
        // The second call must fail and report like the first, so a failure is not remembered and
        // passed over in silence.
        speech->PlayText(word, false);
        EXPECT_EQ(dialogs(), before + 2) << "one dialog per failed call";
        EXPECT_TRUE(loggedPart(word + ": text to speech  error : "));
        h.frame(2);
        EXPECT_FALSE(speech->IsLoadedClip(word));
        EXPECT_FALSE(fs::exists(SpeechManager::FilePathOf(word)));
        // A download is held under a name containing .download; none of these may be left after a
        // failure, whatever the word.
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".download"), std::string::npos) << entry.path();
    }
    EXPECT_TRUE(WindowManager::Instance()->IsTherePopup());
}

TEST_F(SpeechTest, AStoredFileThatDoesNotDecodeIsSetAsideAndMadeAgain) {
    struct Case {
        const char* name;
        bool service;
        std::string stored;
    };
    // The last entry is 3 + 1,048,577 = 1,048,580 bytes long, just over one mebibyte, and starts
    // like an MP3 tag, so its first bytes alone do not give it away.
    const Case cases[] = {
        {"garbage, offline voice", false, "this is not an mp3 at all, only text"},
        {"an empty file, offline voice", false, ""},
        {"a saved error page, voice service", true, "<html><body>Service unavailable</body></html>"},
        {"over the size bound, offline voice", false, "ID3" + std::string(1024 * 1024 + 1, '\0')},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case because the setup, or the case before, has left a host in place;
        // only the service case sets it again.
        engine::Settings::shared().set("tts_host", "");
        if (c.service) useService();
        const std::string word = "word" + std::to_string(n++);
        const fs::path file = SpeechManager::FilePathOf(word);
        std::ofstream(file, std::ios::binary) << c.stored;
        const std::size_t asked = server.requests().size();
        speech->PlayText(word, false);
        // Twice the frames a good file gets in the other tests, to leave room for the failed load,
        // the remake and the second load.
        h.frame(4);
        ASSERT_TRUE(speech->IsLoadedClip(word));
        EXPECT_EQ(played(word), 1u);
        EXPECT_EQ(server.requests().size(), asked + (c.service ? 1 : 0));
        // Made again and stored, and what was there is kept aside.
        const std::string remade = readAll(file);
        // Differing from the old content is not enough, so the new file is also decoded.
        EXPECT_NE(remade, c.stored);
        EXPECT_NE(h.runtime().audio().decode("check", remade), nullptr);
        std::size_t aside = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix such as word0.mp3.bad-.
            if (name.rfind(file.filename().string() + ".bad-", 0) == 0) {
                ++aside;
                EXPECT_EQ(readAll(entry.path()), c.stored);
            }
        }
        EXPECT_EQ(aside, 1u);
        EXPECT_TRUE(loggedPart("stored pronunciation does not decode, making it again : " + file.string()));
    }
}

TEST_F(SpeechTest, WithoutAServiceTheOfflineVoiceSpeaks) {
    engine::Settings::shared().set("tts_host", "");
    speech->PlayText("student", false);
    EXPECT_TRUE(server.requests().empty());
    ASSERT_TRUE(fs::exists(SpeechManager::FilePathOf("student")));
    h.frame(2);
    ASSERT_TRUE(speech->IsLoadedClip("student"));
    const engine::AudioClipRef& clip = speech->m_dicAudioClip.at("student");
    // The length is checked only for a clip that has a chunk; the play count below has to hold
    // either way.
    if (clip->chunk() != nullptr) {
        EXPECT_GT(clip->length(), 0.2);
        EXPECT_LT(clip->length(), 3.0);
    }
    EXPECT_EQ(played("student"), 1u);
}

TEST_F(SpeechTest, PreparationListDropsWhatIsInMemoryKeepingTheRestInOrder) {
    speech->PlayText("apple", true);
    h.frame(2);
    // "apple" is queued twice while in memory, so both entries have to go, not just the first one
    // found.
    for (const char* word : {"pear", "apple", "plum", "apple"}) speech->AddPrepareAlphabetList(word);
    speech->CheckPrepareAlphabetList();
    EXPECT_EQ(speech->GetPrepareAlphabetList(), (std::vector<std::string>{"pear", "plum"}));
    EXPECT_TRUE(speech->isTherePrepareAlphabet());
    speech->ResetPrepareAlphabetList();
    EXPECT_FALSE(speech->isTherePrepareAlphabet());
}

}  // namespace
