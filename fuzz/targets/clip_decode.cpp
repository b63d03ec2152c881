// A cached or downloaded pronunciation: the decode that decides whether the bytes are audio
// takes any bytes without crashing, and a clip it accepts has a length.
#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "fuzz/FuzzSupport.h"

namespace {

engine::AudioSystem& audio() {
    static engine::AudioSystem* system = [] {
        auto* s = new engine::AudioSystem();
        s->open(/*headless=*/true);
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        // Without an open mixer every input would pass and nothing would be exercised.
        if (Mix_QuerySpec(&frequency, &format, &channels) == 0) fuzz::fail("the mixer did not open");
        return s;
    }();
    return *system;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AudioClipRef clip = audio().decode("fuzz", fuzz::bytesOf(data, size));
    if (clip) FUZZ_CHECK(clip->length() >= 0.0, "a clip of negative length");
    return 0;
}
