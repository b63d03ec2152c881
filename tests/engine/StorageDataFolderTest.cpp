/*
 * Runs engine::DataFolder against a real temporary directory and checks both its answers and what
 * ends up on disk. The fixture puts the root one level below that directory, so an operation that
 * escapes the root shows up beside it. Tests act through the folder, inspect the result with raw
 * file helpers, and use a LogCapture to count logged errors. The last part kills a child process
 * repeatedly while it rewrites one slot; the child resumes from the generation it finds, and the
 * parent checks that the slot is absent or holds one whole generation.
 */
#include "engine/storage/DataFolder.h"

#include "StorageTestSupport.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <ctime>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace {

using engine::DataFolder;
using namespace storage_test;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Members are initialised in declaration order, so the directory exists before the root path is
// built from it and the folder is constructed last.
class StorageDataFolderTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path rootPath = dir / "data";
    DataFolder folder{rootPath};
};

TEST_F(StorageDataFolderTest, ConstructorCreatesTheRoot) { EXPECT_TRUE(fs::is_directory(rootPath)); }

TEST_F(StorageDataFolderTest, AtomicWriteReplacesTheWholeContent) {
    // The explicit length of 11 is needed because the text starts with a zero byte; built from the
    // bare literal the string would be empty.
    const std::string binary("\0\x01\xff\nline\r\n\0", 11);
    struct Step {
        const char* what;
        std::string bytes;
    };
    // The order matters: a long text comes first so that the three bytes of "new" would leave a
    // visible tail if the file were overwritten in place.
    const std::vector<Step> steps = {
        {"first write", "old content that is fairly long"},
        {"shorter content leaves no tail", "new"},
        {"empty", ""},
        {"binary bytes as-is", binary},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(folder.writeFileAtomic("saves/slot1.sav", step.bytes));
        EXPECT_EQ(folder.readFile("saves/slot1.sav"), step.bytes);
        // ElementsAre demands exactly this one name, and the check runs after every step, so a
        // temp file that a later write would clear is still noticed.
        EXPECT_THAT(rawNames(rootPath / "saves"), ElementsAre("slot1.sav")) << "temp file left behind";
    }
}

// Callers log a missing file in their own words ("file not exist : ..."), so the folder stays quiet.
TEST_F(StorageDataFolderTest, MissingFileReadsAsNulloptSilently) {
    LogCapture log;
    EXPECT_EQ(folder.readFile("nothing/here.txt"), std::nullopt);
    // Only an error that mentions this path counts as a failure here.
    EXPECT_FALSE(log.hasError((rootPath / "nothing/here.txt").string()));
    EXPECT_FALSE(folder.exists("nothing/here.txt"));
}

// Runs each bad name through each operation and expects a refusal with one logged error, then
// checks that neither the target outside nor the folder itself has changed.
TEST_F(StorageDataFolderTest, NamesOutsideTheRootAreRefusedByEveryOperation) {
    // "../x", "a/../../x" and the names through links would all land on this file, which must
    // stay untouched.
    const fs::path victim = dir / "x";
    writeRaw(victim, "victim");
    // Points at the directory that holds both the root and the victim, so "out/x" would reach the
    // victim without any ".." in the name.
    fs::create_symlink(dir.path(), rootPath / "out");
    fs::create_directories(rootPath / "sub");
    // A relative target is resolved from the link's own folder: from data/sub, "../.." leads to
    // the temporary directory, so "sub/up/x" is the victim again.
    fs::create_symlink("../..", rootPath / "sub/up");
    // The target does not exist. A check that looks only at existing targets would let "nowhere/x"
    // through, and a write could then create "missing" outside the root.
    fs::create_symlink(dir / "missing", rootPath / "nowhere");
    // Leads outside only at the second hop, so checking just the first link's target would not be
    // enough.
    fs::create_symlink("out", rootPath / "chain");
    // Besides the ways out, the list holds names that mean the root itself ("" and "a/..") and
    // names with control characters, from an embedded zero byte to 0x7f. The zero byte needs the
    // explicit length to stay in the string.
    const std::vector<std::string> names = {
        "/etc/passwd", victim.string(), "../x", "a/../../x", "a/..", "", std::string("a\0b", 3),
        "out/x", "sub/up/x", "chain/x", "out/", "nowhere/x", "nowhere/", "a\x01b", "tab\there", "line\nbreak",
        "unit\x1fsep", "del\x7f", "\x1b[0m",
    };
    struct Op {
        const char* name;
        std::function<bool(const std::string&)> run;  // true when the operation was carried out
    };
    // Every operation is reduced to one bool, so a single loop can expect the same answer from all
    // of them.
    const std::vector<Op> ops = {
        {"resolve", [&](const std::string& n) { return folder.resolve(n).has_value(); }},
        {"exists", [&](const std::string& n) { return folder.exists(n); }},
        {"readFile", [&](const std::string& n) { return folder.readFile(n).has_value(); }},
        {"writeFileAtomic", [&](const std::string& n) { return folder.writeFileAtomic(n, "overwritten"); }},
        {"remove", [&](const std::string& n) { return folder.remove(n); }},
        {"setAside", [&](const std::string& n) { return folder.setAside(n).has_value(); }},
    };
    for (const auto& name : names) {
        for (const auto& op : ops) {
            SCOPED_TRACE(fmt::format("{}({:?})", op.name, name));
            // A new capture for each call keeps the count to that call. Exactly one error means
            // that a refusal is logged, unlike a missing file, and is logged once.
            LogCapture log;
            EXPECT_FALSE(op.run(name));
            EXPECT_EQ(log.errors().size(), 1u);
        }
    }
    EXPECT_EQ(readRaw(victim), "victim");
    // A file set aside or created next to the root would appear here even if the victim's content
    // were intact.
    EXPECT_THAT(rawNames(dir.path()), ElementsAre("data", "x"));
    // The links must survive too: removing "out/" or "nowhere/" may not take away the link behind
    // the name.
    EXPECT_THAT(rawNames(rootPath), ElementsAre("chain", "nowhere", "out", "sub"));
}

// A link as the last name is an entry of the folder: writes, removals and set-asides act on the
// link; a read follows it only while it stays inside.
TEST_F(StorageDataFolderTest, ALinkAsTheLastNameIsReadOnlyInsideAndOtherwiseActedOnAsTheLink) {
    const fs::path victim = dir / "x";
    // What the name in the folder must be afterwards, judged without following a link.
    enum class After { Gone, Link, File };
    // One operation with its expected answer, the number of errors it may log, and the state in
    // which it must leave the named entry.
    struct Row {
        const char* what;
        std::function<bool()> op;
        bool answer;
        std::size_t errors;
        std::string name;
        After after;
    };
    // A refused listing can only show as an empty result, so its row relies on the error count as
    // well: following "dirout" would find the victim and give a non-empty list.
    const std::vector<Row> rows = {
        {"read a link out", [&] { return folder.readFile("fileout").has_value(); }, false, 1, "fileout", After::Link},
        {"list a link out", [&] { return !folder.list("dirout").empty(); }, false, 1, "dirout", After::Link},
        {"read a link inside", [&] { return folder.readFile("filein") == "mine"; }, true, 0, "filein", After::Link},
        {"list a link inside",
         [&] { return folder.list("dirin") == std::vector<std::string>{"mine.txt"}; }, true, 0, "dirin", After::Link},
        {"write over a link out", [&] { return folder.writeFileAtomic("fileout", "new"); }, true, 0, "fileout",
         After::File},
        {"remove a link out", [&] { return folder.remove("fileout"); }, true, 0, "fileout", After::Gone},
        {"set aside a link out", [&] { return folder.setAside("fileout").has_value(); }, true, 0, "fileout",
         After::Gone},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Earlier rows replace or remove links, so the folder is emptied and rebuilt for every
        // row. remove_all deletes a link itself and not its target, so clearing "dirout" does not
        // reach the outer directory.
        for (const auto& entry : fs::directory_iterator(rootPath)) fs::remove_all(entry.path());
        writeRaw(victim, "victim");
        writeRaw(rootPath / "in/mine.txt", "mine");
        fs::create_symlink(victim, rootPath / "fileout");
        fs::create_symlink(dir.path(), rootPath / "dirout");
        fs::create_symlink("in/mine.txt", rootPath / "filein");
        fs::create_symlink("in", rootPath / "dirin");
        LogCapture log;
        EXPECT_EQ(row.op(), row.answer);
        EXPECT_EQ(log.errors().size(), row.errors);
        // symlink_status looks at the entry itself. A plain status call would follow "fileout" to
        // the victim and report a regular file, which could not be told from After::File.
        const auto status = fs::symlink_status(rootPath / row.name);
        switch (row.after) {
            case After::Gone: EXPECT_FALSE(fs::exists(status)); break;
            case After::Link: EXPECT_TRUE(fs::is_symlink(status)); break;
            case After::File: EXPECT_TRUE(fs::is_regular_file(status)); break;
        }
        // Whatever happened to the link, its target keeps its content, gains no neighbour, and the
        // file inside the folder stays as it was.
        EXPECT_EQ(readRaw(victim), "victim");
        EXPECT_THAT(rawNames(dir.path()), ElementsAre("data", "x"));
        EXPECT_EQ(readRaw(rootPath / "in/mine.txt"), "mine");
    }
}

// A folder without a root must refuse by logging, one error for each of the three calls.
TEST_F(StorageDataFolderTest, DefaultConstructedFolderRefusesEverything) {
    DataFolder none;
    LogCapture log;
    EXPECT_FALSE(none.writeFileAtomic("a.txt", "x"));
    EXPECT_EQ(none.readFile("a.txt"), std::nullopt);
    EXPECT_TRUE(none.list().empty());
    EXPECT_EQ(log.errors().size(), 3u);
    // A relative path here means the working directory, which an empty root must not turn into the
    // target of the write.
    EXPECT_FALSE(fs::exists("a.txt"));
}

// Formats a time as the set-aside names do: eight digits, a dash and six digits in local time.
// That is 15 characters, which fit the buffer with their terminator.
std::string stampAt(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

TEST_F(StorageDataFolderTest, SetAsideRenamesWithLocalTimeStamp) {
    ASSERT_TRUE(folder.writeFileAtomic("saves/slot1.sav", "broken"));
    // The clock may move to the next second during the call, so the time is taken on both sides
    // and the stamp of either is accepted.
    const std::time_t before = std::time(nullptr);
    auto aside = folder.setAside("saves/slot1.sav");
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(aside.has_value());
    // The returned name is relative to the root and keeps the "saves/" part, so it can be handed
    // straight back to readFile.
    EXPECT_THAT(*aside, MatchesRegex(R"(saves/slot1\.sav\.bad-[0-9]{8}-[0-9]{6})"));
    EXPECT_TRUE(*aside == "saves/slot1.sav.bad-" + stampAt(before) ||
                *aside == "saves/slot1.sav.bad-" + stampAt(after))
        << *aside;
    EXPECT_EQ(folder.readFile(*aside), "broken");
    EXPECT_FALSE(folder.exists("saves/slot1.sav"));
}

TEST_F(StorageDataFolderTest, SetAsideNeverOverwritesAnEarlierAsideFile) {
    // Occupy the names for this second and the next, so the rename below must pick "-2".
    const std::time_t now = std::time(nullptr);
    for (std::time_t t : {now, now + 1}) {
        ASSERT_TRUE(folder.writeFileAtomic("slot.sav.bad-" + stampAt(t), "earlier " + stampAt(t)));
        // With the plain stamped name and its "-2" variant both taken for either second, the first
        // free name ends in "-3".
        ASSERT_TRUE(folder.writeFileAtomic("slot.sav.bad-" + stampAt(t) + "-2", "earlier -2"));
    }
    ASSERT_TRUE(folder.writeFileAtomic("slot.sav", "latest"));
    auto aside = folder.setAside("slot.sav");
    ASSERT_TRUE(aside.has_value());
    EXPECT_THAT(*aside, MatchesRegex(R"(slot\.sav\.bad-[0-9]{8}-[0-9]{6}-3)"));
    EXPECT_EQ(folder.readFile(*aside), "latest");
    // The earlier files carry their own stamp as content, so an overwritten or swapped one would
    // be noticed.
    for (std::time_t t : {now, now + 1}) {
        EXPECT_EQ(folder.readFile("slot.sav.bad-" + stampAt(t)), "earlier " + stampAt(t));
        EXPECT_EQ(folder.readFile("slot.sav.bad-" + stampAt(t) + "-2"), "earlier -2");
    }
}

// Unlike a read, setting aside a missing file is an error that names the path, and it leaves
// nothing behind in the folder.
TEST_F(StorageDataFolderTest, SetAsideOfAMissingFileFails) {
    LogCapture log;
    EXPECT_EQ(folder.setAside("none.sav"), std::nullopt);
    EXPECT_TRUE(log.hasError((rootPath / "none.sav").string()));
    EXPECT_THAT(rawNames(rootPath), ElementsAre());
}

TEST_F(StorageDataFolderTest, TempFilesOfDeadWritersAreNeverReadAndGetCleanedUp) {
    // No process can have this id (above the kernel's pid limit); the parent is alive.
    const std::string dead = "slot.sav.tmp-999999999-1";
    // A temp file's name carries the id of the process that writes it. The parent of the test
    // process is running, so this one counts as still in use.
    const std::string live = fmt::format("slot.sav.tmp-{}-1", ::getppid());
    const std::string otherFile = "other.sav.tmp-999999999-1";
    for (const auto& name : {dead, live, otherFile}) writeRaw(rootPath / name, "half written");

    LogCapture log;
    // The leftovers must not stand in for the real file, and the listing hides them as well.
    EXPECT_EQ(folder.readFile("slot.sav"), std::nullopt);
    EXPECT_TRUE(folder.list().empty());
    ASSERT_TRUE(folder.writeFileAtomic("slot.sav", "whole"));
    EXPECT_EQ(folder.readFile("slot.sav"), "whole");
    // Only the same name's temp files of gone processes are removed.
    EXPECT_THAT(rawNames(rootPath), ElementsAre(otherFile, "slot.sav", live));
}

// Names are ordered by byte value, which puts "C.txt" before "a.txt" because capitals have the
// lower codes. The subfolders "c" and "empty" and the temp file are left out.
TEST_F(StorageDataFolderTest, ListGivesSortedFileNamesOnly) {
    for (const char* name : {"b.txt", "a.txt", "c/inner.txt", "C.txt"}) {
        ASSERT_TRUE(folder.writeFileAtomic(name, "x"));
    }
    fs::create_directories(rootPath / "empty");
    writeRaw(rootPath / "b.txt.tmp-999999999-4", "half written");

    EXPECT_THAT(folder.list(), ElementsAre("C.txt", "a.txt", "b.txt"));
    EXPECT_THAT(folder.list("c"), ElementsAre("inner.txt"));
    // A folder that does not exist lists as empty without an error, unlike a link that leads
    // outside.
    LogCapture log;
    EXPECT_TRUE(folder.list("no-such-folder").empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(StorageDataFolderTest, RemoveLeavesTheFileGone) {
    ASSERT_TRUE(folder.writeFileAtomic("a.txt", "x"));
    EXPECT_TRUE(folder.remove("a.txt"));
    EXPECT_FALSE(folder.exists("a.txt"));
    LogCapture log;
    // Removal promises that the file is gone afterwards, so a second call on the same name
    // succeeds and logs nothing.
    EXPECT_TRUE(folder.remove("a.txt"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(StorageDataFolderTest, WriteFailureIsLoggedWithThePath) {
    ASSERT_TRUE(folder.writeFileAtomic("blocker", "I am a file"));
    LogCapture log;
    // The parent of this name is a regular file, so no folder can be made there and the write has
    // to fail without harming "blocker".
    EXPECT_FALSE(folder.writeFileAtomic("blocker/inside.txt", "x"));
    EXPECT_TRUE(log.hasError("file write failed : " + (rootPath / "blocker/inside.txt").string()));
    EXPECT_EQ(folder.readFile("blocker"), "I am a file");
}

// ---- kill test -------------------------------------------------------------------------------

constexpr const char* kWriteLoopMode = "datafolder-write-loop";
constexpr const char* kSlot = "saves/slot.sav";

// Large enough that writing it takes many system calls, so a kill can land in the middle.
std::string generationContent(std::uint32_t generation) {
    // A line is 43 bytes for generations of up to eight digits, so the 4000 lines come to 172000
    // bytes. Each line names its generation, which makes a mix of two versions visible wherever it
    // occurs.
    std::string out = fmt::format("gen {}\n", generation);
    for (int line = 0; line < 4000; ++line)
        out += fmt::format("{:08} line {:05} of generation {:08}\n", generation, line, generation);
    out += fmt::format("end {}\n", generation);
    return out;
}

// Gives the generation only if the content is complete: it reads the number after "gen " and
// compares everything with a freshly built text of that number. A file cut short after "gen 12"
// parses as 12 but fails the comparison.
std::optional<std::uint32_t> generationOf(const std::string& content) {
    std::uint32_t generation = 0;
    if (!content.starts_with("gen ")) return std::nullopt;
    auto [end, ec] = std::from_chars(content.data() + 4, content.data() + content.size(), generation);
    if (ec != std::errc{} || content != generationContent(generation)) return std::nullopt;
    return generation;
}

// Rewrites the slot with rising generations until it is killed. In an ordinary run the mode does
// not match and the test is skipped.
TEST(StorageDataFolderChild, WriteLoop) {
    if (childMode() != kWriteLoopMode) GTEST_SKIP() << "runs only as a child of the crash test";
    ChildReporter report;
    report.send(kAlive);
    DataFolder folder(childPath());
    std::uint32_t generation = 0;
    // Carries on from the surviving version, or from 0 without one. A slot that does not parse is
    // reported instead of being overwritten, since a new write would hide the damage.
    if (folder.exists(kSlot)) {
        auto content = folder.readFile(kSlot);
        auto parsed = content ? generationOf(*content) : std::nullopt;
        if (!parsed) {
            report.send(kChildFailed);
            return;
        }
        generation = *parsed;
    }
    // Time and rounds are both bounded, so the child ends by itself if nobody kills it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int round = 0; round < 100000 && std::chrono::steady_clock::now() < deadline; ++round) {
        ++generation;
        if (!folder.writeFileAtomic(kSlot, generationContent(generation))) {
            report.send(kChildFailed);
            return;
        }
        // Sent only after the write has returned. A kill between the two leaves the file one
        // generation ahead of the last report.
        report.send(generation);
    }
}

TEST_F(StorageDataFolderTest, KilledMidWriteLeavesOneWholeVersion) {
    // Returns the generation on disk, 0 when no slot has been written yet, or nullopt after
    // recording a failure. The child's first write is generation 1, so 0 is unambiguous.
    auto observe = [&]() -> std::optional<std::uint32_t> {
        if (!folder.exists(kSlot)) return 0u;
        auto content = folder.readFile(kSlot);
        auto generation = content ? generationOf(*content) : std::nullopt;
        if (!generation) {
            ADD_FAILURE() << "torn file: " << (content ? content->size() : 0) << " bytes, starting "
                          << (content ? content->substr(0, 20) : "");
            return std::nullopt;
        }
        return generation;
    };
    // The child learns its mode and folder from these NAME=value settings; the path is the
    // fixture's root, so both processes look at the same slot.
    CrashStats stats = runCrashLoop(
        "StorageDataFolderChild.WriteLoop",
        {std::string(kChildModeVar) + "=" + kWriteLoopMode, std::string(kChildPathVar) + "=" + rootPath.string()},
        observe, 250, std::chrono::seconds(100), std::chrono::milliseconds(30));
    std::cout << "[ info     ] " << stats.kills << " kills in " << stats.seconds << " s, reached generation "
              << stats.lastGeneration << ", " << stats.inFlightCommits << " kills right after an unreported write\n";
    // Without a minimum, a run with hardly any kills would pass and prove nothing.
    EXPECT_GE(stats.kills, 200);
    // Under a sanitizer on a busy machine a durable write takes long; fifty still shows the
    // kills landing among writes.
    EXPECT_GE(stats.lastGeneration, 50u) << "the child hardly ever wrote: kills did not hit writes";

    // Killed writers leave temp files; the next write of the name clears them.
    ASSERT_TRUE(folder.writeFileAtomic(kSlot, generationContent(stats.lastGeneration + 1)));
    EXPECT_THAT(rawNames(rootPath / "saves"), ElementsAre("slot.sav"));
}

}  // namespace
