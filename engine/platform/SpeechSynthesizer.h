#pragma once
// Offline text to speech: espeak-ng speaks the text into 16-bit mono samples, LAME encodes them
// as MP3. It stands in for a cloud voice service where none is configured, and its answer has
// the same form (MP3 bytes).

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
};

}  // namespace engine
