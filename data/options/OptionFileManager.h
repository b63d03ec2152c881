#pragma once
// A typed settings file in the data folder: one "key<TAB>TYPE<TAB>value" line per entry, the
// types INT, BOOL, FLOAT and STRING in four separate tables, each written in the order its keys
// were first added. Optionally writes itself when the application exits; that handler goes
// with the manager. A file whose reading ended early is set aside before the first save writes
// over it. Keys holding a tab or a line break, and texts holding a line break, are refused
// (logged): they would read back as other entries.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class EventBase;
namespace engine {
class Runtime;
}

class OptionFileManager {
public:
    // `filePath` is a name in the data folder; a name that leaves it is refused (logged) and the
    // manager then works in memory only.
    OptionFileManager(std::string filePath, bool autoSaveWhenProgramExit);
    ~OptionFileManager();
    OptionFileManager(const OptionFileManager&) = delete;
    OptionFileManager& operator=(const OptionFileManager&) = delete;

    bool setInt(std::string_view key, int item);
    bool setBool(std::string_view key, bool item);
    bool setFloat(std::string_view key, float item);
    bool setString(std::string_view key, std::string_view item);

    int getInt(std::string_view key, int defaultValue) const;
    bool getBool(std::string_view key, bool defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;

    // False (logged) when the file could not be written.
    bool saveSettings();
    void saveSettings(EventBase& eventBase);

    const std::string& path() const { return filePath; }
    // True when the last read stopped before the end of the file.
    bool readInPart() const { return m_readInPart; }

    template <class V>
    using Table = std::vector<std::pair<std::string, V>>;

private:
    void read();
    template <class V>
    static bool add(Table<V>& table, std::string key, V value);
    template <class V>
    static void put(Table<V>& table, std::string_view key, V value);

    Table<int> item_int;
    Table<bool> item_bool;
    Table<float> item_float;
    Table<std::string> item_string;
    std::string filePath;

    bool m_readInPart = false;
    // The exit handler's registration, undone by the destructor in the run that made it.
    engine::Runtime* m_registeredIn = nullptr;
    std::uint32_t m_exitEvent = 0;
    std::uint64_t m_exitHandler = 0;
    std::shared_ptr<OptionFileManager*> m_self;
};
