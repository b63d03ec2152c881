/*
 * Checks engine::Preferences, a typed key-value store kept in an SQLite file, through its own
 * calls and by looking at the file directly. Setters and deletions change the values in memory,
 * and save or flush carries them to disk; most tests therefore save, reopen and read again.
 * Further tests give the store damaged files, locked files and disks that refuse writes, and check
 * that values are kept and that only damage causes a file to be set aside. The final part uses
 * child processes that exit without saving or are killed during saves.
 */
#include "engine/storage/Preferences.h"

#include "StorageTestSupport.h"

#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <csignal>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

using engine::Preferences;
using namespace storage_test;

// Gives every test its own directory, with a store path in it that does not exist until something
// opens it.
class StoragePreferencesTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir / "prefs.db";

    // What the next run of the game would see.
    static void reopen(Preferences& prefs) {
        // The path is taken while the store is open, so reopening does not depend on what a closed
        // store reports. Changes that were not saved are lost here, and some tests rely on that.
        fs::path path = prefs.path();
        prefs.close();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(prefs.open(path));
    }
};

// Counts the stored rows through a separate read-only connection, so the answer does not pass
// through Preferences. It is -1 if the file cannot be opened or has no prefs table.
int rowCount(const fs::path& file) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        // Finalizing a null statement does nothing, so a failed prepare needs no branch of its
        // own.
        sqlite3_finalize(stmt);
    }
    // SQLite may hand out a connection even when opening fails, so the close is not tied to
    // success.
    sqlite3_close(db);
    return count;
}

// Runs SQL on a file without going through Preferences, and creates the file if it is missing. The
// error text belongs to SQLite and has to be released with sqlite3_free.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

TEST_F(StoragePreferencesTest, GettersReturnOnlyValuesOfTheirOwnType) {
    // Applies some changes to key "k" and states what each getter must find. An empty optional
    // means that this getter has to return its default.
    struct Case {
        const char* name;
        std::function<void(Preferences&)> apply;
        std::optional<int> i;
        std::optional<float> f;
        std::optional<std::string> s;
    };
    const std::vector<Case> cases = {
        {"int", [](Preferences& p) { p.setInt("k", 42); }, 42, {}, {}},
        {"zero int is not missing", [](Preferences& p) { p.setInt("k", 0); }, 0, {}, {}},
        {"float", [](Preferences& p) { p.setFloat("k", 2.5f); }, {}, 2.5f, {}},
        {"string", [](Preferences& p) { p.setString("k", "hello"); }, {}, {}, "hello"},
        {"empty string is not missing", [](Preferences& p) { p.setString("k", ""); }, {}, {}, ""},
        {"numeric text stays text", [](Preferences& p) { p.setString("k", "12"); }, {}, {}, "12"},
        {"missing", [](Preferences&) {}, {}, {}, {}},
        {"int replaced by string",
         [](Preferences& p) {
             p.setInt("k", 1);
             p.setString("k", "x");
         },
         {}, {}, "x"},
        {"string replaced by float",
         [](Preferences& p) {
             p.setString("k", "x");
             p.setFloat("k", -1.25f);
         },
         {}, -1.25f, {}},
        {"deleted",
         [](Preferences& p) {
             p.setInt("k", 1);
             p.deleteKey("k");
         },
         {}, {}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences prefs;
        // A file for each case keeps the key of one case from showing up in the next.
        ASSERT_TRUE(prefs.open(dir / fmt::format("case{}.db", n++)));
        c.apply(prefs);
        // The checks run first on the values in memory and then on those read back. The second
        // round also saves without any new change, which has to succeed.
        for (const char* stage : {"in memory", "after save and reopen"}) {
            SCOPED_TRACE(stage);
            // The defaults differ from all stored values, so a getter that converts between types
            // or loses a value is noticed.
            EXPECT_EQ(prefs.getInt("k", -7), c.i.value_or(-7));
            EXPECT_EQ(prefs.getFloat("k", -7.5f), c.f.value_or(-7.5f));
            EXPECT_EQ(prefs.getString("k", "dflt"), c.s.value_or("dflt"));
            // An optional holding 0 or "" still counts as present, so hasKey must be true for a
            // zero int and for an empty string.
            EXPECT_EQ(prefs.hasKey("k"), c.i || c.f || c.s);
            ASSERT_TRUE(prefs.save());
            reopen(prefs);
        }
    }
}

TEST_F(StoragePreferencesTest, DeletionsAreSavedLikeOtherChanges) {
    Preferences prefs;
    ASSERT_TRUE(prefs.open(file));
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.setInt("c", 3);
    ASSERT_TRUE(prefs.save());

    prefs.deleteKey("b");
    // Deleting a key that was never set must not make the next save fail.
    prefs.deleteKey("never-set");
    ASSERT_TRUE(prefs.save());
    reopen(prefs);
    EXPECT_TRUE(prefs.hasKey("a"));
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_TRUE(prefs.hasKey("c"));

    // Unsaved deleteAll leaves the file alone.
    prefs.deleteAll();
    // The deletion shows in memory at once, although the file still has the rows until a save.
    EXPECT_FALSE(prefs.hasKey("a"));
    reopen(prefs);
    EXPECT_TRUE(prefs.hasKey("a"));

    // A key set again after deleteAll must survive the clear in the same save.
    prefs.deleteAll();
    prefs.setInt("c", 30);
    prefs.setInt("d", 4);
    ASSERT_TRUE(prefs.save());
    reopen(prefs);
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_EQ(prefs.getInt("c"), 30);
    EXPECT_EQ(prefs.getInt("d"), 4);
    // Before this save the file held "a" and "c". Only "c" and "d" may remain as rows, so "a" is
    // really gone and not just hidden by the getters.
    EXPECT_EQ(rowCount(file), 2);
}

TEST_F(StoragePreferencesTest, FloatsRoundTripBitForBit) {
    // The values cover both zero signs' awkward half, the smallest and largest magnitudes, and the
    // infinities. 16777217 is 2^24 + 1, which a float rounds to 16777216.
    const std::vector<float> values = {0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       16777217.0f,  // not representable: already rounded, must stay so
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    Preferences prefs;
    ASSERT_TRUE(prefs.open(file));
    for (std::size_t i = 0; i < values.size(); ++i) prefs.setFloat(fmt::format("f{}", i), values[i]);
    // NaN is checked on its own and only for being NaN. SQLite turns a bound NaN into NULL, so its
    // bits cannot be expected to pass through a number column.
    prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs.save());
    reopen(prefs);
    // The bit patterns are compared because == treats -0.0 and 0.0 as equal. The default of 42
    // exposes a value that was not stored.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat(fmt::format("f{}", i), 42.0f)),
                  std::bit_cast<std::uint32_t>(values[i]))
            << "value " << values[i];
    EXPECT_TRUE(std::isnan(prefs.getFloat("nan", 42.0f)));
}

TEST_F(StoragePreferencesTest, ExtremeIntsAndAwkwardStringsRoundTrip) {
    // The explicit length keeps the zero byte and the "b" after it; code that treats the text as a
    // C string would return just "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    const std::string utf8 = "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4\xEC\x96\xB4 \xF0\x9F\x8E\xAE";
    Preferences prefs;
    ASSERT_TRUE(prefs.open(file));
    prefs.setInt("min", INT_MIN);
    prefs.setInt("max", INT_MAX);
    prefs.setString("nul", withNul);
    prefs.setString("long", longText);
    prefs.setString("utf8", utf8);
    ASSERT_TRUE(prefs.save());
    reopen(prefs);
    EXPECT_EQ(prefs.getInt("min"), INT_MIN);
    EXPECT_EQ(prefs.getInt("max"), INT_MAX);
    EXPECT_EQ(prefs.getString("nul"), withNul);
    EXPECT_EQ(prefs.getString("long"), longText);
    EXPECT_EQ(prefs.getString("utf8"), utf8);
}

// Uses keys that would break out of quoted SQL, act as wildcards, or be cut at a zero byte, and
// expects each to stay a separate row.
TEST_F(StoragePreferencesTest, KeysAreDataNeverSql) {
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE prefs; --",
        "' OR '1'='1",
        "%_*?",
        "",
        " spaced key ",
        std::string("a\0b", 3),
        "a",  // must not collide with "a\0b"
        "\xED\x82\xA4",
        std::string(5000, 'k'),
    };
    Preferences prefs;
    ASSERT_TRUE(prefs.open(file));
    // Every key gets its own number, from 100 upwards, so a value that ends up under the wrong key
    // is noticed. The default of -1 is not among them.
    for (std::size_t i = 0; i < keys.size(); ++i) prefs.setInt(keys[i], static_cast<int>(i) + 100);
    ASSERT_TRUE(prefs.save());
    reopen(prefs);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(prefs.getInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    // Equal counts prove that no two keys were merged, for example "a" with the longer key that
    // has a zero byte after its "a".
    EXPECT_EQ(rowCount(file), static_cast<int>(keys.size()));

    prefs.deleteKey("x'); DROP TABLE prefs; --");
    ASSERT_TRUE(prefs.save());
    // Exactly one row less: the key was matched as a whole, and the table is still there to be
    // counted.
    EXPECT_EQ(rowCount(file), static_cast<int>(keys.size()) - 1);
}

TEST_F(StoragePreferencesTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    // A way of building an unusable store at the given path.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // The cases range from files that are not databases to sound databases with the wrong tables,
    // which only a look at the layout can reject. The header case is the 16-byte SQLite signature
    // plus 4080 bytes of filler, 4096 bytes in all.
    const std::vector<Case> cases = {
        {"text file", [](const fs::path& f) { writeRaw(f, "volume=3\nname=me\n"); }},
        {"binary noise",
         [](const fs::path& f) {
             std::string bytes(8192, '\0');
             // A fixed seed gives the same noise in every run.
             std::mt19937 rng(7);
             for (auto& b : bytes) b = static_cast<char>(rng());
             writeRaw(f, bytes);
         }},
        {"sqlite header then noise",
         [](const fs::path& f) { writeRaw(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')); }},
        {"other application's database",
         [](const fs::path& f) { execSql(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
        {"prefs table of another layout",
         [](const fs::path& f) { execSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)"); }},
        {"damaged file with its journal beside it",
         [](const fs::path& f) {
             std::string wal;
             {
                 Preferences p;
                 ASSERT_TRUE(p.open(f));
                 for (int i = 0; i < 300; ++i) p.setString(fmt::format("key{}", i), std::string(100, 'v'));
                 ASSERT_TRUE(p.save());
                 p.close();  // folds the journal into the file
                 // Opened a second time so that the journal holds just the change to one key. It
                 // must be read before the store closes, because SQLite folds the journal into the
                 // database when the last connection closes.
                 ASSERT_TRUE(p.open(f));
                 p.setString("key150", std::string(100, 'w'));
                 ASSERT_TRUE(p.save());
                 wal = readRaw(f.string() + "-wal");  // only the touched pages; the close folds it in
             }
             // With an empty journal the case would not test what its name says.
             ASSERT_FALSE(wal.empty());
             // The database is overwritten at its old length and the journal is put back beside
             // it, so a good journal now accompanies a ruined file.
             writeRaw(f, std::string(static_cast<std::size_t>(fs::file_size(f)), '\x33'));
             writeRaw(f.string() + "-wal", wal);
         }},
        {"corrupted pages",
         [](const fs::path& f) {
             {
                 Preferences p;
                 ASSERT_TRUE(p.open(f));
                 for (int i = 0; i < 300; ++i) p.setString(fmt::format("key{}", i), std::string(100, 'v'));
                 ASSERT_TRUE(p.save());
             }
             std::string bytes = readRaw(f);
             // Makes sure the range overwritten below lies inside the file and that some content
             // follows it.
             ASSERT_GT(bytes.size(), 4u * 4096u);
             // Spoils bytes 4096 to 16383 and leaves the first 4096 alone. The SQLite header is
             // therefore still valid, and the damage shows only when the content is read.
             for (std::size_t i = 4096; i < 4 * 4096; ++i) bytes[i] = '\x5a';
             writeRaw(f, bytes);
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / fmt::format("case{}", n++);
        const fs::path path = folder / "prefs.db";
        fs::create_directories(folder);
        c.make(path);
        // Both files are read before the store touches them, to be compared later with what was
        // set aside.
        const std::string original = readRaw(path);
        const std::string journal = fs::exists(path.string() + "-wal") ? readRaw(path.string() + "-wal") : "";

        LogCapture log;
        Preferences prefs;
        // Damage does not make open fail: the old file is moved away, the event is logged with the
        // path, and an empty store takes its place.
        ASSERT_TRUE(prefs.open(path));
        EXPECT_TRUE(log.hasError(path.string()));
        EXPECT_FALSE(prefs.hasKey("key1"));

        // Lists the files that were set aside. The -wal and -shm companions are skipped, so a
        // database moved together with its journal counts as one.
        auto asides = [&] {
            std::vector<std::string> names;
            for (const auto& name : rawNames(folder))
                if (name.starts_with("prefs.db.bad-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                    names.push_back(name);
            return names;
        };
        ASSERT_EQ(asides().size(), 1u);
        EXPECT_TRUE(readRaw(folder / asides()[0]) == original) << "the aside file was changed";
        if (!journal.empty()) {
            // SQLite looks for a journal under the database's name plus "-wal", so it has to take
            // on the new name for the two to remain a pair.
            const fs::path movedJournal = folder / (asides()[0] + "-wal");
            EXPECT_TRUE(fs::exists(movedJournal) && readRaw(movedJournal) == journal) << "journal not moved along";
        }

        prefs.setInt("fresh", 1);
        ASSERT_TRUE(prefs.save());
        // The replacement must be recognised as a sound store on the next open, and not be set
        // aside in its turn.
        reopen(prefs);
        EXPECT_EQ(prefs.getInt("fresh"), 1);
        EXPECT_EQ(asides().size(), 1u) << "the fresh store was set aside too";
    }
}

// Neither path can ever hold a database, but nothing there is a damaged store either, so open must
// fail and leave everything in its place.
TEST_F(StoragePreferencesTest, UnopenablePathFailsWithoutSettingAnythingAside) {
    struct Case {
        const char* name;
        fs::path path;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"path is a folder", dir / "folder.db", [&] { fs::create_directories(dir / "folder.db" / "inside"); }},
        {"parent is a file", dir / "plain" / "prefs.db", [&] { writeRaw(dir / "plain", "not a folder"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        LogCapture log;
        Preferences prefs;
        EXPECT_FALSE(prefs.open(c.path));
        EXPECT_FALSE(prefs.isOpen());
        EXPECT_TRUE(log.hasError(c.path.string()));
        EXPECT_FALSE(anyNameContains(dir.path(), ".bad-"));
        // Still usable, in memory.
        prefs.setInt("k", 5);
        EXPECT_EQ(prefs.getInt("k"), 5);
        EXPECT_FALSE(prefs.save());
    }
    EXPECT_TRUE(fs::exists(dir / "folder.db" / "inside"));
    EXPECT_EQ(readRaw(dir / "plain"), "not a folder");
}

// A store that was never opened works in memory. Its failed saves and flushes are logged once in
// total, however often they are tried.
TEST_F(StoragePreferencesTest, MemoryOnlyStoreWorksAndReportsSaveFailureOnce) {
    LogCapture log;
    Preferences prefs;
    prefs.setString("name", "me");
    EXPECT_EQ(prefs.getString("name"), "me");
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(StoragePreferencesTest, BusyFileFailsTheSaveAndKeepsChangesForTheNextOne) {
    Preferences prefs;
    ASSERT_TRUE(prefs.open(file));
    // Saved first so that the table exists and the later failure can only come from the lock.
    prefs.setInt("a", 1);
    ASSERT_TRUE(prefs.save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A second connection takes the exclusive lock, as another program writing to the same file
    // would.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs.setInt("a", 2);
    {
        LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(prefs.save());
        // The save has to wait for the lock before it gives up. Half of the timeout is demanded,
        // which leaves room for imprecise waiting.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(Preferences::kBusyTimeoutMs / 2))
            << "gave up without waiting";
        EXPECT_TRUE(log.hasError(file.string()));
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Nothing is set again before this call, so the 2 that is read back below can only come from
    // the changes kept after the failed save.
    EXPECT_TRUE(prefs.save());
    reopen(prefs);
    EXPECT_EQ(prefs.getInt("a"), 2);
    EXPECT_FALSE(anyNameContains(dir.path(), ".bad-"));
}

// A lock makes the file unreadable for a while. If that were taken for damage, a good store would
// be moved away while another program is using it.
TEST_F(StoragePreferencesTest, FileLockedByAnotherProgramIsNotMistakenForDamage) {
    // A rollback-journal file under an exclusive lock cannot even be read until it is released.
    execSql(file,
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
            "fvalue REAL, svalue TEXT); INSERT INTO prefs VALUES('a', 1, 5, NULL, NULL)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The update stays uncommitted while open is tried, so the later value of 6 shows that the
    // original file was read after the release and not a fresh one.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE prefs SET ivalue = 6", nullptr, nullptr, nullptr),
              SQLITE_OK);

    Preferences prefs;
    {
        LogCapture log;
        EXPECT_FALSE(prefs.open(file));
        EXPECT_TRUE(log.hasError(file.string()));
    }
    EXPECT_FALSE(anyNameContains(dir.path(), ".bad-"));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The same object can be opened again after a failed attempt.
    ASSERT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.getInt("a"), 6);
}

// ---- read-only and full disks ---------------------------------------------------------------

// A condition of the disk, in place while the object lives or until lift().
struct DiskCondition {
    // Needed because the test destroys the conditions through a pointer to this base.
    virtual ~DiskCondition() = default;
    // Tells whether the condition really took effect, which depends on the file system and on the
    // rights of the process.
    virtual bool holds() const = 0;
    // Called by the test and again by the destructors, so a second call must do no harm.
    virtual void lift() = 0;
};

// Switches the immutable flag and leaves the other flags as they are by reading them first. It
// returns false where the file system has no such flags or the process may not change them.
bool setImmutable(const fs::path& path, bool on) {
    // Opening for reading is enough to change the flags, and it works for folders as well as
    // files.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// These files (or folders) cannot be changed: the immutable flag binds root as well, which a
// mode of 0444 does not; the modes serve where the flag is not available.
class Unwritable : public DiskCondition {
public:
    Unwritable(std::vector<fs::path> items, fs::path probe) : items_(std::move(items)), probe_(std::move(probe)) {
        // The items are handled one by one, so the permission bits are used just for those that
        // refuse the flag.
        for (const auto& item : items_)
            if (!setImmutable(item, true))
                fs::permissions(item, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
    }
    ~Unwritable() override { lift(); }
    // The folder and everything in it.
    static std::unique_ptr<Unwritable> folder(const fs::path& folder) {
        // The entries are collected before anything is locked. The folder is added too, since
        // otherwise new files could still be created in it.
        std::vector<fs::path> items;
        for (const auto& entry : fs::directory_iterator(folder)) items.push_back(entry.path());
        items.push_back(folder);
        return std::make_unique<Unwritable>(items, folder / "probe");
    }
    // Finds out by trying to open the probe for writing. There is no O_TRUNC, so an existing file
    // keeps its content if the open succeeds.
    bool holds() const override {
        int fd = ::open(probe_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return true;
        ::close(fd);
        // Only a probe created by this check is deleted. For the write-protected file the probe is
        // the store itself, which must stay.
        if (probe_.filename() == "probe") ::unlink(probe_.c_str());
        return false;
    }
    void lift() override {
        for (const auto& item : items_) {
            // The flag has to go first, because the mode of an immutable file cannot be changed.
            // The result is ignored, since items that never took the flag need only their
            // permissions back.
            setImmutable(item, false);
            fs::permissions(item, fs::perms::owner_write, fs::perm_options::add);
        }
        // With the list empty, the destructor's call after an explicit lift does nothing.
        items_.clear();
    }

private:
    std::vector<fs::path> items_;
    fs::path probe_;
};

// No file grows: what a full disk does to every write that needs space.
class FullDisk : public DiskCondition {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // A write beyond the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write simply fails with an error, as it would on a full disk.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft
        // one again without special rights.
        none.rlim_cur = 0;
        active_ = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~FullDisk() override { lift(); }
    bool holds() const override { return active_; }
    void lift() override {
        if (!active_) return;
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
        active_ = false;
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

// Under each condition the stored values must still be readable, failed writes must be logged, and
// the pending changes must reach the disk once it accepts writes again.
TEST_F(StoragePreferencesTest, AReadOnlyOrFullDiskGivesTheStoredValuesAndLosesNoChange) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<DiskCondition>()> make;
    };
    // The first case also blocks new files in the folder, while the second protects only the
    // database, so other files can still be created beside it. The third affects everything this
    // process writes.
    const std::vector<Case> cases = {
        {"read-only folder", [&] { return Unwritable::folder(dir.path()); }},
        {"write-protected file", [&] { return std::make_unique<Unwritable>(std::vector<fs::path>{file}, file); }},
        {"full disk", [] { return std::make_unique<FullDisk>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The scope closes the store before the condition begins, so the values of 7 and "me"
            // are in the file by then.
            Preferences prefs;
            ASSERT_TRUE(prefs.open(file));
            prefs.setInt("level", 7);
            prefs.setString("name", "me");
            ASSERT_TRUE(prefs.save());
        }
        // Declared inside the loop, so it is destroyed, and the files are writable again, before
        // the fixture removes its directory.
        auto condition = c.make();
        // Skipping leaves the whole test, including the cases that would follow.
        if (!condition->holds()) GTEST_SKIP() << c.name << " cannot be made here";
        LogCapture log;
        Preferences prefs;
        // Open succeeds because the values can be read; the limitation is shown by isReadOnly and
        // by a logged error.
        EXPECT_TRUE(prefs.open(file));
        EXPECT_TRUE(prefs.isReadOnly());
        EXPECT_EQ(prefs.getInt("level"), 7);
        EXPECT_EQ(prefs.getString("name"), "me");
        EXPECT_TRUE(log.hasError(file.string()));

        prefs.setInt("level", 8);
        prefs.setString("extra", std::string(100000, 'x'));
        // Drops the error from open, so the count below covers only the failed save and flush,
        // which must log one each.
        log.clear();
        EXPECT_FALSE(prefs.save());
        EXPECT_FALSE(prefs.flush());
        auto errors = log.errors();
        ASSERT_EQ(errors.size(), 2u) << "every failed write is logged";
        for (const auto& line : errors) EXPECT_NE(line.find(file.string()), std::string::npos) << line;

        condition->lift();
        // The same object recovers without being reopened. It writes the changes it kept and stops
        // being read-only.
        EXPECT_TRUE(prefs.save());
        EXPECT_FALSE(prefs.isReadOnly());
        reopen(prefs);
        EXPECT_EQ(prefs.getInt("level"), 8);
        // This value was not touched during the failure, so it shows that the late save did not
        // replace the file with the changed keys alone.
        EXPECT_EQ(prefs.getString("name"), "me");
        EXPECT_EQ(prefs.getString("extra").size(), 100000u);
        prefs.close();
        EXPECT_FALSE(anyNameContains(dir.path(), ".bad-"));
    }
}

TEST_F(StoragePreferencesTest, AReadOnlyOpenReadsTheValuesAndASaveWritesWhenItCan) {
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.open(file));
        prefs.setFloat("volume", 0.5f);
        ASSERT_TRUE(prefs.save());
    }
    // The raw bytes are kept to show that a read-only open does not write to the database file.
    const std::string before = readRaw(file);
    LogCapture log;
    Preferences prefs;
    ASSERT_TRUE(prefs.open(file, Preferences::Access::ReadOnly));
    EXPECT_TRUE(prefs.isReadOnly());
    EXPECT_EQ(prefs.getFloat("volume"), 0.5f);
    // Here read-only access was asked for, so it is no error, unlike on a disk that refuses
    // writes.
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(readRaw(file), before);
    prefs.setInt("level", 3);
    // Read-only access does not forbid saving: the first save writes the new key and keeps the
    // volume that was stored before.
    EXPECT_TRUE(prefs.save());
    reopen(prefs);
    EXPECT_EQ(prefs.getFloat("volume"), 0.5f);
    EXPECT_EQ(prefs.getInt("level"), 3);
}

// ---- across processes ------------------------------------------------------------------------

constexpr std::string_view kRestartMode = "prefs-restart-";

// Child: echoes what the parent saved, then writes its own values and ends as the mode says.
TEST(StoragePreferencesChild, Restart) {
    const std::string mode = childMode();
    if (!mode.starts_with(kRestartMode)) GTEST_SKIP() << "runs only as a child of a restart test";
    // What follows the prefix is "save", "flush" or "none", and it selects how the child ends.
    const std::string ending = mode.substr(kRestartMode.size());
    Preferences prefs;
    ASSERT_TRUE(prefs.open(childPath()));
    // The fallbacks differ from the parent's values, so a value the child could not read comes
    // back as a wrong echo.
    prefs.setInt("echo.int", prefs.getInt("parent.int", -1));
    prefs.setFloat("echo.float", prefs.getFloat("parent.float", -1.0f));
    prefs.setString("echo.string", prefs.getString("parent.string", "missing"));
    // The echoes are saved here whatever the ending. The values set after this point depend on the
    // ending alone.
    ASSERT_TRUE(prefs.save());

    prefs.setInt("child.level", 7);
    prefs.setFloat("child.volume", 0.1f);
    prefs.setString("child.name", "it's \"me\"");
    if (ending == "save") {
        ASSERT_TRUE(prefs.save());
    } else if (ending == "flush") {
        ASSERT_TRUE(prefs.flush());
    }
    // "quit without flush": the destructor must not save.
}

// The parent saves values, a child process echoes them and adds its own, and the parent then reads
// the file. The child's additions may be there only if it called save or flush.
TEST_F(StoragePreferencesTest, ValuesCrossProcessRestartsOnlyOnceSaved) {
    struct Case {
        const char* ending;
        bool survives;
    };
    for (const Case& c : {Case{"save", true}, Case{"flush", true}, Case{"none", false}}) {
        SCOPED_TRACE(c.ending);
        const fs::path path = dir / fmt::format("restart-{}.db", c.ending);
        {
            // The scope closes the parent's store before the child opens the same file.
            Preferences prefs;
            ASSERT_TRUE(prefs.open(path));
            prefs.setInt("parent.int", 123);
            prefs.setFloat("parent.float", 0.1f);
            prefs.setString("parent.string", "from parent");
            ASSERT_TRUE(prefs.save());
        }
        // The result is 0 only if no check in the child failed. A skipped child would also give 0,
        // so the echoed values below are what proves that it ran.
        ASSERT_EQ(runChild("StoragePreferencesChild.Restart",
                           {std::string(kChildModeVar) + "=" + std::string(kRestartMode) + c.ending,
                            std::string(kChildPathVar) + "=" + path.string()},
                           dir / fmt::format("child-{}.out", c.ending)),
                  0);
        Preferences prefs;
        ASSERT_TRUE(prefs.open(path));
        EXPECT_EQ(prefs.getInt("echo.int"), 123);
        EXPECT_EQ(prefs.getFloat("echo.float"), 0.1f);
        EXPECT_EQ(prefs.getString("echo.string"), "from parent");
        EXPECT_EQ(prefs.hasKey("child.level"), c.survives);
        // Without a saved value the getters fall back to 0, 0.0 and an empty string.
        EXPECT_EQ(prefs.getInt("child.level"), c.survives ? 7 : 0);
        EXPECT_EQ(prefs.getFloat("child.volume"), c.survives ? 0.1f : 0.0f);
        EXPECT_EQ(prefs.getString("child.name"), c.survives ? "it's \"me\"" : "");
    }
}

constexpr const char* kSaveLoopMode = "prefs-save-loop";
// The parent checks the same keys, k0 to k49, so both sides have to use this count.
constexpr int kLoopKeys = 50;

std::string loopKey(int i) { return fmt::format("k{}", i); }

// Child: saves complete generations until killed. Every other generation starts from
// deleteAll, so a torn save would show as missing keys as well as mixed values.
TEST(StoragePreferencesChild, SaveLoop) {
    if (childMode() != kSaveLoopMode) GTEST_SKIP() << "runs only as a child of the crash test";
    ChildReporter report;
    report.send(kAlive);
    Preferences prefs;
    if (!prefs.open(childPath())) {
        report.send(kChildFailed);
        return;
    }
    // Continues from the generation left by the previous child, or from 0 in an empty store, so
    // the numbers keep rising across kills.
    int generation = prefs.getInt(loopKey(0), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int round = 0; round < 100000 && std::chrono::steady_clock::now() < deadline; ++round) {
        ++generation;
        // In generation 4, for instance, the clear, the 50 keys and the label all belong to one
        // save. If they were written separately, a kill could leave the store empty or half
        // filled.
        if (generation % 2 == 0) prefs.deleteAll();
        for (int i = 0; i < kLoopKeys; ++i) prefs.setInt(loopKey(i), generation);
        prefs.setString("label", fmt::format("gen {}", generation));
        if (!prefs.save()) {
            report.send(kChildFailed);
            return;
        }
        // Sent after the save has returned, so a kill in between leaves the file one generation
        // ahead of the last report.
        report.send(static_cast<std::uint32_t>(generation));
    }
}

TEST_F(StoragePreferencesTest, KilledMidSaveLeavesOneWholeGeneration) {
    // Opens the store as the next run would and returns its generation, 0 for an empty store, or
    // nullopt once a failure has been recorded.
    auto observe = [&]() -> std::optional<std::uint32_t> {
        LogCapture log;
        Preferences prefs;
        if (!prefs.open(file)) {
            ADD_FAILURE() << "store did not open after a kill";
            return std::nullopt;
        }
        // An interrupted save is normal and must be recovered silently. A logged error or a file
        // set aside means it was taken for damage.
        if (!log.errors().empty() || anyNameContains(dir.path(), ".bad-")) {
            ADD_FAILURE() << "store was treated as damaged after a kill";
            return std::nullopt;
        }
        // The first key sets the standard: the others must be present or absent like it and hold
        // the same number. If k0 is 7 and k31 is 6, two generations were mixed.
        const bool saved = prefs.hasKey(loopKey(0));
        const int generation = prefs.getInt(loopKey(0), 0);
        for (int i = 1; i < kLoopKeys; ++i) {
            if (prefs.hasKey(loopKey(i)) != saved || prefs.getInt(loopKey(i), 0) != generation) {
                ADD_FAILURE() << "mixed store: " << loopKey(0) << "=" << generation << " but " << loopKey(i) << "="
                              << (prefs.hasKey(loopKey(i)) ? std::to_string(prefs.getInt(loopKey(i))) : "missing");
                return std::nullopt;
            }
        }
        // The label is written last in a generation, so it is compared too. An empty store has
        // none, which is correct before the first save.
        if (saved && prefs.getString("label") != fmt::format("gen {}", generation)) {
            ADD_FAILURE() << "label " << prefs.getString("label") << " with generation " << generation;
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(generation);
    };
    // The child gets its mode and the store's path as NAME=value settings, and works on the very
    // file that observe opens.
    CrashStats stats = runCrashLoop(
        "StoragePreferencesChild.SaveLoop",
        {std::string(kChildModeVar) + "=" + kSaveLoopMode, std::string(kChildPathVar) + "=" + file.string()},
        observe, 250, std::chrono::seconds(100), std::chrono::milliseconds(30));
    std::cout << "[ info     ] " << stats.kills << " kills in " << stats.seconds << " s, reached generation "
              << stats.lastGeneration << ", " << stats.inFlightCommits << " kills right after an unreported commit\n";
    // Both minimums guard against an empty success: enough kills must have happened, and enough
    // generations must have been saved for the kills to fall among saves.
    EXPECT_GE(stats.kills, 200);
    EXPECT_GE(stats.lastGeneration, 100u) << "the child hardly ever saved: kills did not hit saves";
}

}  // namespace
