#include "engine/storage/FileNameForm.h"

#include <string_view>

namespace engine {

std::string fileNameForm(std::string_view text) {
    static constexpr std::string_view kRefused = "/\\:*?\"<>|%";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || kRefused.find(ch) != std::string_view::npos) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace engine
