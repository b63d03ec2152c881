// A voice-service host that redirects elsewhere: the credentials and the text stay with the
// host they were meant for, and whatever answers elsewhere never becomes a pronunciation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/SpeechSynthesizer.h"
#include "engine/testing/Harness.h"
#include "game/speech/SpeechManager.h"
#include "tests/support/LoopbackHttps.h"

namespace fs = std::filesystem;
using lexitest::LoopbackHttps;

namespace {

// Runs one SpeechManager against a service that answers with a redirect to a second, plain server,
// once per redirect status. Each round uses its own word and checks that no clip, no file and the
// expected log line result; the request counts of both servers are compared after the last round.
// The guard's destructor clears the process-wide settings when the test ends.
struct SettingsGuard {
    ~SettingsGuard() {
        for (const char* key : {"tts_host", "tts_client_id", "tts_client_secret", "tls_ca_file"})
            engine::Settings::shared().set(key, "");
    }
};

TEST(SpeechRedirect, ARedirectedServiceAnswerIsNotFollowedNorStored) {
    // Declared first and so destroyed last, after the harness and both servers are gone.
    SettingsGuard guard;
    engine::testing::Harness h;
    auto* speech = engine::SceneObject::create("SpeechManager")->addComponent<SpeechManager>();
    h.frame();

    LoopbackHttps service;
    LoopbackHttps plain(LoopbackHttps::Tls::Off);
    // The plain server would hand out a perfectly good clip: only refusing the redirect keeps it out.
    const fs::path clip = plain.dir() / "voice.mp3";
    std::ofstream(clip, std::ios::binary) << engine::SpeechSynthesizer::synthesizeMp3("voice").mp3;
    plain.setRoutes(R"({"/voice/v1/tts": {"status": 200, "body_file": ")" + clip.string() + R"("}})");
    // 307 and 308 tell a client to repeat the POST with its body, while many clients follow 301
    // and 302 with a GET; neither kind may reach the plain server.
    for (int status : {307, 308, 302, 301}) {
        SCOPED_TRACE(status);
        const std::string code = std::to_string(status);
        service.setRoutes(R"({"/voice/v1/tts": {"status": )" + code + R"(, "headers": {"Location": ")" + plain.base() +
                          R"(/voice/v1/tts"}}})");
        auto& settings = engine::Settings::shared();
        settings.set("tts_host", "127.0.0.1:" + std::to_string(service.port()));
        settings.set("tts_client_id", "abcde12345");
        settings.set("tts_client_secret", "ABCDEfghij0123456789");
        settings.set("tls_ca_file", service.caFile());

        const std::string word = "moved" + code;
        speech->PlayText(word, true);
        h.frame(2);
        EXPECT_FALSE(speech->IsLoadedClip(word));
        EXPECT_FALSE(fs::exists(SpeechManager::FilePathOf(word)));
        EXPECT_TRUE(h.logged(word + ": text to speech  error : the service answered with status " + code));
    }
    // One request per status, so a refused redirect is not tried again.
    EXPECT_EQ(service.requests().size(), 4u);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(plain.requests().empty()) << plain.requests().front();
    for (const auto& entry : fs::directory_iterator(h.dataDir())) {
        EXPECT_NE(entry.path().extension(), ".mp3") << entry.path();
        EXPECT_NE(entry.path().extension(), ".download") << entry.path();
    }
}

}  // namespace
