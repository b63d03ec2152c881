#pragma once
// The checks of a word typed into the word book's add and edit popups.

#include <optional>
#include <string>

namespace wordentry {

// The longest word the word book takes, in characters.
inline constexpr std::size_t kMaxAlphabetLength = 15;

// Every character an ASCII letter, a space, '-' or '~'; the empty text passes.
bool isAlphabet(const std::string& text);

// The text of the dialog that refuses the entry, or none when it may be stored: empty fields
// first, then a character outside the word's set, then a word that is too long.
std::optional<std::string> refusal(const std::string& alphabet, const std::string& mean);

}  // namespace wordentry
