#pragma once
// The name under which a text's cached file is stored in the data folder (pronunciations,
// example sentences, word images): the text itself, with the path separators, the characters
// other systems refuse in names, control characters and '%' itself as %XX of their UTF-8 bytes.
// Encoding '%' too keeps the form one-to-one: "a%2Fb" and "a/b" never share a file.

#include <string>
#include <string_view>

namespace engine {

std::string fileNameForm(std::string_view text);

}  // namespace engine
