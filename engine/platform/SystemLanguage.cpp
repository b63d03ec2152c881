/*
 * Maps a locale name such as "de_AT.UTF-8" to a language by its leading code, ignoring case. Only
 * Chinese looks further, at the script and region that follow, to tell traditional from
 * simplified.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {
namespace {

using L = SystemLanguage;

// ISO 639-1 codes, the older ones some systems still report (iw, in) and the Norwegian and
// Serbo-Croatian variants among them.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans},  {"ar", L::Arabic},     {"eu", L::Basque},      {"be", L::Belarusian},
    {"bg", L::Bulgarian},  {"ca", L::Catalan},    {"zh", L::Chinese},     {"cs", L::Czech},
    {"da", L::Danish},     {"nl", L::Dutch},      {"en", L::English},     {"et", L::Estonian},
    {"fo", L::Faroese},    {"fi", L::Finnish},    {"fr", L::French},      {"de", L::German},
    {"el", L::Greek},      {"he", L::Hebrew},     {"iw", L::Hebrew},      {"hu", L::Hungarian},
    {"is", L::Icelandic},  {"id", L::Indonesian}, {"in", L::Indonesian},  {"it", L::Italian},
    {"ja", L::Japanese},   {"ko", L::Korean},     {"lv", L::Latvian},     {"lt", L::Lithuanian},
    {"no", L::Norwegian},  {"nb", L::Norwegian},  {"nn", L::Norwegian},   {"pl", L::Polish},
    {"pt", L::Portuguese}, {"ro", L::Romanian},   {"ru", L::Russian},     {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian},  {"es", L::Spanish},    {"sv", L::Swedish},     {"th", L::Thai},
    {"tr", L::Turkish},    {"uk", L::Ukrainian},  {"vi", L::Vietnamese},
};

// Changes A to Z only, so the result does not depend on the process's C locale (a Turkish one, for
// instance).
std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return out;
}

// Subtags after the language ("_TW", "-Hant-HK"), up to the encoding or modifier: a script
// decides, else the region.
SystemLanguage chineseOf(std::string_view rest) {
    // Without this cut the region in "_TW.UTF-8" would be read as "tw.utf" and match nothing.
    rest = rest.substr(0, std::min(rest.find_first_of(".@"), rest.size()));
    SystemLanguage byRegion = L::Chinese;
    while (!rest.empty()) {
        // `rest` starts with a separator on each round: the caller cuts at one, and every tag ends
        // at the next one or at the end.
        rest.remove_prefix(1);  // the separator
        const std::size_t cut = std::min(rest.find_first_of("_-"), rest.size());
        const std::string tag = lowered(rest.substr(0, cut));
        rest.remove_prefix(cut);
        // A script returns at once and so beats any region: "zh-Hans-HK" is simplified although HK
        // alone means traditional.
        if (tag == "hant") return L::ChineseTraditional;
        if (tag == "hans") return L::ChineseSimplified;
        // A region is only remembered, since a script could still follow. With neither, as in
        // plain "zh", the answer stays Chinese.
        if (tag == "tw" || tag == "hk" || tag == "mo") byRegion = L::ChineseTraditional;
        if (tag == "cn" || tag == "sg") byRegion = L::ChineseSimplified;
    }
    return byRegion;
}

}  // namespace

SystemLanguage systemLanguageOfLocale(std::string_view locale) {
    // find_first_of() gives npos when there is no separator; the minimum turns that into the full
    // length, so "fr" works as well as "fr_CA".
    const std::size_t end = std::min(locale.find_first_of("_-.@"), locale.size());
    const std::string code = lowered(locale.substr(0, end));
    for (const auto& [iso, language] : kCodes) {
        if (iso != code) continue;
        return language == L::Chinese ? chineseOf(locale.substr(end)) : language;
    }
    // Reached by names that carry no listed language, such as "C", "POSIX" or an empty string.
    return L::Unknown;
}

}  // namespace engine
