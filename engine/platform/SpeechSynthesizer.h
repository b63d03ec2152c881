#pragma once
// Offline text to speech: espeak-ng speaks the text into 16-bit mono samples, LAME encodes them
// as MP3. It stands in for a cloud voice service where none is configured, and its answer has
// the same form (MP3 bytes). The speech is brought to the loudness of the game's sound effects
// before it is encoded: as it comes, it is some 6 dB quieter, hard to hear over the music.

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

    // Speech level: the RMS of its sounding 50 ms stretches (pauses do not count), the level the
    // sound effects have; and the peak no sample passes, with room for the encoder's overshoot.
    static constexpr double kLevelDbfs = -16.0;
    static constexpr double kCeilingDbfs = -2.0;
    // Brings the sounding level of 16-bit mono samples to `levelDbfs` and holds peaks below
    // kCeilingDbfs with a look-ahead limiter (a smooth gain, no clipping). Silence, and sound so
    // faint that it is only noise (below -45 dBFS), stays as it is.
    static void normalizeLoudness(std::span<short> samples, int sampleRate, double levelDbfs = kLevelDbfs);
};

}  // namespace engine
