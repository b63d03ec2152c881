// Offline speech: the MP3 bytes it makes are ones the game's audio decoder accepts, as loud as
// the sound effects.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/SpeechSynthesizer.h"
#include "engine/testing/Harness.h"

namespace {

bool startsWithMp3Frame(const std::string& bytes) {
    if (bytes.size() >= 3 && bytes.compare(0, 3, "ID3") == 0) return true;
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

TEST(SpeechSynthesizer, SpeaksWordsAndSentencesAsDecodableMp3) {
    engine::testing::Harness h;
    h.frame();
    for (const char* text : {"apple", "ice cream", "Is it mine, or yours?"}) {
        const engine::SynthesisResult result = engine::SpeechSynthesizer::synthesizeMp3(text);
        ASSERT_TRUE(result.ok()) << text << ": " << result.error;
        EXPECT_TRUE(startsWithMp3Frame(result.mp3)) << text;
        engine::AudioClipRef clip = h.runtime().audio().decode(text, result.mp3);
        ASSERT_NE(clip, nullptr) << text;
        if (clip->chunk() != nullptr) {
            EXPECT_GT(clip->length(), 0.2) << text;
        }
    }
}

double peakDbfs(std::span<const short> samples) {
    int peak = 0;
    for (short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak == 0 ? -1000.0 : 20.0 * std::log10(peak / 32767.0);
}

TEST(SpeechSynthesizer, SpeechIsDecodedAtTheSoundEffectsPeak) {
    engine::testing::Harness h;
    h.frame();
    for (const char* text : {"apple", "Is it mine, or yours?"}) {
        const engine::SynthesisResult result = engine::SpeechSynthesizer::synthesizeMp3(text);
        ASSERT_TRUE(result.ok()) << result.error;
        engine::AudioClipRef clip = h.runtime().audio().decode(text, result.mp3);
        ASSERT_NE(clip, nullptr);
        if (clip->chunk() == nullptr) GTEST_SKIP() << "no mixer to decode with";
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        ASSERT_EQ(format, AUDIO_S16SYS);
        const std::span<const short> samples(reinterpret_cast<const short*>(clip->chunk()->abuf),
                                             clip->chunk()->alen / sizeof(short));
        EXPECT_NEAR(peakDbfs(samples), engine::SpeechSynthesizer::kPeakDbfs, 1.5) << text;
    }
}

TEST(SpeechSynthesizer, NormalisingKeepsSilenceAndNeverClips) {
    struct Case {
        const char* name;
        std::vector<short> samples;
        double expectedPeak;  // dBFS
    };
    const double target = engine::SpeechSynthesizer::kPeakDbfs;
    const Case cases[] = {
        {"quiet speech", {0, 2300, -1200, 800}, target},
        {"full scale, negative", {-32768, 100, 32000}, target},
        {"one loud sample", {0, 0, 30000, 0}, target},
        {"near silence: bounded gain", {3, -2, 1}, 20.0 * std::log10(3 * 31.6 / 32767.0)},
        {"silence", {0, 0, 0}, -1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<short> samples = c.samples;
        engine::SpeechSynthesizer::normalizePeak(samples);
        EXPECT_NEAR(peakDbfs(samples), c.expectedPeak, 0.1);
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_EQ(samples[i] < 0, c.samples[i] < 0) << "sample " << i << " kept its sign";
    }
}

TEST(SpeechSynthesizer, AnUnknownVoiceIsAnErrorNotACrash) {
    const engine::SynthesisResult result = engine::SpeechSynthesizer::synthesizeMp3("apple", "no-such-voice");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.mp3.empty());
}

}  // namespace
