/*
 * Turns the command line into an Options value and works out the default folders for saved data
 * and resources. The parser walks the arguments once, left to right, and stops at the first
 * mistake with a message for the caller to print. Folders that were not given stay empty in the
 * result, and the caller fills them from the two default functions, which look at the environment
 * and at the place of the running program.
 */
#include "app/Options.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

// Succeeds only if the whole text is a number that fits T: "60" passes, while "60x" stops early at
// the x, and an empty text or one out of range sets ec.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

std::string usageText() {
    return "usage: lexidash [options]\n"
           "  --data-dir DIR     where progress and settings are kept (default: " +
           defaultDataDir().string() +
           ")\n"
           "  --resources DIR    the game's resource folder\n"
           "  --headless         run without a window or sound\n"
           "  --frames N         quit after N frames\n"
           "  --seconds S        quit after S seconds\n"
           "  --settings FILE    server hosts, credentials and service addresses\n"
           "  --screenshot FILE  write the last frame as PNG\n"
           "  --help             show this text\n";
}

// A repeated option overwrites the earlier value, so the last one wins.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the option's value and moves i onto it, so the loop's own increment then steps
        // past it. For "--frames 60" at i = 0, out becomes "60", i becomes 1, and the next round
        // starts at 2. The reference a still names the option, which the error text relies on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help does not end the parsing, so a wrong option after it is still reported as an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--resources") {
            if (!value(v)) return std::nullopt;
            o.resourcesDir = v;
        } else if (a == "--settings") {
            if (!value(v)) return std::nullopt;
            o.settingsFile = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.frames)) {
                error = "--frames takes a whole number";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // "nan" and "inf" parse as numbers but are no length of time; from_chars also
            // ignores the locale and takes no leading blanks or hexadecimal.
            if (!parseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0) {
                error = "--seconds takes a number of seconds";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the folder would become a
    // relative path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lexidash";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "lexidash";
    // With neither variable usable, the data goes under the folder the program was started from.
    return std::filesystem::current_path() / "lexidash-data";
}

std::filesystem::path defaultResourcesDir() {
    // The error_code forms keep a failed lookup from throwing; the function then falls through to
    // the fallback below.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/lexidash this tries /opt/game/bin/resources first, then
        // /opt/game/share/lexidash/resources; weakly_canonical removes the ".." from the second.
        for (auto candidate : {exe.parent_path() / "resources", exe.parent_path() / ".." / "share" / "lexidash" / "resources"})
            if (std::filesystem::is_directory(candidate, ec)) return std::filesystem::weakly_canonical(candidate, ec);
    }
#ifdef LEXI_SOURCE_RESOURCES
    // The build may define this path; it is used only when neither folder beside the program
    // exists.
    return LEXI_SOURCE_RESOURCES;
#else
    return std::filesystem::current_path() / "resources";
#endif
}
