// Opening addresses: only allowed schemes, the address as one argument, no shell.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Settings.h"
#include "engine/platform/Browser.h"

namespace fs = std::filesystem;

namespace {
struct BrowserGuard {
    ~BrowserGuard() { engine::Settings::shared().set("browser", "xdg-open"); }
};
}  // namespace

TEST(Browser, OnlyAllowedSchemesAreOpenedAndTheAddressIsOneArgument) {
    BrowserGuard guard;
    fs::path dir = fs::temp_directory_path() / ("lexidash-browser-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path record = dir / "opened.txt";
    fs::path fake = dir / "fake-browser";
    {
        std::ofstream script(fake);
        // Each argument on its own line: a shell would have split or run the address.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string() << "'; done\n";
    }
    fs::permissions(fake, fs::perms::owner_all);
    engine::Settings::shared().set("browser", fake.string());

    struct Case {
        const char* url;
        bool opened;
    };
    for (Case c : {Case{"https://example.test/a?b=1&c=$(touch x)", true}, Case{"HTTP://example.test/", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"no-scheme", false},
                   Case{"", false}}) {
        EXPECT_EQ(engine::openUrl(c.url), c.opened) << c.url;
    }
    std::ifstream in(record);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"https://example.test/a?b=1&c=$(touch x)", "HTTP://example.test/"}));
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
    fs::remove_all(dir);
}

TEST(Browser, SchemeParsing) {
    EXPECT_EQ(engine::urlScheme("https://a"), "https");
    EXPECT_EQ(engine::urlScheme("Market://details"), "market");
    EXPECT_EQ(engine::urlScheme("://x"), "");
    EXPECT_EQ(engine::urlScheme("a b:c"), "");
}
