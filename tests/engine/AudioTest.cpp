// Sound on the headless (recording) backend: clips, sources, one-shots on real time, the record
// of what played, and asynchronous loads.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioGuard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using engine::AudioClipRef;
using engine::AudioSource;
using engine::AudioSystem;
using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// The fixture folder comes from the build through LEXI_TEST_FIXTURES; clip paths such as
// "audio/blip" are relative to its "engine" folder.
HarnessOptions withFixtures() {
    HarnessOptions options;
    options.resources = std::filesystem::path(LEXI_TEST_FIXTURES) / "engine";
    return options;
}

constexpr double kStep = 1.0 / 64.0;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.frame();
        blip = audio().loadClip("audio/blip");  // 0.25 s
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use blip without checking it.
        ASSERT_NE(blip, nullptr);
        source = SceneObject::create("Speaker")->addComponent<AudioSource>();
    }
    AudioSystem& audio() { return h.runtime().audio(); }
    // Clip lengths come from decoding, which needs SDL's silent audio driver.
    bool decoded() const { return blip && blip->chunk() != nullptr; }

    // Declared before blip on purpose: members are destroyed in reverse order, so the fixture lets
    // go of the clip while the harness and its audio system still exist.
    Harness h{withFixtures()};
    AudioClipRef blip;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioTest, ClipsLoadByPathWithoutExtension) {
    EXPECT_EQ(blip->name(), "blip");
    // Without decoding there is no length to compare, but loading and naming the clip must work
    // all the same.
    if (decoded()) {
        EXPECT_NEAR(blip->length(), 0.25, 1e-3);
    }
    EXPECT_FALSE(audio().backend().realDevice());

    const auto before = h.log().size();
    // A missing clip is an ordinary answer: null and no log line.
    EXPECT_EQ(audio().loadClip("audio/missing"), nullptr);
    EXPECT_EQ(h.log().size(), before);
}

TEST_F(AudioTest, SourcePlaysUntilStoppedOrItsClipEnds) {
    if (!decoded()) {
        GTEST_SKIP() << "no audio decoding here";
    }
    struct Case {
        const char* name;
        bool loop;
        bool playingAfterTwoSeconds;
    } cases[] = {
        {"looping music keeps playing", true, true},
        {"a single play ends with its clip", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source->clip = blip;
        source->loop = c.loop;
        EXPECT_FALSE(source->isPlaying());
        source->play();
        EXPECT_TRUE(source->isPlaying());
        // Stops two steps short of the end, at 0.21875 s, so the check does not depend on which
        // step ends the clip.
        h.advance(0.25 - 2 * kStep);
        EXPECT_TRUE(source->isPlaying());
        // By now about 2.2 s have passed, far beyond the 0.25 s clip, so only a looping source can
        // still be playing.
        h.advance(2.0);
        EXPECT_EQ(source->isPlaying(), c.playingAfterTwoSeconds);
        // For the single play the clip is already over, so this also covers stopping a silent
        // source.
        source->stop();
        EXPECT_FALSE(source->isPlaying());
    }

    // Playing again restarts; deactivating the object stops it.
    source->loop = true;
    source->play();
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // Stops at once, with no frame in between. The loop flag is still set, so the silence cannot
    // come from the clip ending.
    source->sceneObject()->setActive(false);
    EXPECT_FALSE(source->isPlaying());

    // Nothing to play: nothing plays, nothing is recorded.
    audio().clearPlayed();
    // The record was cleared before this, so the empty check below also shows that reactivating
    // the object does not start the sound again.
    source->sceneObject()->setActive(true);
    source->clip = nullptr;
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio().played().empty());
}

TEST_F(AudioTest, OneShotsEndAfterTheirLengthOfRealTimeAndOverlap) {
    if (!decoded()) {
        GTEST_SKIP() << "no audio decoding here";
    }
    engine::Time::setTimeScale(0.0f);  // a paused game does not hold sounds
    // The first shot runs from 0 to 0.25 s and the second from 0.125 to 0.375 s. The checks fall
    // at about 0.219 s with both sounding, 0.266 s with just the second, and 0.391 s with neither.
    // isPlaying stays true as long as one shot is left.
    source->playOneShot(blip);
    h.advance(0.125);
    source->playOneShot(blip, 0.5f);  // overlaps the first
    h.advance(0.125 - 2 * kStep);
    EXPECT_TRUE(source->isPlaying());
    h.advance(3 * kStep);  // the first has ended, the second not
    EXPECT_TRUE(source->isPlaying());
    h.advance(0.125);
    EXPECT_FALSE(source->isPlaying());

    // Stop cuts one-shots too.
    source->playOneShot(blip);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayedListsClipLoopAndVolume) {
    source->clip = blip;
    source->loop = true;
    // The record holds the source volume times the one-shot's own scale, so the second entry is
    // 0.8 * 0.5 = 0.4.
    source->setVolume(0.8f);
    source->play();
    source->playOneShot(blip, 0.5f);
    // A null clip adds no entry, which is why five calls give four records.
    source->playOneShot(nullptr);
    source->setVolume(1.5f);  // clamped
    source->loop = false;
    source->play();
    // Clamped to 0. The silent one-shot is still recorded, so the list tells what was started and
    // not what could be heard.
    source->setVolume(-1.0f);
    source->playOneShot(blip);

    struct Expected {
        std::string clip;
        bool loop;
        float volume;
    } expected[] = {{"blip", true, 0.8f}, {"blip", false, 0.4f}, {"blip", false, 1.0f}, {"blip", false, 0.0f}};
    const auto& played = audio().played();
    // Fatal on purpose, since the loop below indexes expected by the length of played.
    ASSERT_EQ(played.size(), std::size(expected));
    for (std::size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(played[i].clip, expected[i].clip);
        EXPECT_EQ(played[i].loop, expected[i].loop);
        EXPECT_FLOAT_EQ(played[i].volume, expected[i].volume);
    }
    audio().clearPlayed();
    EXPECT_TRUE(audio().played().empty());
}

namespace {

// Starts a load in its first update and notes, in each late pass, whether it is done.
class LoadInUpdate : public engine::Component {
public:
    // Must be set before the first frame, as the first update starts the load with it.
    std::string path;
    std::shared_ptr<engine::AudioLoad> load;
    std::vector<bool> doneInLatePass;
    void update() override {
        // Guarded so that later updates keep the first load; a new one each frame would never be
        // seen as done.
        if (!load) load = AudioSystem::shared().loadClipAsync(path);
    }
    void lateUpdate() override { doneInLatePass.push_back(load && load->isDone); }
};

}  // namespace

TEST_F(AudioTest, AsyncLoadsFinishInALaterFrame) {
    struct Case {
        const char* path;
        const char* clip;  // null: none found
    } cases[] = {{"audio/blip", "blip"}, {"audio/missing", nullptr}};
    const auto before = h.log().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto load = audio().loadClipAsync(c.path);
        ASSERT_NE(load, nullptr);
        EXPECT_FALSE(load->isDone);
        // This load was requested between frames, so the next frame completes it.
        h.frame();
        EXPECT_TRUE(load->isDone);
        if (c.clip) {
            ASSERT_NE(load->clip, nullptr);
            EXPECT_EQ(load->clip->name(), c.clip);
        } else {
            // A missing clip still finishes. Callers wait for isDone and then have to test clip
            // for null.
            EXPECT_EQ(load->clip, nullptr);
        }

        // Requested during a frame: not done before the next one.
        auto* loader = SceneObject::create("Loader")->addComponent<LoadInUpdate>();
        loader->path = c.path;
        // In the first frame update starts the load and the late pass finds it unfinished; in the
        // second it is done. Code that asks in the same frame must not count on the result.
        h.frame(2);
        EXPECT_EQ(loader->doneInLatePass, (std::vector<bool>{false, true}));
        // Destroyed, with a frame to take effect, so the first case's loader does not run on into
        // the second.
        loader->sceneObject()->destroy();
        h.frame();
    }
    EXPECT_EQ(h.log().size(), before);
}

namespace {

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// string, which then fails the case that expects the fixture to be accepted.
std::string readFixture(const char* name) {
    std::ifstream in(std::filesystem::path(LEXI_TEST_FIXTURES) / "engine" / "audio" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A WAV of `declared` data bytes that carries only `present` of them.
std::string wavDeclaring(std::uint32_t declared, std::size_t present) {
    // The explicit length is needed because the bytes contain zeros; without it the string would
    // end at the first one.
    std::string fmt("fmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0", 24);
    std::string data = "data";
    // Sizes in a WAV are stored lowest byte first, so 65 becomes 0x41 followed by three zero
    // bytes.
    for (int i = 0; i < 4; ++i) data += static_cast<char>((declared >> (8 * i)) & 0xFF);
    std::string body = "WAVE" + fmt + data + std::string(present, '\x10');
    std::string riff = "RIFF";
    // The outer size is the true one, for example 4 + 24 + 8 + 64 = 100 with 64 bytes present.
    // Only the data chunk can then declare more than there is.
    const auto size = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) riff += static_cast<char>((size >> (8 * i)) & 0xFF);
    return riff + body;
}

}  // namespace

// Outside sound bytes reach the mixer only when they are Ogg, MP3 or a WAV whose chunks lie
// within the bytes: the mixer allocates what a WAV header declares before reading it.
TEST_F(AudioTest, OnlySoundBytesWhoseDeclaredSizesFitReachTheMixer) {
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    // Strings with zero bytes are given a length for the same reason as above. The pair 64 and 65
    // over 64 bytes marks the exact limit. "AIFF" is a separate literal because its A would
    // otherwise be read as part of the \x04 escape. Ogg, ID3 and MP3 are accepted by their first
    // bytes, with no sound behind them.
    const std::vector<Case> cases = {
        {"the fixture WAV", readFixture("blip.wav"), true},
        {"a WAV declaring what it holds", wavDeclaring(64, 64), true},
        {"a WAV declaring 2.7 GB in 400 bytes", wavDeclaring(0xA5080FA0u, 400), false},
        {"a WAV declaring one byte more than it holds", wavDeclaring(65, 64), false},
        {"a RIFF that is not a WAVE", std::string("RIFF\x04\0\0\0AVI ", 12), false},
        {"an AIFF", std::string("FORM\0\0\0\x04" "AIFF", 12), false},
        {"an HTML page", "<html><body>not audio</body></html>", false},
        {"nothing", "", false},
        {"an Ogg page header", std::string("OggS\0\x02", 6), true},
        {"an ID3 tag", "ID3\x04", true},
        {"an MP3 frame sync", std::string("\xFF\xFB\x90\x00", 4), true},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(engine::soundBytesAcceptable(c.bytes, why), c.accepted) << c.what << " : " << why;
        if (!c.accepted) {
            // Every refusal has to give a reason, the empty input included.
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
    // The check on the bytes needs no decoder, so the table runs everywhere and only the two
    // decode calls are skipped.
    if (!decoded()) GTEST_SKIP() << "no audio decoding here";
    EXPECT_EQ(audio().decode("bomb", wavDeclaring(0xA5080FA0u, 400)), nullptr);
    // The good file shows that the null just before comes from the refused bytes and not from a
    // decoder that fails on everything.
    EXPECT_NE(audio().decode("blip", readFixture("blip.wav")), nullptr);
}
