#pragma once
// Player preferences: small typed values by key, kept in one SQLite file.
// Reads and writes act on memory; save() puts every change since the last save on disk in one
// transaction, so a crash leaves the old or the new set, never a mix. The runtime calls flush()
// at quit, which is why a value set without an explicit save still survives a normal quit.
// Without an open file the store still works, in memory only: a broken disk must not stop the
// game. Nothing here throws; failures are logged and reported by the return value.
// Use from one thread.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class Preferences {
public:
    Preferences();
    ~Preferences();  // closes without saving: the runtime flushes at quit
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    enum class Access { ReadWrite, ReadOnly };

    // How long a read or save waits for the file while another process (a second game
    // instance, a backup tool) holds it briefly.
    static constexpr int kBusyTimeoutMs = 1000;

    // Loads every value from `file`, replacing what is in memory (unsaved changes included).
    // A damaged file is renamed to "<name>.bad-YYYYMMDD-HHMMSS" and a fresh store is started.
    // When the file cannot be opened for writing (a read-only or full disk) it is opened
    // read-only, as ReadOnly does from the start: the values are read, and each save first tries
    // to open it for writing again, keeping the changes in memory until that works.
    // False when no store could be opened; the object then keeps working in memory.
    bool open(const std::filesystem::path& file, Access access = Access::ReadWrite);
    void close();  // drops the values in memory and any unsaved change
    bool isOpen() const;
    bool isReadOnly() const { return db_ && readOnly_; }

    // A missing key or a value of another type gives the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // One transaction; true on success, also when nothing changed. False without an open file.
    // After a failure the changes stay pending for the next save.
    bool save();
    bool flush();  // save() under the name the quit path uses

    std::filesystem::path path() const;  // the open file; empty when none is open

private:
    using Value = std::variant<int, float, std::string>;

    enum class OpenResult { Ok, Damaged, Failed };
    using Values = std::map<std::string, Value, std::less<>>;
    // Opens path_ into db_ and reads its values into `into` (none when null).
    OpenResult openDatabase(std::string& reason, Access access, Values* into);
    bool reopenForWriting();
    void set(std::string_view key, Value value);
    void closeDatabase();

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    Values values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last save
    bool clearPending_ = false;                // deleteAll() since the last save
    bool reportedNoFile_ = false;
    bool readOnly_ = false;
    int lastOpenRc_ = 0;  // the SQLite code of openDatabase's last failure
};

}  // namespace engine
