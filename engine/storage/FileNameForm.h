#pragma once
// The name under which a text's cached file is stored in the data folder (pronunciations,
// example sentences, word images): the text itself, with the path separators, the characters
// other systems refuse in names, control characters and '%' itself as %XX of their UTF-8 bytes.
// Encoding '%' too keeps the form one-to-one: "a%2Fb" and "a/b" never share a file.
//
// File systems allow 255 bytes a name, and callers add a suffix (".mp3", ".png") and the data
// folder its temp and set-aside suffixes. A form longer than kFileNameFormMax bytes is cut to a
// prefix (never inside a %XX or a UTF-8 character) followed by "%~" and 16 hex digits of a
// 64-bit FNV-1a digest of the whole text. Every other '%' of a form is followed by two hex
// digits, so a shortened name never equals the name of a shorter text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kFileNameFormMax = 200;

std::string fileNameForm(std::string_view text);

// FNV-1a, 64 bits, over the bytes as given: the same on every platform and in every run.
std::uint64_t fnv1a64(std::string_view bytes);

}  // namespace engine
