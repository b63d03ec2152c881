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

// Accepts an ID3 tag or the eleven set bits that open an MPEG audio frame: 0xFF, then a byte whose
// top three bits are set, such as 0xFB. The casts matter because a plain char may be signed, and
// 0xFF would then compare as -1.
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
        // Without a mixer the clip has no chunk, and then there is no length to check.
        if (clip->chunk() != nullptr) {
            EXPECT_GT(clip->length(), 0.2) << text;
        }
    }
}

double peakDbfs(std::span<const short> samples) {
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in a short. That sample gives a
    // peak of 32768, exactly 0 dBFS.
    for (short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The logarithm of zero is minus infinity, so silence gets a finite value far below any real
    // level.
    return peak == 0 ? -1000.0 : 20.0 * std::log10(peak / 32768.0);
}

// RMS of the 50 ms stretches louder than -45 dBFS; `values` a second (samples times channels).
double soundingDbfs(std::span<const short> samples, int values) {
    // One twentieth of a second: 1102 values for mono at 22050 Hz. A remainder shorter than a
    // window is left out.
    const std::size_t window = static_cast<std::size_t>(values) / 20;
    double squares = 0;
    std::size_t count = 0;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        double w = 0;
        for (std::size_t i = start; i < start + window; ++i) w += double(samples[i]) * samples[i];
        // A window of zeros gives minus infinity, which also falls below the threshold, so pauses
        // do not pull the average down.
        if (20.0 * std::log10(std::sqrt(w / window) / 32768.0) < -45.0) continue;
        squares += w;
        count += window;
    }
    return count == 0 ? -1000.0 : 20.0 * std::log10(std::sqrt(squares / count) / 32768.0);
}

TEST(SpeechSynthesizer, SpeechIsAsLoudAsTheSoundEffectsAndNeverClips) {
    engine::testing::Harness h;
    h.frame();
    for (const char* text : {"apple", "student", "Is it mine, or yours?"}) {
        SCOPED_TRACE(text);
        const engine::SynthesisResult result = engine::SpeechSynthesizer::synthesizeMp3(text);
        ASSERT_TRUE(result.ok()) << result.error;
        engine::AudioClipRef clip = h.runtime().audio().decode(text, result.mp3);
        ASSERT_NE(clip, nullptr);
        if (clip->chunk() == nullptr) GTEST_SKIP() << "no mixer to decode with";
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        // The chunk's bytes are in the mixer's output format, so reading them as short below is
        // valid only for signed 16-bit samples in native byte order.
        ASSERT_EQ(format, AUDIO_S16SYS);
        const std::span<const short> samples(reinterpret_cast<const short*>(clip->chunk()->abuf),
                                             clip->chunk()->alen / sizeof(short));
        // Channels are interleaved, so one second holds frequency times channels values.
        EXPECT_NEAR(soundingDbfs(samples, frequency * channels), engine::SpeechSynthesizer::kLevelDbfs, 1.5);
        EXPECT_LT(peakDbfs(samples), -0.5);
    }
}

TEST(SpeechSynthesizer, NormalisingKeepsSilenceAndHoldsPeaksDown) {
    constexpr int kRate = 22050;
    // `seconds` of a 220 Hz tone of `amplitude`, after `pause` seconds of silence.
    const auto tone = [](double amplitude, double seconds, double pause = 0) {
        // The pause comes first: tone(1000, 0.5, 2.0) is 44100 zeros followed by 11025 samples of
        // tone.
        std::vector<short> out(static_cast<std::size_t>(pause * kRate), 0);
        for (int i = 0; i < static_cast<int>(seconds * kRate); ++i)
            out.push_back(static_cast<short>(std::lround(amplitude * std::sin(2 * M_PI * 220.0 * i / kRate))));
        return out;
    };
    const auto withClicks = [&](double amplitude) {
        std::vector<short> out = tone(amplitude, 1.0);
        // Puts five single samples, at 1000, 6000 and so on up to 21000, at twenty times the
        // tone's amplitude of 1500. Gain that suits the tone would push them past the ceiling.
        for (std::size_t i = 1000; i < out.size(); i += 5000) out[i] = 30000;
        return out;
    };
    struct Case {
        const char* name;
        std::vector<short> samples;
        // The tone of amplitude 30 has an RMS near 21, about -64 dBFS, so it counts as noise.
        // Amplitude 1000 gives about -33 dBFS and is raised.
        bool changed;  // brought to the level, or left as it is
    };
    const Case cases[] = {
        {"a quiet tone", tone(1000, 1.0), true},
        {"a loud tone", tone(32000, 1.0), true},
        {"pauses do not count", tone(1000, 0.5, 2.0), true},
        {"short loud clicks in a quiet tone are held down", withClicks(1500), true},
        {"noise below -45 dBFS", tone(30, 1.0), false},
        {"silence", std::vector<short>(kRate, 0), false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<short> samples = c.samples;
        engine::SpeechSynthesizer::normalizeLoudness(samples, kRate);
        if (!c.changed) {
            // Compared sample by sample: noise, silence and empty input must come back untouched,
            // not merely at a similar level.
            EXPECT_EQ(samples, c.samples);
            continue;
        }
        EXPECT_NEAR(soundingDbfs(samples, kRate), engine::SpeechSynthesizer::kLevelDbfs, 0.5);
        EXPECT_LE(peakDbfs(samples), engine::SpeechSynthesizer::kCeilingDbfs + 0.01);
        // A sample amplified past 32767 and wrapped round would change its sign, which the level
        // checks alone might not reveal.
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(samples[i] < 0, c.samples[i] < 0) << "sample " << i << " kept its sign";
    }
}

TEST(SpeechSynthesizer, AnUnknownVoiceIsAnErrorNotACrash) {
    // The failure is reported in the result, with no MP3 bytes, so a caller can tell it from
    // speech by ok() alone.
    const engine::SynthesisResult result = engine::SpeechSynthesizer::synthesizeMp3("apple", "no-such-voice");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.mp3.empty());
}

}  // namespace
