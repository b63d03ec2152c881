// The file helpers over the data folder: backups on a fixed clock, copies, refused names,
// digests and content checks, the web existence check against a loopback server, and the
// diagnostic text file.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "data/files/FileManager.h"
#include "data/files/kxFileIO.h"
#include "engine/core/WallClock.h"
#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"
#include "tests/engine/StorageTestSupport.h"
#include "tests/support/LoopbackTcp.h"

using namespace storage_test;
using Clock = std::chrono::steady_clock;

namespace {

// Two digits per byte keep the leading zero: 0x0c must give "0c", because the digest of "a" starts
// with that byte and a bare "c" would leave the text one character short of 32.
std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (std::uint8_t b : bytes) out += fmt::format("{:02x}", b);
    return out;
}

// The braces pick the iterator-range constructor, so each char is converted to an unsigned byte; a
// text byte above 0x7f then compares equal to the same byte read from a file.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Fixture built anew for each test: the harness supplies the data folder and the runtime, and the
// clock is pinned so that names made from the time can be written out in the expectations. The
// helpers below reach the disk directly, so a check never depends on the file functions being
// tested.
struct FileUtilities : ::testing::Test {
    engine::testing::Harness h;
    // Not owned: the runtime holds the clock after SetUp, and this pointer only lets a test move
    // the time forward.
    engine::FixedWallClock* clock = nullptr;
    fs::path data() const { return h.dataDir(); }
    // The raw pointer has to be taken before the move, since the unique_ptr is empty afterwards.
    // The chosen time has one-digit month, day, hour, minute and second, which shows that the
    // stamp is not padded with zeros.
    void SetUp() override {
        auto owned = std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2019, 3, 7, 9, 5, 3));
        clock = owned.get();
        h.runtime().setWallClock(std::move(owned));
    }
    // Tests pass nested names such as "src/sub/b.txt" without making the folders first, so they
    // rely on the raw write creating them.
    void put(const std::string& name, std::string_view bytes) { writeRaw(data() / name, bytes); }
    std::string get(const std::string& name) { return readRaw(data() / name); }
    // fs::exists follows links, so a link whose target is gone counts as absent here. The link
    // test therefore looks at symlink_status instead.
    bool has(const std::string& name) { return fs::exists(data() / name); }
};

}  // namespace

// The work-resource folder is taken once, from the data folder in use then.
TEST_F(FileUtilities, TheWorkResourceFolderIsKeptFromItsFirstUse) {
    // WORK_PATH is static and may already have been filled earlier in the process; emptying it
    // makes the next call a first use that takes this fixture's folder.
    kxFileIO::WORK_PATH.clear();
    EXPECT_EQ(kxFileIO::getWorkResourceFilePath(), h.runtime().dataFolder().root().string() + "/WorkResources");
    EXPECT_EQ(kxFileIO::WORK_PATH, kxFileIO::getWorkResourceFilePath());
    EXPECT_EQ(kxFileIO::getWorkResourcePath(), "Assets/WorkResources");
}

// The backup is a move into a BackUp folder next to the file, with the unpadded stamp and an
// underscore put before the file's name. The steps share one data folder and build on each other:
// the first backup must still be there when the second one replaces it.
TEST_F(FileUtilities, BackupMovesTheFileBesideItUnderTheClocksStamp) {
    put("words.xml", "one");
    EXPECT_TRUE(kxFileIO::PreapareMakeFile("words.xml"));
    EXPECT_FALSE(has("words.xml"));
    EXPECT_EQ(get("BackUp/2019Y3M7D9H5M3S_words.xml"), "one");

    // Twice in one second: one name, the second copy replaces the first.
    put("words.xml", "two");
    // The clock has not moved since the first backup, so the target name is the same and already
    // taken.
    EXPECT_TRUE(kxFileIO::PreapareMakeFile("words.xml"));
    EXPECT_EQ(get("BackUp/2019Y3M7D9H5M3S_words.xml"), "two");
    // One name in the folder proves that the second backup replaced the first and did not land
    // beside it under a varied name.
    EXPECT_EQ(rawNames(data() / "BackUp").size(), 1u);

    // A folder whose name also stands in the file name: the backup goes beside the file only.
    put("save/save.txt", "nested");
    // 14 hours and 57 seconds after 9:05:03 is 23:06:00 on the same day, so the stamp becomes
    // 2019Y3M7D23H6M0S, with a zero second written as a single 0.
    clock->advance(std::chrono::seconds(3600 * 14 + 57));
    EXPECT_TRUE(kxFileIO::PreapareMakeFile("save/save.txt"));
    EXPECT_EQ(get("save/BackUp/2019Y3M7D23H6M0S_save.txt"), "nested");
    EXPECT_FALSE(has("save/save.txt"));

    // Nothing there: nothing changes.
    const auto before = rawNames(data());
    // True means that the name is free for a new file, not that a backup was made; a missing file
    // therefore counts as success.
    EXPECT_TRUE(kxFileIO::PreapareMakeFile("absent.xml"));
    EXPECT_EQ(rawNames(data()), before);
}

TEST_F(FileUtilities, FailedBackupKeepsTheOriginal) {
    put("words.xml", "keep me");
    // A plain file already holds the name BackUp, so the folder cannot be made and the move has no
    // destination. The call has to report this and leave the source where it was.
    put("BackUp", "a file where the backup folder would go");
    EXPECT_FALSE(kxFileIO::PreapareMakeFile("words.xml"));
    EXPECT_EQ(get("words.xml"), "keep me");
}

// The source's extension is added only when the destination has none: "b" becomes "b.json", while
// "sub/c.txt" keeps .txt although the source is .json. The table also covers destinations whose
// folders do not exist yet.
TEST_F(FileUtilities, CopyGivesAnExtensionlessDestinationTheSourcesOne) {
    put("a.json", "{}");
    struct Case {
        std::string dest, written;
    };
    for (const Case& c : std::vector<Case>{{"b", "b.json"}, {"sub/c.txt", "sub/c.txt"}, {"deep/er/d", "deep/er/d.json"}}) {
        SCOPED_TRACE(c.dest);
        EXPECT_TRUE(kxFileIO::CopyFile("a.json", c.dest));
        EXPECT_EQ(get(c.written), "{}");
    }
    // Unlike a rename, a copy onto an existing file replaces its content.
    put("b.json", "old");
    EXPECT_TRUE(kxFileIO::CopyFile("a.json", "b.json"));
    EXPECT_EQ(get("b.json"), "{}");
    EXPECT_FALSE(kxFileIO::CopyFile("missing.json", "x.json"));
    // A failed copy must not leave an empty destination behind.
    EXPECT_FALSE(has("x.json"));
}

TEST_F(FileUtilities, CopyFolderCopiesTheTreeButNeverIntoItself) {
    put("src/a.txt", "a");
    put("src/sub/b.txt", "b");
    EXPECT_TRUE(kxFileIO::CopyFolder("src", "dst"));
    EXPECT_EQ(get("dst/a.txt"), "a");
    EXPECT_EQ(get("dst/sub/b.txt"), "b");
    // The destination lies inside the source, so a recursive copy could meet its own output. The
    // next check shows that the refusal comes before the inner folder is made.
    EXPECT_FALSE(kxFileIO::CopyFolder("src", "src/inner"));
    EXPECT_FALSE(has("src/inner"));
}

TEST_F(FileUtilities, NamesThatLeaveTheDataFolderAreRefusedByEveryOperation) {
    TempDir outside;
    // A real file outside the data folder, reached below through a folder link, a file link and
    // its absolute path. Because it exists, a refusal of those names cannot be mistaken for a
    // plain "not found".
    writeRaw(outside / "x", "outside");
    fs::create_symlink(outside.path(), data() / "link");
    fs::create_symlink(outside / "x", data() / "filelink.txt");
    put("mine.txt", "mine");
    // The ways out of the folder: absolute paths, a parent step, a path through a link to a
    // folder, and a link to a file. The empty name is refused along with them.
    const std::vector<std::string> bad = {"/etc/x", "../x", "", "link/x", "filelink.txt", outside.path().string() + "/x"};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(kxFileIO::IsExistFile(name));
        EXPECT_FALSE(kxFileIO::CopyFile(name, "copy.txt"));
        // Each name is tried as destination as well as source, since a copy could otherwise write
        // outside the folder even when its source is fine.
        EXPECT_FALSE(kxFileIO::CopyFile("mine.txt", name));
        EXPECT_FALSE(kxFileIO::CopyFolder(name, "copydir"));
        EXPECT_FALSE(kxFileIO::CopyFolder(".", name));
        EXPECT_FALSE(kxFileIO::DeleteFileName(name));
        EXPECT_FALSE(kxFileIO::DeleteFolder(name));
        EXPECT_FALSE(kxFileIO::PreapareMakeFile(name));
        // The suffix puts the bad name in the folder part of the path. For the empty name the
        // result is "/y", which is itself absolute.
        EXPECT_FALSE(kxFileIO::CreateFolder(name + "/y"));
        EXPECT_FALSE(kxFileIO::RenameFileName(name, "renamed.txt"));
        EXPECT_FALSE(kxFileIO::GetByteArray(name));
        EXPECT_TRUE(kxFileIO::GetHashArray(name).empty());
        EXPECT_FALSE(kxFileIO::getFindFiles(name, "*", kxFileIO::SearchOption::AllDirectories));
    }
    // Checked after all the deletes, renames and copies have run: one that followed a link or the
    // absolute path would have removed or overwritten this file.
    EXPECT_EQ(readRaw(outside / "x"), "outside");
    EXPECT_FALSE(has("copy.txt"));
    EXPECT_FALSE(has("copydir"));
    // The folder itself is never deleted or renamed.
    EXPECT_FALSE(kxFileIO::DeleteFolder("."));
    EXPECT_FALSE(kxFileIO::DeleteFileName("."));
    EXPECT_FALSE(kxFileIO::RenameFileName(".", "elsewhere"));
    EXPECT_EQ(get("mine.txt"), "mine");
}

// Links inside the folder: every operation acts on the link itself or refuses it, and what the
// links point to (a read-only file and a folder holding a read-only file) is never changed.
TEST_F(FileUtilities, LinksInsideTheFolderAreActedOnAsLinksNeverThroughToTheirTargets) {
    // Gone means that not even a dangling link is left under the name, Link that the link itself
    // is still there, and File that a regular file stands there.
    enum class After { Gone, Link, File };  // what the name is afterwards
    // One operation, the answer it must give, and the state in which it must leave each listed
    // name.
    struct Row {
        const char* what;
        std::function<bool()> op;
        bool answer;
        std::vector<std::pair<std::string, After>> names;
    };
    using O = kxFileIO::SearchOption;
    // The rows follow a pattern: deleting and renaming act on the link, writing replaces a file
    // link with a regular file, reading follows a link that stays inside the folder, and treating
    // a folder link as a folder to delete or fill is refused. Each row runs on a freshly built
    // tree, so their order does not matter.
    const std::vector<Row> rows = {
        {"delete a link to a file", [] { return kxFileIO::DeleteFileName("alias.txt"); }, true,
         {{"alias.txt", After::Gone}}},
        {"delete a link to a folder as a file", [] { return kxFileIO::DeleteFileName("savesLink"); }, true,
         {{"savesLink", After::Gone}}},
        {"delete a link to a folder as a folder", [] { return kxFileIO::DeleteFolder("savesLink"); }, false,
         {{"savesLink", After::Link}}},
        {"delete a folder holding links", [] { return kxFileIO::DeleteFolder("sub"); }, true,
         {{"sub", After::Gone}}},
        {"rename a link in a subfolder",
         [] { return kxFileIO::RenameFileName("sub/alias.txt", "renamed.txt") == std::optional<std::string>("sub/renamed.txt"); },
         true, {{"sub/alias.txt", After::Gone}, {"sub/renamed.txt", After::Link}, {"renamed.txt", After::Gone}}},
        {"name a diagnostic file over a link, deleting what is there",
         [] {
             // With the last argument true, naming the file removes the link at once, and no new
             // file appears until text is added. That is why this row expects Gone and the next
             // one File.
             FileManager::CreateFile("", "diag", "7", "txt", true);
             return FileManager::path() == "diag_7.txt";
         },
         true, {{"diag_7.txt", After::Gone}}},
        {"append to a diagnostic file that is a link",
         [] {
             // With false the link survives the naming, and AddText must then end with a regular
             // file under that name while real.txt still reads "real".
             FileManager::CreateFile("", "diag", "7", "txt", false);
             return FileManager::AddText("line");
         },
         true, {{"diag_7.txt", After::File}}},
        {"back up a link", [] { return kxFileIO::PreapareMakeFile("alias.txt"); }, true,
         {{"alias.txt", After::Gone}, {"BackUp/2019Y3M7D9H5M3S_alias.txt", After::File}}},
        {"copy over a link", [] { return kxFileIO::CopyFile("other.txt", "alias.txt"); }, true,
         {{"alias.txt", After::File}}},
        {"copy from a link", [] { return kxFileIO::CopyFile("alias.txt", "copy.txt"); }, true,
         {{"alias.txt", After::Link}, {"copy.txt", After::File}}},
        {"copy a folder into a link", [] { return kxFileIO::CopyFolder("src", "savesLink"); }, false,
         {{"savesLink", After::Link}}},
        {"copy a folder from a link", [] { return kxFileIO::CopyFolder("savesLink", "copied"); }, true,
         {{"savesLink", After::Link}, {"copied/slot.txt", After::File}}},
        {"make a folder where a link is", [] { return kxFileIO::CreateFolder("savesLink/new.txt"); }, false,
         {{"savesLink", After::Link}}},
        {"find in a link",
         [] { return kxFileIO::getFindFiles("savesLink", "*", O::TopDirectoryOnly) == std::vector<std::string>{"savesLink/slot.txt"}; },
         true, {{"savesLink", After::Link}}},
        {"read and compare through a link",
         [] {
             // These links point inside the data folder, so reading through them is allowed,
             // unlike the links to an outside folder in the test above.
             return kxFileIO::IsExistFile("alias.txt") && kxFileIO::IsExistPath("savesLink") &&
                    kxFileIO::GetByteArray("alias.txt") == bytesOf("real") && kxFileIO::IsEqualFile("alias.txt", "real.txt");
         },
         true, {{"alias.txt", After::Link}}},
    };
    // Owner-read only, so that an operation which changes the permissions of a link's target shows
    // up in the mode check even if the content is intact.
    const auto readOnly = fs::perms::owner_read;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // remove_all deletes a link itself and does not follow it, so clearing the folder between
        // rows is not affected by the links left by the row before.
        for (const auto& entry : fs::directory_iterator(data())) fs::remove_all(entry.path());
        // The diagnostic file's name is static state; without the reset a row could begin with the
        // name set by an earlier one.
        FileManager::reset();
        put("real.txt", "real");
        put("saves/slot.txt", "slot");
        put("other.txt", "other");
        put("src/a.txt", "a");
        fs::create_directories(data() / "sub");
        // The permissions are set only after the content has been written, as the files would no
        // longer be open to ordinary writing.
        fs::permissions(data() / "real.txt", readOnly);
        fs::permissions(data() / "saves/slot.txt", readOnly);
        fs::create_symlink("real.txt", data() / "alias.txt");
        fs::create_symlink("real.txt", data() / "diag_7.txt");
        // A relative link target is resolved from the folder that holds the link, hence the step
        // up from sub.
        fs::create_symlink("../real.txt", data() / "sub/alias.txt");
        fs::create_symlink("saves", data() / "savesLink");

        EXPECT_EQ(row.op(), row.answer);

        for (const auto& [name, after] : row.names) {
            SCOPED_TRACE(name);
            // symlink_status describes the name itself. With status, a link to a file would look
            // like a regular file, and the Link and File outcomes could not be told apart.
            const auto status = fs::symlink_status(data() / name);
            switch (after) {
                case After::Gone: EXPECT_FALSE(fs::exists(status)); break;
                case After::Link: EXPECT_TRUE(fs::is_symlink(status)); break;
                case After::File: EXPECT_TRUE(fs::is_regular_file(status)); break;
            }
        }
        EXPECT_EQ(get("real.txt"), "real");
        EXPECT_EQ(fs::status(data() / "real.txt").permissions() & fs::perms::all, readOnly);
        // Tests for a real folder, not a link put in its place, and the listing runs only if it is
        // there, so a lost folder is recorded as a failure before anything is listed.
        const bool savesThere = fs::is_directory(fs::symlink_status(data() / "saves"));
        EXPECT_TRUE(savesThere);
        if (savesThere) {
            EXPECT_EQ(rawNames(data() / "saves"), std::vector<std::string>{"slot.txt"});
        }
        EXPECT_EQ(get("saves/slot.txt"), "slot");
        EXPECT_EQ(fs::status(data() / "saves/slot.txt").permissions() & fs::perms::all, readOnly);
    }
    // Drops the name left by the last row so that later tests start with no diagnostic file named.
    FileManager::reset();
}

TEST_F(FileUtilities, RenameTakesAPlainNameAndNeverReplacesAFile) {
    put("a.txt", "a");
    put("taken.txt", "taken");
    // The new name must be a bare file name, so folder parts, the empty name and the dot names
    // fail; "taken.txt" fails because it exists. After each refusal the source must still be in
    // place for the next try.
    for (const char* name : {"../up.txt", "sub/x.txt", "", ".", "..", "taken.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(kxFileIO::RenameFileName("a.txt", name));
        EXPECT_EQ(get("a.txt"), "a");
    }
    EXPECT_EQ(get("taken.txt"), "taken");
    // Success returns the new path relative to the data folder, which for a file in a subfolder
    // includes that folder, as in "sub/renamed.txt" above.
    EXPECT_EQ(kxFileIO::RenameFileName("a.txt", "b.txt"), "b.txt");
    EXPECT_EQ(get("b.txt"), "a");
    EXPECT_FALSE(kxFileIO::RenameFileName("a.txt", "c.txt")) << "no file any more";
}

TEST_F(FileUtilities, DeleteAndFindStayInTheirFolder) {
    put("f/a.xml", "1");
    put("f/b.txt", "2");
    put("f/words", "3");
    put("f/g/c.xml", "4");
    // Puts a read-only file deep in the tree, so the DeleteFolder call below has to cope with one.
    fs::permissions(data() / "f/g/c.xml", fs::perms::owner_read);
    using O = kxFileIO::SearchOption;
    EXPECT_EQ(kxFileIO::getFindFiles("f", "*.xml", O::TopDirectoryOnly), (std::vector<std::string>{"f/a.xml"}));
    EXPECT_EQ(kxFileIO::getFindFiles("f", "*.xml", O::AllDirectories),
              (std::vector<std::string>{"f/a.xml", "f/g/c.xml"}));
    // An empty pattern takes every file at this level: a.xml, b.txt and the extensionless words.
    // The folder g is not counted.
    EXPECT_EQ(kxFileIO::getFindFiles("f", "", O::TopDirectoryOnly)->size(), 3u);
    // A pattern without an extension looks for that name with one.
    EXPECT_EQ(kxFileIO::getFindFiles("f", "a", O::TopDirectoryOnly), (std::vector<std::string>{"f/a.xml"}));
    // When the place to search is itself a file, the result is that one file.
    EXPECT_EQ(kxFileIO::getFindFiles("f/b.txt", "", O::TopDirectoryOnly), (std::vector<std::string>{"f/b.txt"}));
    // A missing place gives no result at all, which a caller can tell apart from an empty list.
    EXPECT_FALSE(kxFileIO::getFindFiles("nowhere/x", "", O::TopDirectoryOnly));

    EXPECT_TRUE(kxFileIO::DeleteFileName("f/a.xml"));
    EXPECT_FALSE(has("f/a.xml"));
    EXPECT_TRUE(kxFileIO::DeleteFolder("f"));
    EXPECT_FALSE(has("f"));
    EXPECT_FALSE(kxFileIO::DeleteFolder("f"));
}

TEST_F(FileUtilities, Md5DigestsFollowTheStandardVectors) {
    struct Case {
        std::string text, digest;
    };
    // The last text is 80 bytes long, more than MD5's 64-byte block, so it takes the hash past its
    // first block. The first is an empty file, which still has a full digest.
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        put("m.bin", c.text);
        EXPECT_EQ(hex(kxFileIO::GetHashArray("m.bin")), c.digest);
    }
    // An empty vector marks a file that could not be read; it cannot be confused with an empty
    // file, whose digest has 16 bytes.
    EXPECT_TRUE(kxFileIO::GetHashArray("absent.bin").empty());
}

// A comparison that ran only over the shorter input would accept "abc" for "abcdef", half a
// digest, or nothing at all. The table holds one such case for each, for content and for digests.
TEST_F(FileUtilities, ContentChecksNeedEqualLengthsToo) {
    put("f.txt", "abcdef");
    put("same.txt", "abcdef");
    put("other.txt", "abcdeg");
    const auto digest = kxFileIO::GetHashArray("f.txt");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> given;
        // asDigest chooses the function under test: true compares the given bytes with the file's
        // MD5, false with its content.
        bool asDigest, equal;
    };
    // 8 of the digest's 16 bytes, all of them correct, so only the length can make the comparison
    // fail.
    std::vector<std::uint8_t> halfDigest(digest.begin(), digest.begin() + 8);
    const std::vector<Case> cases = {
        {"the whole content", bytesOf("abcdef"), false, true},
        {"the first half of it", bytesOf("abc"), false, false},
        {"the content and more", bytesOf("abcdefg"), false, false},
        {"nothing", {}, false, false},
        {"the digest", digest, true, true},
        {"an empty digest", {}, true, false},
        {"half the digest", halfDigest, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.asDigest ? kxFileIO::IsEqualFileHash(&c.given, "f.txt") : kxFileIO::IsEqualFileByte(&c.given, "f.txt"),
                  c.equal);
    }
    EXPECT_FALSE(kxFileIO::IsEqualFileHash(nullptr, "f.txt"));
    EXPECT_FALSE(kxFileIO::IsEqualFileByte(&digest, "absent.txt"));

    EXPECT_TRUE(kxFileIO::IsEqualFile("f.txt", "same.txt"));
    EXPECT_FALSE(kxFileIO::IsEqualFile("f.txt", "other.txt"));
    EXPECT_FALSE(kxFileIO::IsEqualFile("f.txt", "absent.txt"));
    EXPECT_TRUE(kxFileIO::FileCompare("f.txt", "same.txt"));
    EXPECT_FALSE(kxFileIO::FileCompare("f.txt", "other.txt"));
    // Equal names settle the answer even though there is no such file to read; with two different
    // names, a missing file makes them unequal.
    EXPECT_TRUE(kxFileIO::FileCompare("absent.txt", "absent.txt")) << "one name is one file";
    EXPECT_FALSE(kxFileIO::FileCompare("f.txt", "absent.txt"));
}

TEST_F(FileUtilities, DiagnosticFileWritesOnlyOnceNamedAndStaysInside) {
    // Clears any name an earlier test left in the static state, since the first check depends on
    // nothing being named.
    FileManager::reset();
    const auto before = rawNames(data());
    EXPECT_FALSE(FileManager::AddText("frame 1"));
    EXPECT_EQ(rawNames(data()), before) << "nothing named, nothing written";

    // A folder that leads outside leaves the path empty, so the later AddText has no target and
    // returns false.
    FileManager::CreateFile("/tmp/", "log", "7", "txt", false);
    EXPECT_EQ(FileManager::path(), "");
    FileManager::CreateFile("../", "log", "7", "txt", false);
    EXPECT_EQ(FileManager::path(), "");
    EXPECT_FALSE(FileManager::AddText("frame 2"));
    EXPECT_EQ(rawNames(data()), before);

    put("logs/packet_7.txt", "old\n");
    // The final true deletes the old packet_7.txt at the moment of naming; "old" must therefore be
    // missing from the content read at the end.
    FileManager::CreateFile("logs/", "packet", "7", "txt", true);
    EXPECT_EQ(FileManager::path(), "logs/packet_7.txt");
    EXPECT_FALSE(has("logs/packet_7.txt"));
    EXPECT_TRUE(FileManager::AddText("frame 3"));
    // The escaped bytes form one three-byte UTF-8 character, which must reach the file byte for
    // byte. Each call adds one line ending.
    EXPECT_TRUE(FileManager::AddText("frame \xED\x95\x9C"));
    EXPECT_EQ(get("logs/packet_7.txt"), "frame 3\nframe \xED\x95\x9C\n");
    FileManager::reset();
}

// ---- the web check -----------------------------------------------------------------------------

namespace {

// Answers each connection with the canned reply of the request's path, after recording the
// request line; "/silent" gets no answer.
class HeadServer {
public:
    // The thread starts in the body, after every member has been built, because loop uses all of
    // them at once. From then on only that thread reads m_replies, so it needs no lock.
    explicit HeadServer(std::map<std::string, std::string> replies) : m_replies(std::move(replies)) {
        m_thread = std::thread([this] { loop(); });
    }
    // The join must finish before the members are destroyed, as the loop still uses them. Its
    // waits are cut into 20 ms slices, so it soon sees the flag.
    ~HeadServer() {
        m_stop = true;
        m_thread.join();
    }
    int port() const { return m_listener.port(); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port()) + path; }
    // Returns a copy made under the lock, because the server thread may be adding a line at the
    // same time.
    std::vector<std::string> requestLines() {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    // Serves one connection at a time on the server thread: accept, read the request head, record
    // its first line, then answer by path.
    void loop() {
        while (!m_stop) {
            auto peer = m_listener.accept(std::chrono::milliseconds(20));
            if (!peer) continue;
            std::string head;
            std::vector<std::uint8_t> buffer(4096);
            // Limits how long a client that never completes its request can hold up the loop.
            const auto deadline = Clock::now() + std::chrono::seconds(3);
            while (head.find("\r\n\r\n") == std::string::npos && Clock::now() < deadline && !m_stop) {
                const long n = peer->readSome(buffer, std::chrono::milliseconds(20));
                // A negative result ends the reading; zero adds nothing and the loop polls again
                // until the deadline.
                if (n < 0) break;
                head.append(buffer.begin(), buffer.begin() + n);
            }
            const std::string line = head.substr(0, head.find("\r\n"));
            {
                // The line is stored before the reply goes out, so a test that has received its
                // answer will find the request in requestLines.
                std::lock_guard lock(m_mutex);
                m_lines.push_back(line);
            }
            const auto first = line.find(' ');
            // Takes the text between the first two spaces: in "HEAD /ten HTTP/1.1" they are at 4
            // and 9, so 4 characters from position 5 give "/ten".
            const std::string path = line.substr(first + 1, line.find(' ', first + 1) - first - 1);
            if (path == "/silent") {
                // Holds the connection open without a reply until the client gives up. The m_stop
                // check keeps the destructor's join from waiting on a client that stays connected.
                while (!m_stop && !peer->closedByOther(std::chrono::milliseconds(20))) {
                }
                continue;
            }
            auto it = m_replies.find(path);
            peer->send(it != m_replies.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        }
    }

    lexitest::LoopbackListener m_listener;
    std::map<std::string, std::string> m_replies;
    // Set by the test's thread and read by the server thread without the mutex, hence atomic.
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::thread m_thread;
};

}  // namespace

// Loopback only: no proxy may stand between the check and the test server.
static void noProxy() {
    // Both spellings are cleared because HTTP clients differ in which they read. This changes the
    // environment of the whole process, so it has to run before the first request.
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
}

TEST(WebFileCheck, AsksWithHeadAndNeedsAPositiveLength) {
    noProxy();
    // Each reply but "/ten" breaks one condition: a zero, missing or non-numeric length, or a 404
    // status that still carries a positive length.
    HeadServer server({
        {"/ten", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n"},
        {"/zero", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {"/none", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"},
        {"/junk", "HTTP/1.1 200 OK\r\nContent-Length: ten\r\nConnection: close\r\n\r\n"},
        {"/gone", "HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\nConnection: close\r\n\r\n"},
    });
    struct Case {
        std::string path;
        bool exists;
    };
    for (const Case& c : std::vector<Case>{{"/ten", true}, {"/zero", false}, {"/none", false}, {"/junk", false},
                                           {"/gone", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(kxFileIO::IsWebFileExists(server.url(c.path), 2000), c.exists);
    }
    const auto lines = server.requestLines();
    // Five checks must give exactly five requests, so a failed HEAD is not followed by a second
    // attempt.
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& line : lines) EXPECT_TRUE(line.starts_with("HEAD /")) << line;

    // Without the scheme at the start nothing is sent.
    const std::string hostAndPath = "127.0.0.1:" + std::to_string(server.port()) + "/ten";
    // The first four contain the address that answered true above, so a false here can only come
    // from the start of the text. The unchanged request count afterwards shows that the server was
    // never asked.
    for (const std::string& uri : {hostAndPath, "see http://" + hostAndPath, " http://" + hostAndPath,
                                   "ftp://" + hostAndPath, std::string()}) {
        SCOPED_TRACE(uri);
        EXPECT_FALSE(kxFileIO::IsWebFileExists(uri, 2000));
    }
    EXPECT_EQ(server.requestLines().size(), 5u);
}

TEST(WebFileCheck, SilentServerAnswersFalseWithinTheTimeOut) {
    noProxy();
    HeadServer server({});
    const auto started = Clock::now();
    // The server keeps this connection open until the client closes it, so only the time-out
    // passed here can end the call.
    EXPECT_FALSE(kxFileIO::IsWebFileExists(server.url("/silent"), 300));
    // The bound is much looser than the time-out, so a slow machine does not fail the test while a
    // call that hangs still does.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
}
