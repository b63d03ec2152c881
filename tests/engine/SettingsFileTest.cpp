// The settings file: which names are read at all, and what a line holds.

#include "engine/core/Settings.h"

#include "StorageTestSupport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace storage_test;

// What loadFile returns, how many values it keeps and whether it logs an error naming the path
// must agree: true, one and no error, or false, none and an error.
TEST(SettingsFile, OnlyARegularFileWithinTheLimitIsRead) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool reads;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so the kind of file has to be checked before reading. The oversized file exceeds the limit
    // by the six bytes of its first line, and even that valid line must not be kept.
    const std::vector<Case> cases = {
        {"missing", [](const fs::path&) {}, false},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, false},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"over 1 MB", [](const fs::path& p) { writeRaw(p, "k = v\n" + std::string(engine::Settings::kMaxSettingsBytes, '#')); },
         false},
        {"a plain file", [](const fs::path& p) { writeRaw(p, "k = v\n"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "lexidash.conf";
        c.make(file);
        LogCapture log;
        engine::Settings settings;
        EXPECT_EQ(settings.loadFile(file), c.reads);
        EXPECT_EQ(settings.size(), c.reads ? 1u : 0u);
        EXPECT_EQ(log.hasError(file.string()), !c.reads);
    }
}

TEST(SettingsFile, OnlyAWholeLineIsAComment) {
    TempDir dir;
    writeRaw(dir / "lexidash.conf",
             "# a comment\n"
             "   # an indented comment = not a value\n"
             "tag = abc#def\n"
             "address = https://example.invalid/page#part\n"
             "\tspaced   =   a b  \n"
             "empty =\n"
             "no equals sign\n");
    engine::Settings settings;
    ASSERT_TRUE(settings.loadFile(dir / "lexidash.conf"));
    const std::map<std::string, std::string> expected = {
        {"tag", "abc#def"}, {"address", "https://example.invalid/page#part"}, {"spaced", "a b"}, {"empty", ""}};
    // Of seven lines four count. The indented comment contains an equals sign, so taking it for a
    // value would make five. A '#' inside a value stays, and a key with nothing after the sign is
    // still stored.
    EXPECT_EQ(settings.size(), expected.size());
    for (const auto& [key, value] : expected) EXPECT_EQ(settings.get(key), value) << key;
}

}  // namespace
