// The name of a text's cached file (fileNameForm): with its extension it is one valid path
// component of the file system, it holds no byte that other systems refuse in names, and a name
// of ordinary length decodes back to the very text, so two texts never share a file.
#include <climits>
#include <string>

#include "engine/storage/FileNameForm.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kRefused = "/\\:*?\"<>|";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::bytesOf(data, size);
    const std::string name = engine::fileNameForm(text);
    const std::string file = name + ".mp3";
    FUZZ_CHECK(file.size() <= NAME_MAX, "a file name longer than the file system allows");
    FUZZ_CHECK(file != "." && file != "..", "a file name that names a folder");

    std::string decoded;
    bool decodes = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        FUZZ_CHECK(c >= 0x20 && c != 0x7F, "a control character in a file name");
        FUZZ_CHECK(kRefused.find(name[i]) == std::string_view::npos, "a refused character in a file name");
        if (name[i] != '%') {
            decoded += name[i];
            continue;
        }
        const int high = i + 2 < name.size() ? hexValue(name[i + 1]) : -1;
        const int low = i + 2 < name.size() ? hexValue(name[i + 2]) : -1;
        if (high < 0 || low < 0) {
            decodes = false;
            break;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // A shortened name (prefix and digest) need not decode; a short one is the text's own form.
    if (name.size() < 128) {
        FUZZ_CHECK(decodes, "a '%' that does not start %XX");
        FUZZ_CHECK(decoded == text, "a file name that does not decode to its text");
    }
    return 0;
}
