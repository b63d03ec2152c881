#pragma once
// Offline text to speech: espeak-ng speaks the text into 16-bit mono samples, LAME encodes them
// as MP3. It stands in for a cloud voice service where none is configured, and its answer has
// the same form (MP3 bytes). The speech is brought to a fixed peak before it is encoded, so it
// is as loud as the game's sound effects whatever the voice.

#include <span>
#include <string>
#include <string_view>

namespace engine {

struct SynthesisResult {
    std::string mp3;    // empty on failure
    std::string error;  // empty on success
    double seconds = 0;  // length of the speech
    bool ok() const { return error.empty(); }
};

class SpeechSynthesizer {
public:
    // `voice` is an espeak-ng voice name ("en", "en-us", ...). Blocking; safe from any thread
    // (calls are serialised, the synthesiser is not reentrant).
    static SynthesisResult synthesizeMp3(std::string_view text, std::string_view voice = "en-us");

    // The peak of synthesised speech, close to that of the sound effects.
    static constexpr double kPeakDbfs = -4.0;
    // Scales the samples so that their peak is `peakDbfs`. Silence stays silence, and the gain is
    // bounded so that a near-silent answer is not blown up into noise.
    static void normalizePeak(std::span<short> samples, double peakDbfs = kPeakDbfs);
};

}  // namespace engine
