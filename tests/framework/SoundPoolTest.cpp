// The generic sound pools: the manager and its named pools, channel choice, music, volumes,
// delayed sounds, and the component that plays a clip whenever its object is enabled.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "tests/support/WavFixture.h"
#include "framework/sound/AudioOnEnable.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundPlayer.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

using test_support::writeWav;

// Gives a fixture its own resource folder holding one half-second clip, Sound/ping.wav. The
// process id keeps parallel test runs apart and the counter keeps fixtures within one process
// apart, so one destructor cannot delete a folder another test still uses.
struct Resources {
    fs::path root;
    Resources() {
        // Static, so the count carries on from one fixture to the next. With process id 812, the
        // first two folders are pools-812-0 and pools-812-1.
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() / "lexidash-tests" /
               ("pools-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root / "Sound");
        writeWav(root / "Sound" / "ping.wav", 0.5);
    }
    ~Resources() {
        // The overload taking an error code reports a failed delete through ec instead of
        // throwing, which matters in a destructor: an exception leaving it would end the whole
        // test run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Clips in memory: the recording backend lets a one-shot end after its length of real time.
engine::AudioClipRef clipOf(const char* name, double seconds = 10.0) {
    // The ten-second default outlasts the clock advances of the tests that rely on it, so their
    // one-shots stay busy until stopped. Tests about clips ending or looping pass a shorter
    // length.
    return std::make_shared<engine::AudioClip>(name, nullptr, seconds);
}

// Member order matters. The folder must exist before the harness receives its path, and the
// harness must run before the effect pool is requested. Destruction goes the other way, so the
// harness is gone before the folder is removed. Requesting the pool here also means the manager
// exists before a test body starts.
struct SoundPoolTest : ::testing::Test {
    Resources resources;
    Harness h{HarnessOptions{.resources = resources.root}};
    SoundPlayer* pool = SoundManager::EffectPlayer();

    // Counts the playing channels by asking the sources themselves, so it also sees sounds that
    // ended or were stopped without another call to the pool.
    int busy() const {
        int n = 0;
        for (int i = 0; i < 16; ++i) n += pool->source(i)->isPlaying() ? 1 : 0;
        return n;
    }
    // Lists clip names in the order they were started. Sounds that have since stopped stay in the
    // list, so it tells what was ever played, while busy() tells what is playing now.
    std::vector<std::string> playedClips() {
        std::vector<std::string> out;
        for (auto& p : h.runtime().audio().played()) out.push_back(p.clip);
        return out;
    }
};

}  // namespace

TEST_F(SoundPoolTest, ManagerMakesThreeNamedPoolsOfSixteenChannels) {
    SoundManager* manager = SoundManager::Instance();
    SceneObject* root = manager->sceneObject();
    EXPECT_EQ(root->name(), "[New SoundManager Instance]");
    EXPECT_TRUE(root->keptAcrossLoads());
    // An assertion that ends the test, because the loop below indexes three children and would
    // otherwise go past the end.
    ASSERT_EQ(root->childCount(), 3u);
    const char* names[] = {"music", "voice", "effect"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        SceneObject* child = root->child(i);
        EXPECT_EQ(child->name(), names[i]);
        SoundPlayer* player = child->getComponent<SoundPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(manager->GetPlayer(names[i]), player);
        EXPECT_EQ(child->getComponents<engine::AudioSource>().size(), 16u);
        // -1 stands for no music channel chosen yet; 0 could not serve, being a real channel.
        EXPECT_EQ(player->musicChan, -1);
        EXPECT_FLOAT_EQ(player->volume, 1.0f);
        for (std::size_t c = 0; c < 16; ++c) {
            EXPECT_FLOAT_EQ(player->oldVolume[c], 1.0f);
            EXPECT_FLOAT_EQ(player->newVolume[c], 1.0f);
            EXPECT_FLOAT_EQ(player->transitionStart[c], 0.0f);
            EXPECT_FLOAT_EQ(player->transitionTime[c], 0.00001f);
        }
    }
    // The static shortcuts must lead to the same components as the lookup by name, in the child
    // order music, voice, effect.
    EXPECT_EQ(SoundManager::MusicPlayer(), root->child(0)->getComponent<SoundPlayer>());
    EXPECT_EQ(SoundManager::VoicePlayer(), root->child(1)->getComponent<SoundPlayer>());
    EXPECT_EQ(SoundManager::EffectPlayer(), pool);
}

TEST_F(SoundPoolTest, AnotherNameGetsItsPoolOnFirstRequestOnly) {
    SoundManager* manager = SoundManager::Instance();
    SoundPlayer* ui = manager->GetPlayer("ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->sceneObject()->name(), "ui");
    EXPECT_EQ(ui->sceneObject()->parent(), manager->sceneObject());
    EXPECT_EQ(manager->GetPlayer("ui"), ui);
    // Three standard pools plus "ui" make four. The repeated request above must add neither a
    // child nor an entry in players.
    EXPECT_EQ(manager->sceneObject()->childCount(), 4u);
    EXPECT_EQ(manager->players.size(), 4u);
}

TEST_F(SoundPoolTest, OneShotsTakeTheFirstIdleChannelUntilAllSixteenAreBusy) {
    auto clip = clipOf("shot", 1.0);
    // The returned number is the channel used. Nothing ends during the loop, so the idle search
    // moves up one channel per call, from 0 to 15.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pool->PlayClip(clip, false), i);
    EXPECT_EQ(pool->PlayClip(clip, false), -1) << "a 17th sound is dropped";
    // The refused sound never reaches the backend, so 17 requests leave 16 records.
    EXPECT_EQ(playedClips().size(), 16u);
    // 1.5 seconds is longer than the 1.0 second clip, so the sixteen one-shots have ended with no
    // stop call.
    h.advance(1.5);
    EXPECT_EQ(busy(), 0);
    EXPECT_EQ(pool->PlayClip(clip, false), 0) << "ended one-shots free their channels";
}

TEST_F(SoundPoolTest, StoppedChannelIsReused) {
    auto clip = clipOf("shot");
    for (int i = 0; i < 4; ++i) pool->PlayClip(clip, false);
    // Channels 0 to 3 are playing, and stopping 2 opens a gap. The next sound fills it, and the
    // one after finds 0 to 3 busy and takes 4.
    pool->StopChannel(2);
    EXPECT_EQ(pool->PlayClip(clip, false), 2);
    EXPECT_EQ(pool->PlayClip(clip, false), 4);
}

// Bit n of the mask allows channel n. The search takes the lowest allowed channel that is idle and
// gives -1 if there is none, even when channels outside the mask are free.
TEST_F(SoundPoolTest, MaskLimitsTheChannelsConsidered) {
    struct Case {
        const char* name;
        int busyBefore;  // channels 0..n-1 already playing
        int mask;
        int expect;
    };
    // With three channels busy, 0 to 2 are taken: 0b0110 allows only 1 and 2, so the sound is
    // dropped, while 0b10110 also allows 4, which is idle. A mask of -1 has every bit set and so
    // acts as no limit, and bit 16 lies just past channel 15.
    for (Case c : {Case{"mask 0", 0, 0, -1}, Case{"one bit", 0, 1 << 5, 5}, Case{"lowest set bit first", 0, 0b1100, 2},
                   Case{"busy bit skipped", 3, 0b0110, -1}, Case{"next bit in mask", 3, 0b10110, 4},
                   Case{"every bit", 0, -1, 0}, Case{"bits past the last channel", 0, 1 << 16, -1}}) {
        SCOPED_TRACE(c.name);
        // The cases share one pool, so channels left playing by the case before must be stopped,
        // or busyBefore would not describe the real state.
        for (int i = 0; i < 16; ++i) pool->StopChannel(i);
        auto clip = clipOf("shot");
        for (int i = 0; i < c.busyBefore; ++i) pool->PlayClip(clip, false);
        EXPECT_EQ(pool->PlayClip(clip, c.mask, false), c.expect);
        // A dropped sound must not disturb those already playing, so the count rises by one only
        // when a channel was given.
        EXPECT_EQ(busy(), c.busyBefore + (c.expect >= 0 ? 1 : 0));
    }
}

TEST_F(SoundPoolTest, LoopingChannelStaysBusy) {
    EXPECT_EQ(pool->PlayClip(clipOf("loop", 0.1), true), 0);
    // Ten times the clip's length: a one-shot would have ended long ago and freed channel 0.
    h.advance(1.0);
    EXPECT_TRUE(pool->source(0)->isPlaying());
    EXPECT_EQ(pool->PlayClip(clipOf("shot"), false), 1);
}

TEST_F(SoundPoolTest, MusicReplacesTheMusicBeforeIt) {
    auto shot = clipOf("shot");
    auto first = clipOf("first");
    auto second = clipOf("second");
    EXPECT_EQ(pool->getPlayingMusic(), std::nullopt);
    pool->StopMusic();  // before any music: nothing happens
    EXPECT_EQ(pool->musicChan, -1);

    EXPECT_EQ(pool->PlayClip(shot, false), 0);
    EXPECT_EQ(pool->PlayMusic(first), 1);
    EXPECT_TRUE(pool->source(1)->loop);
    EXPECT_EQ(pool->getPlayingMusic(), "first");
    EXPECT_EQ(pool->PlayClip(shot, false), 2);
    // The first music channel is stopped, and is the first idle one again.
    EXPECT_EQ(pool->PlayMusic(second), 1);
    EXPECT_EQ(pool->getPlayingMusic(), "second");
    // The second music on channel 1 and the shots on channels 0 and 2. Had the old music not been
    // stopped first, the new one would have gone to channel 3 and four would be busy.
    EXPECT_EQ(busy(), 3);
    EXPECT_EQ(playedClips(), (std::vector<std::string>{"shot", "first", "shot", "second"}));

    pool->StopMusic();
    EXPECT_EQ(pool->getPlayingMusic(), std::nullopt);
    // musicChan is therefore no sign that music is playing; getPlayingMusic also has to find that
    // channel active.
    EXPECT_EQ(pool->musicChan, 1) << "the channel is remembered";
    EXPECT_EQ(busy(), 2);
}

TEST_F(SoundPoolTest, MusicWithEveryChannelBusyIsDropped) {
    auto shot = clipOf("shot");
    for (int i = 0; i < 16; ++i) pool->PlayClip(shot, false);
    EXPECT_EQ(pool->PlayMusic(clipOf("music")), -1);
    EXPECT_EQ(pool->musicChan, -1);
    EXPECT_EQ(pool->getPlayingMusic(), std::nullopt);
}

TEST_F(SoundPoolTest, MusicChannelWithoutAClipPlaysNoMusic) {
    // A channel is still chosen and returned for a null clip, so a result of 0 or more does not
    // prove that music can be heard.
    EXPECT_EQ(pool->PlayMusic(nullptr), 0);
    EXPECT_EQ(pool->getPlayingMusic(), std::nullopt);
}

TEST_F(SoundPoolTest, StopClipStopsOnlyThatClipsChannels) {
    auto a = clipOf("a");
    auto b = clipOf("b");
    pool->PlayClip(a, false);
    pool->PlayClip(b, false);
    pool->PlayClip(a, true);
    // Matching goes by clip, not by how it was started: the one-shot on channel 0 and the loop on
    // channel 2 both stop, while b on channel 1 plays on.
    pool->StopClip(a);
    EXPECT_FALSE(pool->source(0)->isPlaying());
    EXPECT_TRUE(pool->source(1)->isPlaying());
    EXPECT_FALSE(pool->source(2)->isPlaying());
}

TEST_F(SoundPoolTest, PoolVolumeReachesEveryChannelAndEveryNewSound) {
    pool->PlayClip(clipOf("before"), true);
    pool->SetVolume(0.4f);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(pool->source(i)->volume(), 0.4f);
    // Gives channel 3 a volume of its own. The new sounds below land on channels 1 and 2 and must
    // take the pool's 0.4.
    pool->SetVolume(3, 0.9f);
    // Drops the record of "before", so that entry 0 below is the new sound. The recorded volume
    // shows that 0.4 was already set when the clip started, not applied afterwards.
    h.runtime().audio().clearPlayed();
    EXPECT_EQ(pool->PlayClip(clipOf("after"), false), 1);
    ASSERT_EQ(h.runtime().audio().played().size(), 1u);
    EXPECT_FLOAT_EQ(h.runtime().audio().played()[0].volume, 0.4f);
    EXPECT_EQ(pool->PlayMusic(clipOf("music")), 2);
    EXPECT_FLOAT_EQ(pool->source(2)->volume(), 0.4f);
}

TEST_F(SoundPoolTest, ChannelAndClipVolumes) {
    auto a = clipOf("a");
    auto b = clipOf("b");
    pool->PlayClip(a, false);
    pool->PlayClip(b, false);
    pool->PlayClip(a, false);
    // Clip a sits on channels 0 and 2, so both change. An immediate change writes the same value
    // as old and new volume, which leaves no difference for a transition to cover.
    pool->SetVolume(a, 0.3f);
    EXPECT_FLOAT_EQ(pool->source(0)->volume(), 0.3f);
    EXPECT_FLOAT_EQ(pool->source(1)->volume(), 1.0f);
    EXPECT_FLOAT_EQ(pool->source(2)->volume(), 0.3f);
    EXPECT_FLOAT_EQ(pool->oldVolume[2], 0.3f);
    EXPECT_FLOAT_EQ(pool->newVolume[2], 0.3f);
    pool->SetVolume(1, 0.6f);
    EXPECT_FLOAT_EQ(pool->source(1)->volume(), 0.6f);
    EXPECT_FLOAT_EQ(pool->volume, 1.0f) << "a channel's volume is not the pool's";
}

TEST_F(SoundPoolTest, IndexesOutsideTheChannelsAreIgnored) {
    pool->PlayClip(clipOf("a"), true);
    // One below the first channel, one past the last, and far outside. Channel 0 loops at full
    // volume as a witness that a bad index does not fall back to a real channel.
    for (int i : {-1, 16, 1000}) {
        SCOPED_TRACE(i);
        pool->StopChannel(i);
        pool->SetVolume(i, 0.2f);
        pool->SetVolume(i, 0.2f, 1.0f);
        EXPECT_EQ(pool->source(i), nullptr);
    }
    EXPECT_TRUE(pool->source(0)->isPlaying());
    EXPECT_FLOAT_EQ(pool->source(0)->volume(), 1.0f);
}

TEST_F(SoundPoolTest, TimedVolumeChangesAreOnlyRecorded) {
    auto a = clipOf("a");
    pool->PlayClip(a, false);
    pool->PlayClip(clipOf("b"), false);
    pool->SetVolume(0, 0.7f);
    // Moves the clock off zero; otherwise a start time that was never written, still 0, would look
    // correct.
    h.advance(0.5);
    const float now = static_cast<float>(h.runtime().time());
    pool->SetVolume(0, 0.2f, 3.0f);
    EXPECT_FLOAT_EQ(pool->oldVolume[0], 0.7f);
    EXPECT_FLOAT_EQ(pool->newVolume[0], 0.2f);
    EXPECT_FLOAT_EQ(pool->transitionStart[0], now);
    EXPECT_FLOAT_EQ(pool->transitionTime[0], 3.0f);
    // The clip form records the change on the channels holding that clip and replaces the earlier
    // record, so the target goes from 0.2 to 0.1 and the duration from 3 to 2 seconds. Channel 1
    // holds another clip and keeps its values.
    pool->SetVolume(a, 0.1f, 2.0f);
    EXPECT_FLOAT_EQ(pool->newVolume[0], 0.1f);
    EXPECT_FLOAT_EQ(pool->transitionTime[0], 2.0f);
    EXPECT_FLOAT_EQ(pool->newVolume[1], 1.0f) << "another clip's channel";
    // Well past both recorded durations, so a fade that was really carried out would have finished
    // by now.
    h.advance(4.0);
    EXPECT_FLOAT_EQ(pool->source(0)->volume(), 0.7f) << "nothing plays a recorded change out";
}

TEST_F(SoundPoolTest, DelayedSoundPlaysAfterItsDelayOfGameTime) {
    h.runtime().setTimeScale(0.5f);
    pool->DelayedSound(clipOf("late"), false, 1.0f);
    h.advance(1.5);  // 0.75 s of game time
    EXPECT_TRUE(playedClips().empty());
    // A further 0.375 seconds of game time brings the total to 1.125, past the delay of 1.0.
    // Counted in real time, the sound would already have played during the first advance.
    h.advance(0.75);
    EXPECT_EQ(playedClips(), (std::vector<std::string>{"late"}));
    EXPECT_TRUE(pool->source(0)->isPlaying());
}

namespace {

// Unlike the fixture above, this one requests no pool at the start, so a test can check whether
// the component creates the manager.
struct SoundOnEnableTest : ::testing::Test {
    Resources resources;
    Harness h{HarnessOptions{.resources = resources.root}};

    // Inactive first, so that the path is set before the first enable.
    AudioOnEnable* place(const std::string& audioName) {
        SceneObject* object = SceneObject::create("button");
        // A component added to an active object would be enabled at once, with audioName still
        // unset.
        object->setActive(false);
        auto* component = object->addComponent<AudioOnEnable>();
        component->audioName = audioName;
        return component;
    }
    std::vector<engine::AudioSystem::Played> played() { return h.runtime().audio().played(); }
};

}  // namespace

TEST_F(SoundOnEnableTest, EveryEnablePlaysTheClipOnceOnTheEffectPool) {
    AudioOnEnable* component = place("Sound/ping");
    EXPECT_TRUE(played().empty());
    component->sceneObject()->setActive(true);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "ping");
    EXPECT_FALSE(played()[0].loop);
    SoundPlayer* effect = SoundManager::EffectPlayer();
    // Also guards the lines below, which read the clip's name through this pointer.
    ASSERT_NE(effect->source(0)->clip, nullptr);
    EXPECT_EQ(effect->source(0)->clip->name(), "ping");
    EXPECT_FALSE(SoundManager::MusicPlayer()->source(0)->isPlaying());

    component->sceneObject()->setActive(false);
    component->sceneObject()->setActive(true);
    ASSERT_EQ(played().size(), 2u);
    // No time passes between the two enables, so the first half-second clip still holds channel 0
    // and the second goes to 1. Comparing the pointers shows that one loaded clip is shared.
    EXPECT_EQ(effect->source(1)->clip, effect->source(0)->clip) << "the clip comes from the cache";
}

TEST_F(SoundOnEnableTest, EmptyNamePlaysNothingAndMakesNoPools) {
    place("")->sceneObject()->setActive(true);
    EXPECT_TRUE(played().empty());
    // existing() looks for the manager without making one; Instance() would create it and defeat
    // the check.
    EXPECT_EQ(SoundManager::existing(), nullptr);
}

TEST_F(SoundOnEnableTest, MissingClipIsLoggedEachTimeAndPlaysNothing) {
    AudioOnEnable* component = place("Sound/none");
    component->sceneObject()->setActive(true);
    component->sceneObject()->setActive(false);
    component->sceneObject()->setActive(true);
    // Two enables give two log lines: a failed load is not remembered, so the next enable tries
    // again.
    EXPECT_EQ(h.countLogged("Resource Do Not Find Path : Sound/none"), 2u);
    EXPECT_TRUE(played().empty());
}
