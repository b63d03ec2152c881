/*
 * Keeps typed values in a map in memory and mirrors them to a single SQLite table. Opening checks
 * the database's integrity and table layout before loading rows, and a file that fails those
 * checks when opened for writing is renamed and replaced by an empty one. Reads and setters touch
 * only the map; setters also record the key as changed, and a save turns those keys into upserts
 * or deletes inside one transaction. The change records are dropped only after the commit
 * succeeds, so a failed save can be repeated.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/storage/StorageFiles.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// These numbers are stored in the type column, so changing one would make existing files read back
// wrongly.
enum ValueType : int { kInt = 1, kFloat = 2, kString = 3 };

// Must agree with kColumns in names, types, order and constraints. A table created here that
// differs from that list would be taken for damage at the next open.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, "
    "svalue TEXT)";

struct Column {
    std::string_view name;
    std::string_view type;
    int notNull;
    int pk;
};
constexpr std::array<Column, 5> kColumns = {{{"key", "TEXT", 1, 1},
                                             {"type", "INTEGER", 1, 0},
                                             {"ivalue", "INTEGER", 0, 0},
                                             {"fvalue", "REAL", 0, 0},
                                             {"svalue", "TEXT", 0, 0}}};

// Owns one prepared statement and remembers the result of the last prepare or step, so a loop can
// end on "not a row" and the caller can then tell a normal end (SQLITE_DONE) from an error.
// Copying is disabled because two owners would finalize the same statement twice.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    int step() { return rc_ = sqlite3_step(stmt_); }
    // Clearing the bindings matters as much as the reset: SQLite keeps old values across a reset,
    // so an int saved after a string would otherwise carry the earlier svalue into its own row.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // The view points into SQLite's own buffer and lasts only until the next step, reset or
    // finalize, so callers copy what they keep. The byte count is asked for after the text, and
    // keeps strings with embedded zero bytes whole. NULL reads as empty.
    std::string_view text(int column) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, SQLITE_CORRUPT. Only these codes lead to a file being set aside; other errors
// say nothing about its contents.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Same masking as isDamage: SQLITE_BUSY_SNAPSHOT, 517, reduces to 5, SQLITE_BUSY.
bool isBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite leaves the handle null only when it could not allocate one, hence the fixed text.
std::string dbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// A file name as the path of a "file:" URI.
std::string uriPath(const fs::path& file) {
    // Bytes outside the plain set are percent-encoded, since a '?' or '#' in a file name would end
    // the path part of the URI. "/my game#1.db" becomes "/my%20game%231.db". The loop variable is
    // unsigned because isalnum is undefined for negative values.
    std::string out;
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Folds ASCII letters only, independent of the locale. That is enough for declared column types
// and journal mode names, which SQLite may report in either case.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// SQLITE_STATIC means SQLite does not copy the bytes, so the key must stay alive and unchanged
// until the statement has been stepped and its bindings cleared. In save() the key is an element
// of dirty_, which is not modified during the loop.
void bindKey(sqlite3_stmt* stmt, int index, const std::string& key) {
    sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

Preferences::Preferences() = default;

Preferences::~Preferences() { closeDatabase(); }

// Tries at most three steps: open for writing, set a damaged file aside and start afresh, then
// fall back to reading only. ReadOnly access starts with the result Failed, which skips straight
// to the last step, so in that mode a damaged file is never renamed.
bool Preferences::open(const fs::path& file, Access access) {
    close();
    path_ = file;
    std::string reason;
    OpenResult result = access == Access::ReadWrite ? openDatabase(reason, Access::ReadWrite, &values_)
                                                    : OpenResult::Failed;
    if (result == OpenResult::Damaged) {
        // The handle has to be closed before the rename, or SQLite would go on working with the
        // moved file.
        closeDatabase();
        values_.clear();
        std::string moveReason;
        auto aside = storage_detail::moveAside(file, moveReason);
        if (!aside) {
            Log::error(fmt::format("preferences file damaged and could not be set aside : {} ({}; {})",
                                   file.string(), reason, moveReason));
            // An empty path with a null handle is the memory-only state; getters and setters keep
            // working from here.
            path_.clear();
            return false;
        }
        Log::error(fmt::format("preferences file damaged : {} ({}); set aside as {}", file.string(), reason,
                               aside->string()));
        // A journal left beside the bad file would be replayed into the fresh one.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            // The journals get the set-aside file's name plus the same suffix, so they still
            // belong to it and can be replayed if someone inspects that copy.
            fs::path from = file.string() + suffix;
            std::error_code ec;
            if (!fs::exists(from, ec)) continue;
            int err = 0;
            // If a journal cannot be moved, opening stops here rather than creating a new database
            // next to it.
            if (!storage_detail::renameNoReplace(from, aside->string() + suffix, err)) {
                Log::error(fmt::format("preferences open failed : {} (cannot move {} aside: {})", file.string(),
                                       from.string(), storage_detail::errorText(err)));
                path_.clear();
                return false;
            }
        }
        result = openDatabase(reason, Access::ReadWrite, &values_);
    }
    // A read-only or full disk: the values are still there to read. A busy file is not.
    if (result == OpenResult::Failed && !(access == Access::ReadWrite && isBusy(lastOpenRc_))) {
        // The failed attempt may have left a handle open and values half read; both are dropped
        // before the file is tried again.
        closeDatabase();
        values_.clear();
        std::string readReason;
        if (openDatabase(readReason, Access::ReadOnly, &values_) == OpenResult::Ok) {
            readOnly_ = true;
            if (access == Access::ReadWrite)
                Log::error(fmt::format("preferences file opened read-only : {} ({}); changes stay in memory until "
                                       "it can be written",
                                       file.string(), reason));
            // Lets the "no file open" message appear once more if this file is closed later.
            reportedNoFile_ = false;
            return true;
        }
        // For ReadWrite the reason of the first attempt is kept, as it explains why writing
        // failed; for ReadOnly there was no earlier attempt.
        if (access == Access::ReadOnly) reason = readReason;
    }
    if (result != OpenResult::Ok) {
        closeDatabase();
        values_.clear();
        Log::error(fmt::format("preferences open failed : {} ({})", file.string(), reason));
        path_.clear();
        return false;
    }
    // SQLite opens a write-protected file read-only without saying so; a save must reopen it.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // The handle stays usable for reading; the flag makes the next save with changes go
        // through reopenForWriting first.
        readOnly_ = true;
        Log::error(fmt::format("preferences file opened read-only : {} (write-protected); changes stay in memory "
                               "until it can be written",
                               file.string()));
    }
    reportedNoFile_ = false;
    return true;
}

// Opens path_, verifies it, prepares it for writing if asked and loads the rows. On failure db_
// may still hold a handle, which the caller must close, and in ReadWrite mode db_ must be null on
// entry because it is overwritten.
Preferences::OpenResult Preferences::openDatabase(std::string& reason, Access access, Values* into) {
    // Cleared first so that a busy code from an earlier call cannot stop open() from trying
    // read-only. Failures without an SQLite code, such as a folder that cannot be created, leave
    // it at SQLITE_OK.
    lastOpenRc_ = SQLITE_OK;
    auto failWith = [&](int rc) {
        lastOpenRc_ = rc;
        reason = dbError(db_);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };

    const bool readOnly = access == Access::ReadOnly;
    int rc = SQLITE_OK;
    if (readOnly) {
        // Without its shared-memory file (which a read-only folder cannot hold) a WAL file opens
        // only as immutable, which reads the main file alone: the last checkpoint.
        std::string uri = "file:" + uriPath(path_) + "?mode=ro";
        for (const char* extra : {"", "&immutable=1"}) {
            closeDatabase();
            rc = sqlite3_open_v2((uri + extra).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            // Opening alone does not read the file; this small query does, so a missing
            // shared-memory file or a bad header shows up here while the second variant can still
            // be tried.
            if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            // Immutable ignores locks: never for a file another program is writing.
            if (rc == SQLITE_OK || isDamage(rc) || isBusy(rc)) break;
        }
        if (rc != SQLITE_OK) return failWith(rc);
    } else {
        std::error_code ec;
        if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
        if (ec) {
            reason = ec.message();
            return OpenResult::Failed;
        }
        rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return failWith(rc);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Closing folds the journal into the file. Until the file has passed the checks below it
    // may be set aside, and must then keep exactly the bytes it had.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    {
        // A sound database gives the single row "ok", otherwise the rows describe problems and the
        // first is used. The enclosing block finalizes the statement, which has not run to its
        // end; a read still in progress would block the change to WAL further down.
        Statement check(db_, "PRAGMA integrity_check");
        if (!check.ok()) return failWith(check.rc());
        if (check.step() != SQLITE_ROW) return failWith(check.rc());
        if (check.text(0) != "ok") {
            // Cut to 200 bytes and joined into one line to keep the log entry readable.
            std::string detail(check.text(0).substr(0, 200));
            std::replace(detail.begin(), detail.end(), '\n', ' ');
            reason = "integrity check: " + detail;
            return OpenResult::Damaged;
        }
    }

    // A file with no tables is a new store and passes. One with only foreign tables is some other
    // database and is refused, while foreign tables beside prefs are tolerated. The underscore is
    // escaped in the query because LIKE treats it as a wildcard.
    bool hasPrefs = false;
    bool hasOthers = false;
    {
        Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                              "ESCAPE '\\'");
        if (!tables.ok()) return failWith(tables.rc());
        while (tables.step() == SQLITE_ROW) (tables.text(0) == "prefs" ? hasPrefs : hasOthers) = true;
        if (tables.rc() != SQLITE_DONE) return failWith(tables.rc());
    }
    if (!hasPrefs && hasOthers) {
        reason = "not a preferences file";
        return OpenResult::Damaged;
    }
    if (hasPrefs) {
        Statement info(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid");
        if (!info.ok()) return failWith(info.rc());
        std::size_t n = 0;
        bool match = true;
        // Compares columns in declaration order. A sixth column stops the loop with match false; a
        // table of four matching columns leaves match true but n at 4, which the count check after
        // the loop catches.
        while (info.step() == SQLITE_ROW) {
            if (n >= kColumns.size()) {
                match = false;
                break;
            }
            const Column& want = kColumns[n++];
            match = match && info.text(0) == want.name && equalsIgnoreCase(info.text(1), want.type) &&
                    sqlite3_column_int(info.get(), 2) == want.notNull && sqlite3_column_int(info.get(), 3) == want.pk;
        }
        // SQLITE_ROW is accepted because the early break leaves the statement on a row; anything
        // else but SQLITE_DONE is a read error.
        if (info.rc() != SQLITE_DONE && info.rc() != SQLITE_ROW) return failWith(info.rc());
        if (!match || n != kColumns.size()) {
            reason = "unexpected table layout";
            return OpenResult::Damaged;
        }
    }

    if (readOnly) {
        // A read-only handle cannot create the table, so an empty database simply yields no
        // values.
        if (!hasPrefs) return OpenResult::Ok;
    } else {
        // WAL: a kill mid-commit leaves the last committed state; FULL makes a commit survive
        // power loss too, which matters for the quit path.
        Statement mode(db_, "PRAGMA journal_mode=WAL");
        if (!mode.ok()) return failWith(mode.rc());
        if (mode.step() != SQLITE_ROW) return failWith(mode.rc());
        if (!equalsIgnoreCase(mode.text(0), "wal"))
            Log::warning(fmt::format("preferences file {} keeps journal mode {}", path_.string(), mode.text(0)));
        rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failWith(rc);
        if (!hasPrefs) {
            rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return failWith(rc);
        }
    }
    // Reached from reopenForWriting, whose values in memory are newer than the rows and must not
    // be overwritten. The file has passed the checks, so closing may fold the journal in again.
    if (!into) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenResult::Ok;
    }

    Values& values = *into;
    Statement rows(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs");
    if (!rows.ok()) return failWith(rows.rc());
    while (rows.step() == SQLITE_ROW) {
        sqlite3_stmt* s = rows.get();
        std::string key(rows.text(0));
        int type = sqlite3_column_int(s, 1);
        if (type == kInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            // SQLite integers have 64 bits. One outside int's range is not truncated but falls
            // through to the warning, and getInt then gives its default.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values[key] = static_cast<int>(v);
                continue;
            }
        } else if (type == kFloat) {
            // The bit pattern in ivalue is preferred because it is exact: 1.0f is stored as
            // 1065353216 and -0.0f as 2147483648, both within 32 unsigned bits. Rows without a
            // usable pattern fall back to fvalue.
            if (sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
                sqlite3_int64 bits = sqlite3_column_int64(s, 2);
                if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max()) {
                    values[key] = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                    continue;
                }
            }
            int t = sqlite3_column_type(s, 3);
            if (t == SQLITE_NULL) {  // SQLite stores NaN as NULL
                values[key] = std::numeric_limits<float>::quiet_NaN();
                continue;
            }
            if (t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
                values[key] = static_cast<float>(sqlite3_column_double(s, 3));
                continue;
            }
        } else if (type == kString && sqlite3_column_type(s, 4) != SQLITE_NULL) {
            values[key] = std::string(rows.text(4));
            continue;
        }
        // One bad row does not fail the load. It also stays in the table, since save() writes only
        // changed keys, until the key is set again or everything is deleted.
        Log::warning(fmt::format("preferences value ignored : {:?} in {} (unreadable type {})", key,
                                 path_.string(), type));
    }
    // The loop ends on errors too. A partial set is thrown away, so missing keys are not mistaken
    // for values that were never saved.
    if (rows.rc() != SQLITE_DONE) {
        values.clear();
        return failWith(rows.rc());
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

void Preferences::closeDatabase() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Also resets the pending changes, so edits meant for one file cannot be written to the next one
// opened.
void Preferences::close() {
    closeDatabase();
    readOnly_ = false;
    path_.clear();
    values_.clear();
    dirty_.clear();
    clearPending_ = false;
}

bool Preferences::isOpen() const { return db_ != nullptr; }

// The stored type must match exactly, with no conversion: after setFloat("x", 2.0f), getInt("x")
// gives the default.
int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// The lookup works on the view directly, so a key string is built for the map only when the key is
// new. The key is marked as changed even if the value is equal to the old one.
void Preferences::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    dirty_.emplace(key);
}

void Preferences::setInt(std::string_view key, int value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Removing the value but keeping the key in dirty_ is what tells save() to delete the row. A key
// that is not in memory leaves nothing to save.
void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

// Earlier changes can be forgotten because the pending clear removes every row. Keys set
// afterwards enter dirty_ again and are written after that clear.
void Preferences::deleteAll() {
    values_.clear();
    dirty_.clear();
    clearPending_ = true;
}

bool Preferences::save() {
    if (!db_) {
        // Once: a game without a writable disk would otherwise log this at every save.
        if (!reportedNoFile_) Log::error("preferences save failed : no file open (values kept in memory only)");
        reportedNoFile_ = true;
        return false;
    }
    // Comes before the read-only check, so a save without changes succeeds on a read-only file and
    // does not try to reopen it.
    if (dirty_.empty() && !clearPending_) return true;
    if (readOnly_ && !reopenForWriting()) return false;

    // The message is read before the rollback, which would replace it. Autocommit is on when no
    // transaction is open, as after a failed BEGIN or when SQLite has already rolled back, and
    // then there is nothing to undo.
    auto fail = [&](const char* step) {
        Log::error(fmt::format("preferences save failed : {} ({}: {})", path_.string(), step, dbError(db_)));
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };

    // IMMEDIATE takes the write lock up front, so waiting on another writer happens here,
    // inside the busy timeout, rather than failing halfway through.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    // Must run before the upserts: after deleteAll() and setInt("a", 1), the table is emptied and
    // then receives "a". The other order would lose it.
    if (clearPending_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("delete all");

    Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.ok() || !remove.ok()) return fail("prepare");

    // Whether a changed key still has a value decides the statement: present means upsert, absent
    // means delete. Parameters left unbound are written as NULL, so each row fills only the
    // columns of its type.
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        Statement& stmt = it == values_.end() ? remove : upsert;
        sqlite3_stmt* s = stmt.get();
        bindKey(s, 1, key);
        if (it != values_.end()) {
            const Value& v = it->second;
            if (const int* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int64(s, 3, *i);
            } else if (const float* f = std::get_if<float>(&v)) {
                // fvalue is the readable copy. SQLite writes integral REALs as integers, which
                // loses -0.0 (and NaN becomes NULL), so the exact bits go into ivalue.
                sqlite3_bind_int(s, 2, kFloat);
                sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
                sqlite3_bind_double(s, 4, static_cast<double>(*f));
            } else {
                const std::string& str = std::get<std::string>(v);
                sqlite3_bind_int(s, 2, kString);
                sqlite3_bind_text(s, 5, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        // The result is kept before the reset, which readies the statement for the next key and
        // releases the pointers bound as SQLITE_STATIC.
        int rc = stmt.step();
        stmt.reset();
        if (rc != SQLITE_DONE) return fail("write");
    }

    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
    // Only now are the changes on disk; clearing these any earlier would lose them if the commit
    // failed.
    dirty_.clear();
    clearPending_ = false;
    return true;
}

// Opens a second handle and swaps it in only if it can really write. The read-only one is set
// aside meanwhile and put back on failure, so the store remains open and the pending changes wait
// for the next save.
bool Preferences::reopenForWriting() {
    sqlite3* readOnlyDb = db_;
    db_ = nullptr;
    std::string reason;
    // No target map is passed, which keeps the values in memory, including unsaved ones, as they
    // are.
    bool writable = openDatabase(reason, Access::ReadWrite, nullptr) == OpenResult::Ok;
    if (writable && sqlite3_db_readonly(db_, "main") == 1) {
        writable = false;
        reason = "write-protected";
    }
    if (!writable) {
        closeDatabase();
        db_ = readOnlyDb;
        Log::error(fmt::format("preferences save failed : {} (cannot open it for writing: {}; changes kept in memory)",
                               path_.string(), reason));
        return false;
    }
    sqlite3_close_v2(readOnlyDb);
    readOnly_ = false;
    Log::info(fmt::format("preferences file {} is writable again", path_.string()));
    return true;
}

bool Preferences::flush() { return save(); }

fs::path Preferences::path() const { return path_; }

}  // namespace engine
