// Offline speech: the MP3 bytes it makes are ones the game's audio decoder accepts.

#include <gtest/gtest.h>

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

TEST(SpeechSynthesizer, AnUnknownVoiceIsAnErrorNotACrash) {
    const engine::SynthesisResult result = engine::SpeechSynthesizer::synthesizeMp3("apple", "no-such-voice");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.mp3.empty());
}

}  // namespace
