/*
 * Decides whether a typed word and its meaning may be stored, and returns the text to show when
 * they may not. The meaning only has to be non-empty; the other tests look at the word alone.
 */
#include "game/menus/wordlist/WordEntry.h"

#include "data/strings/QVTableManager.h"

namespace wordentry {

namespace {

std::string stringOf(const char* key) {
    auto* tables = QVTableManager::Instance();
    // Without the table manager the key itself is returned, so a refusal still has a text.
    return tables ? tables->GetString(key) : std::string(key);
}

}  // namespace

bool isAlphabet(const std::string& text) {
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && c != ' ' && c != '-' && c != '~') return false;
    }
    return true;
}

std::optional<std::string> refusal(const std::string& alphabet, const std::string& mean) {
    if (alphabet.empty() || mean.empty()) return stringOf("STR_NOTICE_EMPTY");
    if (!isAlphabet(alphabet)) return std::string("alphabet error!");
    // Only ASCII passes the test above, so bytes are characters here.
    if (alphabet.size() > kMaxAlphabetLength) return stringOf("STR_TOO_MUCH_ALPHABET");
    return std::nullopt;
}

}  // namespace wordentry
