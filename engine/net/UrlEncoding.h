#pragma once
// Percent-encodings of texts for requests. Both work on the UTF-8 bytes of the text.

#include <string>
#include <string_view>

namespace engine {

// One path segment of an address: letters, digits and '-', '.', '_', '~' stay; every other
// byte becomes %XX (so '/' cannot start a new segment).
std::string urlPathSegment(std::string_view text);

// A value of an application/x-www-form-urlencoded body: space becomes '+'; letters, digits and
// '*', '-', '.', '_' stay; every other byte becomes %XX.
std::string formUrlEncode(std::string_view text);

}  // namespace engine
