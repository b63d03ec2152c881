/*
 * Exercises ResourceStore lookups against a real folder tree that the fixture builds anew for each
 * test. Requests go through find, exists, readText and readBytes, and a LogCapture around a call
 * shows whether it logged. The cases separate two kinds of failure: a resource that is merely
 * absent gives nullopt in silence, while a refused request gives nullopt and one logged error. The
 * last test sets the folder's timestamps by hand to check that a kept listing does not hide later
 * changes.
 */
#include "engine/storage/ResourceStore.h"

#include "StorageTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <optional>
#include <string>

namespace {

using engine::ResourceStore;
using namespace storage_test;

class StorageResourceStoreTest : public ::testing::Test {
protected:
    StorageResourceStoreTest() {
        // Each file holds its own relative path as text, so the content a read returns tells which
        // candidate was picked.
        for (const char* file : {
                 "Table/WordTable_ko.txt", "Table/WordTable_ko.xml", "Table/WordTable_ko.json",
                 "Table/Plain.txt", "Table/Plain.txt.xml", "Table/a.b.txt", "Table/README",
                 "Sound/click.mp3", "Sound/click.ogg", "Sound/click.wav",
                 "Image/icon.jpg", "Image/icon.svg", "Image/icon.png",
                 "Data/level.bytes", "Data/level.json", "Data/level.zzz",
                 "Data/odd.zzz", "Data/odd.aaa",
                 "Mixed/Upper.PNG", "Mixed/Upper.mp3",
             })
            writeRaw(root / file, file);
        // A folder whose name looks like a resource: its stem matches "Table/Folder", yet the
        // lookup must not return it.
        fs::create_directories(root / "Table/Folder.xml");
    }

    // Declaration order matters: root is built from dir and store from root. All three exist
    // before the constructor body writes the files, so the store is created while "res" is not
    // there yet.
    TempDir dir;
    fs::path root = dir / "res";
    ResourceStore store{root};
};

TEST_F(StorageResourceStoreTest, FindsByStemPreferringTheFixedExtensionOrder) {
    struct Case {
        const char* request;
        const char* expected;
    };
    // For "Sound/click" the candidates are .mp3, .ogg and .wav, and .wav must win; for
    // "Data/level", .json beats .bytes and .zzz. "Mixed/Upper" expects .PNG ahead of .mp3 despite
    // its upper case.
    const Case cases[] = {
        {"Table/WordTable_ko", "Table/WordTable_ko.xml"},
        {"Table/WordTable_ko.txt", "Table/WordTable_ko.txt"},  // explicit extension wins
        {"Table/WordTable_ko.json", "Table/WordTable_ko.json"},
        {"Table/Plain", "Table/Plain.txt"},
        {"Table/Plain.txt", "Table/Plain.txt"},  // not Plain.txt.xml, although its stem matches too
        {"Table/a.b", "Table/a.b.txt"},
        {"Table/README", "Table/README"},
        {"Table//WordTable_ko", "Table/WordTable_ko.xml"},
        {"./Table/WordTable_ko", "Table/WordTable_ko.xml"},
        {"Sound/click", "Sound/click.wav"},
        {"Image/icon", "Image/icon.png"},
        {"Data/level", "Data/level.json"},
        {"Data/odd", "Data/odd.aaa"},  // unknown extensions come last, by name
        {"Mixed/Upper", "Mixed/Upper.PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        LogCapture log;
        auto found = store.find(c.request);
        // Must be an ASSERT, since found is dereferenced next.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(fs::relative(*found, root), fs::path(c.expected));
        EXPECT_EQ(store.readText(c.request), c.expected);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(StorageResourceStoreTest, MissingResourcesAreNulloptAndSilent) {
    // An explicit extension does not fall back to the stem: "Table/WordTable_ko.png" is missing
    // although three other extensions exist.
    const char* missing[] = {
        "Table/Nope", "Table/Word",  // a prefix of a stem is not a match
        "Table/a",                   // nor is the part before the first dot
        "Table/WordTable_ko.png", "NoFolder/x", "Table", "Table/Folder", "Table/",
    };
    for (const char* request : missing) {
        SCOPED_TRACE(request);
        LogCapture log;
        EXPECT_EQ(store.find(request), std::nullopt);
        EXPECT_FALSE(store.exists(request));
        EXPECT_EQ(store.readBytes(request), std::nullopt);
        // The streamed front() is evaluated only when the check fails, so it is never called on an
        // empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST_F(StorageResourceStoreTest, MalformedPathsAreRefusedAndLogged) {
    // Absolute paths and ".." are refused even where they would lead back inside the root. The
    // last entry passes its length because a plain C string would stop at the embedded zero: 18
    // characters, the zero, ".xml" and the literal's terminator make 24.
    const std::string refused[] = {
        "",
        "/etc/passwd",
        (root / "Table/WordTable_ko").string(),
        "Table\\WordTable_ko",
        "../res/Table/WordTable_ko",
        "Table/../../res/Table/WordTable_ko",
        "Table/..",
        std::string("Table/WordTable_ko\0.xml", 24),
    };
    for (const auto& request : refused) {
        SCOPED_TRACE(request);
        LogCapture log;
        EXPECT_EQ(store.find(request), std::nullopt);
        EXPECT_EQ(log.errors().size(), 1u);
    }
}

TEST_F(StorageResourceStoreTest, SymlinksMayNotLeaveTheRoot) {
    // The target sits beside "res", inside the temporary folder but outside the store's root. It
    // is reached both through a linked folder and through a linked file.
    writeRaw(dir / "outside/secret.txt", "secret");
    fs::create_directory_symlink(dir / "outside", root / "Linked");
    fs::create_symlink(dir / "outside/secret.txt", root / "Table/Secret.txt");
    fs::create_symlink(root / "Table/Plain.txt", root / "Table/Alias.txt");

    for (const char* request : {"Linked/secret", "Linked/secret.txt", "Table/Secret"}) {
        SCOPED_TRACE(request);
        LogCapture log;
        EXPECT_EQ(store.readBytes(request), std::nullopt);
        EXPECT_EQ(log.errors().size(), 1u);
    }
    EXPECT_EQ(store.readText("Table/Alias"), "Table/Plain.txt");  // inside the root is fine
}

// Files resolve to paths under the real folder, so a containment check has to compare them with
// the resolved root, not with the link's own path.
TEST_F(StorageResourceStoreTest, ResourceRootReachedThroughASymlinkStillWorks) {
    fs::create_directory_symlink(root, dir / "via-link");
    ResourceStore linked(dir / "via-link");
    EXPECT_EQ(linked.readText("Table/WordTable_ko"), "Table/WordTable_ko.xml");
}

TEST_F(StorageResourceStoreTest, BytesComeBackUntouched) {
    const std::string bom = "\xEF\xBB\xBF<root>\r\n</root>";
    // The length keeps the zero bytes: 4 + 4 + 4 + 2 = 14.
    const std::string binary("RIFF\0\0\0\0WAVE\xff\xfe", 14);
    writeRaw(root / "Table/Bom.xml", bom);
    writeRaw(root / "Sound/raw.wav", binary);
    EXPECT_EQ(store.readText("Table/Bom"), bom);
    EXPECT_EQ(store.readBytes("Sound/raw"), binary);
}

TEST_F(StorageResourceStoreTest, OnlyARegularFileWithinTheLimitIsRead) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that did so
    // here would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((root / "Table/Fifo.xml").c_str(), 0600), 0);
    {
        // The inner scope closes the stream, so all 16,777,217 bytes, one over the limit, are
        // written out before the read. Edge.xml below has exactly 16,777,216 and must still be
        // read.
        std::ofstream big(root / "Table/Big.xml", std::ios::binary);
        big << std::string((16u << 20) + 1, ' ');
    }
    writeRaw(root / "Table/Edge.xml", std::string(16u << 20, ' '));
    EXPECT_EQ(store.readBytes("Table/Fifo"), std::nullopt);
    {
        LogCapture log;
        EXPECT_EQ(store.readBytes("Table/Big"), std::nullopt);
        EXPECT_TRUE(log.hasError((root / "Table/Big.xml").string()));
    }
    EXPECT_EQ(store.readBytes("Table/Edge").value_or("").size(), 16u << 20);
}

TEST_F(StorageResourceStoreTest, UnsetRootIsRefused) {
    ResourceStore none;
    LogCapture log;
    // The request itself is well formed, so the one error comes from the missing root.
    EXPECT_EQ(none.find("Table/WordTable_ko"), std::nullopt);
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace

// Lookups reuse a folder's listing; a file added or removed since must still be seen.
TEST_F(StorageResourceStoreTest, AFolderListingNeverHidesAChange) {
    const fs::path folder = root / "Table";
    // Sets the folder's access and modification times to the given number of seconds before now,
    // making its last change look old. The ASSERT inside leaves only the lambda, not the test.
    auto settle = [&](long secondsAgo) {
        timespec times[2]{};
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= secondsAgo;
        times[1] = times[0];
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    };
    settle(60);
    EXPECT_FALSE(store.find("Table/Late"));  // the listing is now kept
    // Creating the file moves the folder's modification time from a minute ago to now, which is
    // what reveals the kept listing as stale.
    writeRaw(folder / "Late.xml", "late");
    EXPECT_EQ(store.find("Table/Late"), folder / "Late.xml");

    // Ages the folder again, so that the next lookup can keep a listing that includes Late.xml and
    // the removal is tested against it.
    settle(30);
    EXPECT_EQ(store.find("Table/Late"), folder / "Late.xml");
    fs::remove(folder / "Late.xml");
    EXPECT_FALSE(store.find("Table/Late"));

    // A change within the same clock tick as the kept listing leaves the folder's time as it
    // was; a folder changed in the last seconds is therefore listed afresh every time.
    EXPECT_FALSE(store.find("Table/Quick"));
    // No settle call comes before this write: the folder has just changed, so its time may be the
    // same before and after.
    writeRaw(folder / "Quick.xml", "quick");
    EXPECT_EQ(store.find("Table/Quick"), folder / "Quick.xml");
}
