#pragma once
// The check that sound bytes from outside (a cached pronunciation, a service's answer, a file
// of the data folder) pass before the mixer sees them. The mixer trusts the sizes a WAV header
// declares and allocates them up front, so a few hundred bytes can otherwise ask for gigabytes.
//
// Standard library only: it runs on any bytes, on any thread.

#include <string>
#include <string_view>

namespace engine {

// True for Ogg, MP3 (an ID3 tag or a frame sync) and a WAV whose every chunk lies within the
// bytes; otherwise false with the reason in `why`.
bool soundBytesAcceptable(std::string_view bytes, std::string& why);

}  // namespace engine
