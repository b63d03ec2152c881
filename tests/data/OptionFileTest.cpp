// The option file (reading each kind of line, the write order, a file read in part set aside
// before the first save, refused keys and texts, the exit handler) and the typed preferences.

#include <gtest/gtest.h>

#include "data/options/OptionFileManager.h"
#include "data/options/PrefsManager.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "framework/events/EventAttributesLoader.h"
#include "framework/events/EventManager.h"
#include "tests/engine/StorageTestSupport.h"

using namespace storage_test;

namespace {

// Runs the option store and the typed preferences against real files in the data folder of a test
// harness. An OptionFileManager reads its file while it is constructed, so a test lays down raw
// text first, then asks the typed getters, saves, and compares the bytes. Its second argument
// decides whether it also saves on the application exit event. The preference tests at the end do
// without this fixture: they create their own harness where one is needed and call PrefsManager
// statically.
struct OptionFile : ::testing::Test {
    engine::testing::Harness h;
    fs::path file() const { return h.dataDir() / "options.txt"; }
    void write(std::string_view text) { writeRaw(file(), text); }
    // Finds the files set aside by their prefix alone, so the tests do not depend on what follows
    // "bad-" in the name.
    std::vector<std::string> asideNames() const {
        std::vector<std::string> out;
        for (const auto& name : rawNames(h.dataDir()))
            if (name.starts_with("options.txt.bad-")) out.push_back(name);
        return out;
    }
};

}  // namespace

TEST_F(OptionFile, EachLineLandsInTheTableItsTypeAndValueName) {
    // A line is a name, a type and a value with tabs between them. A value that does not fit its
    // type, such as "many" for FLOAT, "1x" for INT or a lower-case "true" for BOOL, is kept as a
    // string, and so is one of an unknown type. The last lines mix the three line endings, and the
    // final one has none.
    write("n\tINT\t12\n"
          "f\tFLOAT\t1.5\n"
          "fw\tFLOAT\tmany\n"
          "b\tBOOL\tTRUE\n"
          "bl\tBOOL\ttrue\n"
          "s\tSTRING\ta\tb\tc\n"
          "odd\tCOLOR\tred\n"
          "ni\tINT\t1x\n"
          "short\tINT\n"
          "\n"
          "crlf\tINT\t3\r\n"
          "cr\tINT\t4\r"
          "last\tSTRING\tend");
    OptionFileManager options("options.txt", false);
    // Lines without all three fields are logged and passed over, and reading goes on; they do not
    // make this a file read in part.
    EXPECT_FALSE(options.readInPart());
    EXPECT_EQ(options.getInt("n", -1), 12);
    EXPECT_EQ(options.getFloat("f", -1), 1.5f);
    // Each getter looks only in its own table. The key exists as a string, so the float getter
    // still answers with the default.
    EXPECT_EQ(options.getFloat("fw", -1), -1.0f);
    EXPECT_EQ(options.getString("fw", ""), "many");
    EXPECT_TRUE(options.getBool("b", false));
    EXPECT_FALSE(options.getBool("bl", false));
    EXPECT_EQ(options.getString("bl", ""), "true");
    // Only the first two tabs separate fields, so later ones belong to the value.
    EXPECT_EQ(options.getString("s", ""), "a\tb\tc");
    EXPECT_EQ(options.getString("odd", ""), "red");
    EXPECT_EQ(options.getString("ni", ""), "1x");
    EXPECT_EQ(options.getInt("short", -1), -1);
    EXPECT_EQ(options.getInt("crlf", -1), 3);
    EXPECT_EQ(options.getInt("cr", -1), 4);
    EXPECT_EQ(options.getString("last", ""), "end");
    EXPECT_TRUE(h.logged("Unreadable Option Line : short\tINT"));
    EXPECT_TRUE(h.logged("Unreadable Option Line : "));
}

TEST_F(OptionFile, WritesTheTablesInOrderAndReadsThemBackAlike) {
    {
        OptionFileManager options("options.txt", false);
        options.setString("s", "x\ty\tz");
        options.setFloat("f", 0.1f);
        options.setBool("b", false);
        options.setInt("z", 1);
        options.setInt("a", -2);
        options.setInt("z", 3);  // replaced in place
        options.setFloat("big", 1e20f);
        ASSERT_TRUE(options.saveSettings());
    }
    const std::string text = readRaw(file());
    // The tables are written as INT, BOOL, FLOAT, STRING, whatever order the setters were called
    // in. Within a table the keys keep the order of their first setting: z stays ahead of a even
    // after its value was replaced.
    EXPECT_EQ(text, "z\tINT\t3\na\tINT\t-2\nb\tBOOL\tFALSE\nf\tFLOAT\t0.1\nbig\tFLOAT\t1e+20\ns\tSTRING\tx\ty\tz\n");
    OptionFileManager again("options.txt", false);
    // The comparison is exact on purpose: the short text 0.1 must read back as the very same
    // float.
    EXPECT_EQ(again.getFloat("f", 0), 0.1f);
    EXPECT_EQ(again.getFloat("big", 0), 1e20f);
    EXPECT_EQ(again.getString("s", ""), "x\ty\tz");
    ASSERT_TRUE(again.saveSettings());
    // Saving what was just read must reproduce the file byte for byte, or the file would change
    // with each run.
    EXPECT_EQ(readRaw(file()), text);
}

TEST_F(OptionFile, MissingFileIsCreatedEmpty) {
    OptionFileManager options("sub/options.txt", false);
    // The constructor creates the missing folder along with the file; no save has been called yet.
    EXPECT_TRUE(fs::exists(h.dataDir() / "sub/options.txt"));
    EXPECT_EQ(readRaw(h.dataDir() / "sub/options.txt"), "");
    EXPECT_EQ(options.getInt("any", 5), 5);
}

TEST_F(OptionFile, DuplicateKeyEndsTheReadAndTheFirstSaveKeepsTheOldFileAside) {
    const std::string old = "a\tINT\t1\na\tINT\t2\nb\tINT\t3\n";
    write(old);
    OptionFileManager options("options.txt", false);
    EXPECT_TRUE(options.readInPart());
    // The first value of a repeated key wins, and nothing from the second one onwards is taken in.
    EXPECT_EQ(options.getInt("a", 0), 1);
    EXPECT_EQ(options.getInt("b", 0), 0) << "the read stopped at the second a";
    EXPECT_TRUE(h.logged("File Exception On Option File Manager. Read."));
    ASSERT_TRUE(options.saveSettings());
    const auto aside = asideNames();
    ASSERT_EQ(aside.size(), 1u);
    // The save writes only what was read, here the single line for a. The copy set aside holds the
    // complete old text and is the one place where b = 3 survives.
    EXPECT_EQ(readRaw(h.dataDir() / aside[0]), old);
    EXPECT_EQ(readRaw(file()), "a\tINT\t1\n");
    // By now the file on disk is the manager's own output, so there is nothing more to preserve.
    ASSERT_TRUE(options.saveSettings());
    EXPECT_EQ(asideNames().size(), 1u) << "only the first save sets aside";
}

TEST_F(OptionFile, UnreadableFileIsKeptAsideNotOverwritten) {
    fs::create_directories(file());  // a folder where the file should be
    OptionFileManager options("options.txt", false);
    EXPECT_TRUE(options.readInPart());
    EXPECT_TRUE(h.logged("File Exception On Option File Manager. Read."));
    options.setInt("a", 1);
    // The save has to move the folder out of the way before a file can be written under that name,
    // and it counts as set aside just like a damaged file.
    ASSERT_TRUE(options.saveSettings());
    EXPECT_EQ(asideNames().size(), 1u);
    EXPECT_EQ(readRaw(file()), "a\tINT\t1\n");
}

TEST_F(OptionFile, KeysAndTextsThatWouldSplitTheirLineAreRefused) {
    OptionFileManager options("options.txt", false);
    // A tab in a key would shift the type and value fields, and a line break would start a new
    // line, so all four setters must refuse each of these keys.
    for (const char* key : {"a\tb", "a\nb", "a\rb"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(options.setInt(key, 1));
        EXPECT_FALSE(options.setBool(key, true));
        EXPECT_FALSE(options.setFloat(key, 1));
        EXPECT_FALSE(options.setString(key, "v"));
    }
    EXPECT_FALSE(options.setString("k", "line\nbreak"));
    EXPECT_FALSE(options.setString("k", "line\rbreak"));
    // Tabs are allowed in a text because the value is the last field and runs to the end of its
    // line.
    EXPECT_TRUE(options.setString("k", "tabs\tare\tfine"));
    ASSERT_TRUE(options.saveSettings());
    // The file holds the one accepted entry, which shows that the refused calls left nothing in
    // memory either.
    EXPECT_EQ(readRaw(file()), "k\tSTRING\ttabs\tare\tfine\n");
}

TEST_F(OptionFile, PathsOutsideTheDataFolderAreRefused) {
    // This folder is separate from the harness's data folder. The first manager is given an
    // absolute path into it, the second a relative path that climbs out of the data folder.
    TempDir outside;
    const std::string target = (outside / "options.txt").string();
    OptionFileManager options(target, false);
    options.setInt("a", 1);
    // The refusal shows when saving: the call returns false and no file appears at the target.
    EXPECT_FALSE(options.saveSettings());
    EXPECT_FALSE(fs::exists(target));
    OptionFileManager up("../options.txt", false);
    EXPECT_FALSE(up.saveSettings());
}

TEST_F(OptionFile, ExitSavesOnlyTheManagersStillAlive) {
    EventManager::Instance();
    std::uint32_t exitEvent = 0;
    ASSERT_TRUE(EventAttributesLoader::getEventTypeNumberFromEnum(EVENT_SYSTEM::EVENT_APPLICATION_EXIT, exitEvent));
    // Uses find so that counting does not itself add a queue for the event; no queue counts as
    // zero handlers. Only the average priority is looked at, where the option managers register.
    const auto exitHandlers = [&] {
        auto& queues = EventManager::dicEventQueue();
        auto it = queues.find(exitEvent);
        return it == queues.end() ? std::size_t{0} : it->second->processors[EventManager::EVENT_AVERAGE_PRIORITY].size();
    };
    // Handlers may be registered for this event already, so the checks below compare against this
    // number and not against zero.
    const std::size_t before = exitHandlers();
    auto kept = std::make_unique<OptionFileManager>("kept.txt", true);
    auto dropped = std::make_unique<OptionFileManager>("dropped.txt", true);
    kept->setInt("a", 1);
    dropped->setInt("a", 2);
    EXPECT_EQ(exitHandlers(), before + 2);
    dropped.reset();
    EXPECT_EQ(exitHandlers(), before + 1) << "the destroyed manager's handler is gone";
    // The constructor had created this file. It is removed before the event so that its return
    // would reveal a save by the destroyed manager.
    fs::remove(h.dataDir() / "dropped.txt");
    // Neither manager is saved by hand, so the text in kept.txt can only come from the exit
    // handler.
    EventManager::Instance()->performEvent(std::make_shared<Event_CommonEvent>(EVENT_SYSTEM::EVENT_APPLICATION_EXIT));
    EXPECT_EQ(readRaw(h.dataDir() / "kept.txt"), "a\tINT\t1\n");
    EXPECT_FALSE(fs::exists(h.dataDir() / "dropped.txt"));
}

// ---- typed preferences ------------------------------------------------------------------------

TEST(TypedPrefs, KeysAreTheEnumNamesWithTheSuffix) {
    using K = PrefsManager::PrefsKey;
    EXPECT_EQ(PrefsManager::GetKey(K::LOCAL_LOGIN_ID), "LOCAL_LOGIN_ID");
    EXPECT_EQ(PrefsManager::GetKey(K::SOUND_MUSIC, "_2"), "SOUND_MUSIC_2");
    EXPECT_EQ(PrefsManager::GetKey(K::SETTING_ALARM_LED), "SETTING_ALARM_LED");
    // Pins the numeric value of the enumerator, so adding or moving one ahead of it makes this
    // fail.
    EXPECT_EQ(static_cast<int>(K::SETTING_ALARM_LED), 15);
    // A value with no enumerator falls back to its number as text, and the suffix is appended as
    // usual: 40 and "x" give "40x".
    EXPECT_EQ(PrefsManager::GetKey(static_cast<K>(40), "x"), "40x");
}

TEST(TypedPrefs, SaveAndLoadEachTypeWithItsAbsentAnswer) {
    engine::testing::Harness h;
    using K = PrefsManager::PrefsKey;
    using T = PrefsManager::PrefsSaveType;
    // Absent keys: BOOL gives the default, INT and FLOAT zero whatever the default, STRING empty.
    EXPECT_EQ(PrefsManager::Load(K::SEE_PROVISION, T::BOOL, "", true), PrefsValue(true));
    EXPECT_EQ(PrefsManager::Load(K::SEE_PROVISION, T::INT, "", 9), PrefsValue(0));
    EXPECT_EQ(PrefsManager::Load(K::SEE_PROVISION, T::FLOAT, "", 9.0f), PrefsValue(0.0f));
    EXPECT_EQ(PrefsManager::Load(K::SEE_PROVISION, T::STRING, "", std::string("d")), PrefsValue(std::string()));
    // A type outside the four known ones gives the empty PrefsValue.
    EXPECT_EQ(PrefsManager::Load(K::SEE_PROVISION, static_cast<T>(7)), PrefsValue());

    struct Case {
        K key;
        T type;
        PrefsValue value;
    };
    const std::vector<Case> cases = {
        {K::SOUND_MUSIC, T::BOOL, true},
        {K::SOUND_EFFECT, T::BOOL, false},
        {K::LAST_LOGIN_PLATFORM, T::INT, -3},
        {K::LAST_SERVICE_PLATFORM, T::FLOAT, 0.25f},
        {K::LOCAL_LOGIN_ID, T::STRING, std::string("player 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PrefsManager::GetKey(c.key));
        EXPECT_TRUE(PrefsManager::Save(c.key, c.type, c.value, "_x"));
        EXPECT_TRUE(PrefsManager::Has(c.key, "_x"));
        // The suffix is part of the stored key, so saving under "_x" leaves the plain key absent.
        EXPECT_FALSE(PrefsManager::Has(c.key));
        EXPECT_EQ(PrefsManager::Load(c.key, c.type, "_x"), c.value);
    }
    // A BOOL is stored as the integer 1 or 0. The untyped loaders take the complete key as text,
    // suffix included.
    EXPECT_EQ(PrefsManager::Load_int("SOUND_MUSIC_x"), 1);
    EXPECT_EQ(PrefsManager::Load_int("SOUND_EFFECT_x"), 0);
    EXPECT_EQ(PrefsManager::Load_float("LAST_SERVICE_PLATFORM_x"), 0.25f);
    EXPECT_EQ(PrefsManager::Load_string("LOCAL_LOGIN_ID_x"), "player 1");
    // A stored 2 is not a true flag.
    h.runtime().prefs().setInt("SEE_PROVISION", 2);
    // The key exists, so the default of true plays no part; the stored number alone decides.
    EXPECT_EQ(PrefsManager::Load(K::SEE_PROVISION, T::BOOL, "", true), PrefsValue(false));
    // A value of another kind is refused and stores nothing.
    EXPECT_FALSE(PrefsManager::Save(K::GOOGLE_LOGIN_ID, T::INT, std::string("7")));
    EXPECT_FALSE(PrefsManager::Has(K::GOOGLE_LOGIN_ID));
}

TEST(TypedPrefs, SaveReachesTheDiskAndDeleteDoesNot) {
    engine::testing::Harness h;
    using K = PrefsManager::PrefsKey;
    using T = PrefsManager::PrefsSaveType;
    // Opens a second, read-only store on the same path. It sees only what has been written to the
    // file, not changes still held in the runtime's own preferences.
    const auto onDisk = [&](const std::string& key) {
        engine::Preferences other;
        other.open(h.runtime().prefs().path(), engine::Preferences::Access::ReadOnly);
        return other.hasKey(key);
    };
    ASSERT_TRUE(PrefsManager::Save(K::LAST_LOGIN_STORE, T::INT, 5));
    // No separate flush comes in between, so Save itself must have written the file.
    EXPECT_TRUE(onDisk("LAST_LOGIN_STORE"));
    PrefsManager::Delete(K::LAST_LOGIN_STORE);
    EXPECT_FALSE(PrefsManager::Has(K::LAST_LOGIN_STORE));
    EXPECT_TRUE(onDisk("LAST_LOGIN_STORE")) << "Delete saves nothing";
    PrefsManager::Delete(K::LAST_LOGIN_STORE);  // absent: nothing happens
}
