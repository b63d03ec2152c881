/*
 * Keeps options in four tables, one per type, and stores them as text lines of key, type word and
 * value with tabs between. The constructor settles the path and reads the file; the setters change
 * memory alone until saveSettings rewrites the whole file, on request or from the application-exit
 * event. m_readInPart ties reading to saving: after a read that failed or stopped early, the next
 * save first moves the old file aside. An empty filePath means the options live in memory only.
 */
#include "data/options/OptionFileManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/files/kxFileIO.h"
#include "data/storage/RecordFile.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "framework/events/EventAttributesLoader.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"

namespace {

constexpr std::string_view kReadFailure = "File Exception On Option File Manager. Read.";
constexpr std::string_view kWriteFailure = "File Exception On Option File Manager. Write.";

engine::DataFolder& folder() { return engine::Runtime::current().dataFolder(); }

// Lines end at LF, CR or CRLF; a final line break ends the last line rather than starting one.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // Skips the LF of a CRLF pair, which would otherwise yield an extra empty line. "a\r\n\nb"
        // gives "a", an empty line and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Empty fields are kept, so a line with n tabs gives n + 1 fields, and an empty line gives one
// empty field. The views point into the text the caller holds.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Logs the refusal itself, so the setters just return false.
bool keyRefused(std::string_view key) {
    if (key.find_first_of("\t\r\n") == std::string_view::npos) return false;
    Debug::LogError(fmt::format("OptionFileManager : refused key {:?}: a tab or line break would split its line", key));
    return true;
}

}  // namespace

OptionFileManager::OptionFileManager(std::string path, bool autoSaveWhenProgramExit)
    : m_self(std::make_shared<OptionFileManager*>(this)) {
    EventManager* bus = autoSaveWhenProgramExit ? EventManager::Instance() : nullptr;
    if (bus && EventAttributesLoader::getEventTypeNumberFromEnum(EVENT_SYSTEM::EVENT_APPLICATION_EXIT, m_exitEvent)) {
        // The handler holds a weak pointer, not this, so an exit event that arrives after the
        // object is destroyed finds the pointer expired and does nothing.
        std::weak_ptr<OptionFileManager*> self = m_self;
        m_exitHandler = bus->internal_RegisterEventProcessor(
            nullptr, m_exitEvent, EventManager::EVENT_AVERAGE_PRIORITY, [self](EventBase& e) {
                if (auto alive = self.lock()) (*alive)->saveSettings(e);
            });
        // Remembered for the destructor, which has to know which runtime the handler was
        // registered under.
        m_registeredIn = engine::Runtime::currentOrNull();
    }
    if (kxFileIO::inside(path, "OptionFileManager"))
        filePath = std::move(path);
    else
        Debug::LogWarning(fmt::format("OptionFileManager : {:?} is kept in memory only", path));
    // Must come last, since read works on filePath and returns at once when it is empty.
    read();
}

OptionFileManager::~OptionFileManager() {
    // The handler number belongs to the event manager of the runtime it was registered in. If that
    // runtime is gone or replaced, the number means nothing there, and nothing is unregistered.
    if (m_exitHandler == 0 || m_registeredIn == nullptr || engine::Runtime::currentOrNull() != m_registeredIn) return;
    if (EventManager* bus = EventManager::existing())
        bus->unregisterEventProcessor(m_exitEvent, EventManager::EVENT_AVERAGE_PRIORITY, m_exitHandler);
}

// Unlike put, this refuses a key that is already present, which is how read notices duplicates.
// New entries go to the end, so a table keeps the order of first insertion and is saved in that
// order.
template <class V>
bool OptionFileManager::add(Table<V>& table, std::string key, V value) {
    auto found = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == key; });
    if (found != table.end()) return false;
    table.emplace_back(std::move(key), std::move(value));
    return true;
}

template <class V>
void OptionFileManager::put(Table<V>& table, std::string_view key, V value) {
    auto found = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == key; });
    if (found != table.end())
        found->second = std::move(value);
    else
        table.emplace_back(std::string(key), std::move(value));
}

void OptionFileManager::read() {
    if (filePath.empty()) return;
    auto& data = folder();
    // A file that does not exist yet is created empty. There is no old content to protect, so
    // m_readInPart stays as it is.
    if (!data.exists(filePath)) {
        if (!data.writeFileAtomic(filePath, "")) {
            Debug::LogWarning(kReadFailure);
            Debug::LogWarning("the option file could not be created : " + record::fullPath(filePath));
        }
        return;
    }
    auto text = data.readFile(filePath);
    if (!text) {
        // The file exists but its content is unknown, so the next save must not simply replace it.
        m_readInPart = true;
        Debug::LogWarning(kReadFailure);
        Debug::LogWarning("the option file could not be read : " + record::fullPath(filePath));
        return;
    }
    for (std::string_view line : linesOf(*text)) {
        auto fields = fieldsOf(line);
        if (fields.size() < 3) {
            Debug::LogWarning(fmt::format("Unreadable Option Line : {}", line));
            continue;
        }
        std::string key(fields[0]);
        const std::string_view type = fields[1];
        const std::string_view value = fields[2];
        bool added;
        std::optional<int> i;
        std::optional<float> f;
        // i and f are assigned inside the conditions, so a typed value that does not parse falls
        // through to the string table: "k\tINT\tabc" is kept as the string "abc".
        if (type == "INT" && (i = record::parseInt(value))) {
            added = add(item_int, key, *i);
        } else if (type == "BOOL" && (value == "TRUE" || value == "FALSE")) {
            added = add(item_bool, key, value == "TRUE");
        } else if (type == "FLOAT" && (f = record::parseFloat(value))) {
            added = add(item_float, key, *f);
        } else {
            // A string takes the rest of the line and not just the third field, so tabs inside it
            // survive: "k\tSTRING\ta\tb" gives "a\tb".
            const std::size_t valueStart = static_cast<std::size_t>(value.data() - line.data());
            added = add(item_string, key, std::string(line.substr(valueStart)));
        }
        // The same key may stand in two different tables, but not twice in one. Reading stops
        // here: entries taken so far stay, the remaining lines are not read, and the flag makes
        // the next save keep the old file.
        if (!added) {
            m_readInPart = true;
            Debug::LogWarning(kReadFailure);
            Debug::LogWarning(fmt::format("the key {:?} stands twice in one table of {}", key, record::fullPath(filePath)));
            return;
        }
    }
}

// Touches the int table alone; a bool, float or string stored under the same key stays beside it.
bool OptionFileManager::setInt(std::string_view key, int item) {
    if (keyRefused(key)) return false;
    put(item_int, key, item);
    return true;
}

bool OptionFileManager::setBool(std::string_view key, bool item) {
    if (keyRefused(key)) return false;
    put(item_bool, key, item);
    return true;
}

bool OptionFileManager::setFloat(std::string_view key, float item) {
    if (keyRefused(key)) return false;
    put(item_float, key, item);
    return true;
}

bool OptionFileManager::setString(std::string_view key, std::string_view item) {
    if (keyRefused(key)) return false;
    // Tabs are allowed here, unlike in keys, because read takes a string's value up to the end of
    // its line.
    if (item.find_first_of("\r\n") != std::string_view::npos) {
        Debug::LogError(fmt::format("OptionFileManager : refused text for {:?}: a line break would split its line", key));
        return false;
    }
    put(item_string, key, std::string(item));
    return true;
}

namespace {
// The type is part of the lookup: getFloat does not find a key stored as INT and returns the
// fallback.
template <class V>
V lookup(const OptionFileManager::Table<V>& table, std::string_view key, V fallback) {
    auto found = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == key; });
    return found != table.end() ? found->second : fallback;
}
}  // namespace

int OptionFileManager::getInt(std::string_view key, int defaultValue) const { return lookup(item_int, key, defaultValue); }
bool OptionFileManager::getBool(std::string_view key, bool defaultValue) const {
    return lookup(item_bool, key, defaultValue);
}
float OptionFileManager::getFloat(std::string_view key, float defaultValue) const {
    return lookup(item_float, key, defaultValue);
}
std::string OptionFileManager::getString(std::string_view key, std::string_view defaultValue) const {
    return lookup(item_string, key, std::string(defaultValue));
}

bool OptionFileManager::saveSettings() {
    if (filePath.empty()) return false;
    auto& data = folder();
    if (m_readInPart && data.exists(filePath)) {
        // What the last read could not take in stays on disk, beside the new file.
        if (!data.setAside(filePath)) {
            // The flag stays set on this path, so the next save tries the move again.
            Debug::LogWarning(kWriteFailure);
            Debug::LogWarning("the partly read option file could not be moved aside; it is not written over : " +
                              record::fullPath(filePath));
            return false;
        }
    }
    m_readInPart = false;
    // The full text is built first and handed over in one atomic write.
    std::string text;
    for (const auto& [key, value] : item_int) text += fmt::format("{}\tINT\t{}\n", key, value);
    // These words must match the ones read compares with; another spelling would come back as a
    // string.
    for (const auto& [key, value] : item_bool) text += fmt::format("{}\tBOOL\t{}\n", key, value ? "TRUE" : "FALSE");
    for (const auto& [key, value] : item_float) text += fmt::format("{}\tFLOAT\t{}\n", key, value);
    for (const auto& [key, value] : item_string) text += fmt::format("{}\tSTRING\t{}\n", key, value);
    if (!data.writeFileAtomic(filePath, text)) {
        Debug::LogWarning(kWriteFailure);
        Debug::LogWarning("the option file could not be written : " + record::fullPath(filePath));
        return false;
    }
    return true;
}

// Entry point for the exit event; the result is dropped, and a failed write shows only in the log.
void OptionFileManager::saveSettings(EventBase&) { saveSettings(); }
