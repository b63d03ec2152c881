// Opening addresses: only allowed schemes and no control characters, the address as one
// argument, no shell, and the game never waits for the opened program.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Settings.h"
#include "engine/platform/Browser.h"

namespace fs = std::filesystem;

namespace {
// The "browser" setting lives in the shared settings object and would outlast the test that
// changed it. The destructor sets it back to "xdg-open" even when a failed ASSERT returns from the
// test early, so a later test does not start a script that has been deleted.
struct BrowserGuard {
    ~BrowserGuard() { engine::Settings::shared().set("browser", "xdg-open"); }
};

// The process id keeps test runs that go on side by side apart. The directory is emptied first
// because the fake browser appends to its record: lines left by an earlier process with the same
// id would count as opened addresses.
fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("lexidash-browser-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writeScript(const fs::path& file, const std::string& body) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can run the script.
    std::ofstream(file) << "#!/bin/sh\n" << body;
    fs::permissions(file, fs::perms::owner_all);
}

// A file that does not exist yet gives an empty list, since the first getline fails at once. That
// lets a test poll a record before the first opener has written to it.
std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

template <class Pred>
bool waitFor(Pred done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    // The condition is checked before the clock, so one that already holds succeeds whatever the
    // limit. The steady clock keeps the deadline right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Our children that have ended but were never waited for.
int zombieChildren() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        // Many entries of /proc are not processes and have no stat file, and a process can end
        // between the listing and this read. Both are skipped.
        if (!std::getline(in, stat)) continue;
        // The program's name stands in parentheses and may hold spaces and brackets itself, so the
        // fields are read from after the last ')'. For "12 (a) b) Z 7" that leaves " Z 7": state
        // Z, parent 7.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid == ::getpid() && state == 'Z') ++count;
    }
    return count;
}
}  // namespace

TEST(Browser, OnlyAllowedSchemesAreOpenedAndTheAddressIsOneArgument) {
    BrowserGuard guard;
    const fs::path dir = freshDir("args");
    const fs::path record = dir / "opened.txt";
    const fs::path fake = dir / "fake-browser";
    // Each argument on its own line: a shell would have split or run the address.
    writeScript(fake, "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.string() + "'; done\n");
    engine::Settings::shared().set("browser", fake.string());

    struct Case {
        std::string url;
        bool opened;
    };
    // The last case passes its length, 23, because a string built from the bare literal would end
    // at the zero byte and become the allowed address in front of it.
    const std::vector<Case> cases = {
        {"https://example.test/a?b=1&c=$(touch x)", true},
        {"HTTP://example.test/", true},
        {"https://example.test/caf\xC3\xA9 %0A", true},  // bytes above ASCII and escapes are fine
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"no-scheme", false},
        {"", false},
        {"https://example.test/\nhttps://other.test/", false},
        {"https://example.test/\r", false},
        {"https://example.test/\ta", false},
        {"https://example.test/\x1b[2J", false},
        {"https://example.test/\x7f", false},
        {std::string("https://example.test/\0a", 23), false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::openUrl(c.url), c.opened) << c.url;
    const std::vector<std::string> expected = {"https://example.test/a?b=1&c=$(touch x)", "HTTP://example.test/",
                                               "https://example.test/caf\xC3\xA9 %0A"};
    // openUrl returns before the script has written, so the record is polled. The test is ">=" so
    // that a surplus line ends the wait too and then fails the comparison below.
    ASSERT_TRUE(waitFor([&] { return lines(record).size() >= expected.size(); })) << "the openers did not run";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // room for a stray extra start
    std::vector<std::string> got = lines(record);
    std::sort(got.begin(), got.end());  // the openers run side by side
    std::vector<std::string> want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // A shell that ran "$(touch x)" from the address would have left this file in the working
    // directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
    fs::remove_all(dir);
}

TEST(Browser, TheGameNeverWaitsForTheOpenedProgramAndLeavesNoZombie) {
    BrowserGuard guard;
    const fs::path dir = freshDir("wait");
    const fs::path marker = dir / "finished";
    const fs::path fake = dir / "slow-browser";
    // A browser run in the foreground: it ends only when the user closes it.
    writeScript(fake, "sleep 5\ntouch '" + marker.string() + "'\n");
    engine::Settings::shared().set("browser", fake.string());

    ASSERT_TRUE(engine::openUrl("https://example.test/"));
    // The script sleeps five seconds before it makes the marker, so its absence here shows that
    // openUrl returned while the program was still running.
    EXPECT_FALSE(fs::exists(marker)) << "openUrl waited for the program to end";

    ASSERT_TRUE(waitFor([&] { return fs::exists(marker); }));
    // Making the marker is the script's last command; the process ends shortly after and must then
    // still be collected. The count is therefore polled, not read once.
    EXPECT_TRUE(waitFor([] { return zombieChildren() == 0; }, std::chrono::seconds(5)));
    fs::remove_all(dir);
}

TEST(Browser, AProgramThatCannotStartIsReported) {
    BrowserGuard guard;
    engine::Settings::shared().set("browser", "/nonexistent/lexidash-browser");
    // The path does not exist, so the failed start has to find its way back to the caller although
    // openUrl does not wait for a started program to end.
    EXPECT_FALSE(engine::openUrl("https://example.test/"));
}

TEST(Browser, SchemeParsing) {
    EXPECT_EQ(engine::urlScheme("https://a"), "https");
    EXPECT_EQ(engine::urlScheme("Market://details"), "market");
    // An empty result stands for "no scheme": here nothing comes before the colon, below a space
    // does, which a scheme cannot contain.
    EXPECT_EQ(engine::urlScheme("://x"), "");
    EXPECT_EQ(engine::urlScheme("a b:c"), "");
}
