/*
 * Holds texts in a sorted map that is filled from an XML resource and can be edited and written
 * back. Loading passes each Data node through AddData, so a repeated key keeps its first text, and
 * a second load adds to the table without clearing it. Line breaks are stored in the XML as a
 * backslash and an n, and the load and the save convert them in opposite directions. The map's
 * order also decides the order of the saved nodes and the numbering of the generated enumeration.
 */
#include "framework/legacy/StringTable.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/TextUtil.h"
#include "engine/storage/DataFolder.h"
#include "framework/logging/Debug.h"
#include "framework/storage/DecimalText.h"
#include "framework/storage/XMLHandler.h"

namespace {

// Folds only ASCII letters and works on unsigned bytes, so the order depends on neither the locale
// nor the sign of char; bytes of multi-byte UTF-8 characters sort after all ASCII.
unsigned char lower(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// A language by number or by name; none for anything else.
std::optional<engine::SystemLanguage> languageNamed(std::string_view code) {
    const engine::EnumInfo& info = engine::enumInfoOf<engine::SystemLanguage>();
    // A number counts only when the enumeration declares it; otherwise the text is still compared
    // with the names, exactly and with regard to case.
    if (auto number = parseDecimal<int>(code); number && info.has(*number))
        return static_cast<engine::SystemLanguage>(*number);
    for (const auto& [value, name] : info.values())
        if (name == code) return static_cast<engine::SystemLanguage>(value);
    return std::nullopt;
}

}  // namespace

// Both directions are compared in lower case before the raw bytes decide. "Key" and "key" tie at
// first, then 0x4B < 0x6B puts "Key" in front, so the map keeps them as two separate keys.
bool StringKeyOrder::operator()(std::string_view a, std::string_view b) const {
    const bool lowerLess = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                        [](char x, char y) { return lower(x) < lower(y); });
    if (lowerLess) return true;
    const bool lowerGreater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                           [](char x, char y) { return lower(x) < lower(y); });
    if (lowerGreater) return false;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

StringTable::StringTable() { _LoadXMLData(); }

bool StringTable::_LoadXMLData() {
    const XmlNodeList nodes = XMLHandler::LoadXML(dir + fileName);
    if (nodes.empty()) {
        Debug::Log("StringTable _LoadXMLData Count 0 ");
        return false;
    }
    for (const XmlNodeTable& top : nodes) {
        const XmlNodeList* children = top.nodes();
        if (top.name() != "StringTable" || !children) continue;
        for (const XmlNodeTable& child : *children) {
            if (child.name() == "Language" && child.has("code")) {
                // Only the code is read back; an unknown one leaves languageType unchanged and the
                // rest of the file is still loaded.
                if (auto language = languageNamed(child.text("code"))) languageType = *language;
                else Debug::LogWarning(fmt::format("StringTable: unknown language code {0}", child.text("code")));
            } else if (child.name() == "Data") {
                std::string text = child.content();
                engine::replaceAll(text, "\\n", "\n");
                AddData(child.text("key"), text);
            }
        }
    }
    return true;
}

bool StringTable::AddData(const std::string& key, const std::string& value) {
    if (!stringDataTable.emplace(key, value).second) {
        Debug::Log(fmt::format("Attempt Duplicated Key!!  keyName ; {0}", key));
        return false;
    }
    return true;
}

bool StringTable::RemoveData(const std::string& key) {
    if (stringDataTable.erase(key) == 0) {
        Debug::Log(fmt::format("Invalid Key {0}", key));
        return false;
    }
    return true;
}

bool StringTable::ModifyData(const std::string& key, const std::string& value) {
    auto found = stringDataTable.find(key);
    if (found == stringDataTable.end()) {
        Debug::Log(fmt::format("Invalid Key {0}", key));
        return false;
    }
    found->second = value;
    return true;
}

std::string StringTable::GetString(STRING_KEYS key) const {
    // The lookup goes by the enumerator's name, not its number, so renumbering the enumeration
    // does not change which text a key finds.
    auto found = stringDataTable.find(engine::enumName(key));
    return found == stringDataTable.end() ? nullString : found->second;
}

bool StringTable::SaveData() const {
    // Both results are taken before they are combined, so a failed XML save does not keep the
    // enumeration from being written.
    const bool xml = _SaveXMLData();
    const bool source = _SaveEnumFiles();
    return xml && source;
}

bool StringTable::_SaveXMLData() const {
    XmlNodeList children;
    XmlNodeTable language("Language");
    language.set("name", engine::enumName(languageType));
    language.set("code", std::to_string(static_cast<int>(languageType)));
    children.push_back(std::move(language));
    for (const auto& [key, text] : stringDataTable) {
        XmlNodeTable data("Data");
        data.set("key", key);
        std::string stored = text;
        // Works on a copy, so the table in memory keeps its real line breaks.
        engine::replaceAll(stored, "\n", "\\n");
        data.set(std::string(XMLHandler::CONTENT), stored);
        children.push_back(std::move(data));
    }
    XmlNodeTable top("StringTable");
    top.set(std::string(XMLHandler::NODES), std::move(children));
    return XMLHandler::SaveXML(dir, fileName, XmlNodeList{std::move(top)});
}

bool StringTable::_SaveEnumFiles() const {
    // The numbering follows the table's order, so the source is written from it.
    std::string source = "enum class STRING_KEYS : int\n{\n";
    // Each key is written as an enumerator and so has to be a valid identifier. Numbers follow the
    // position: with A and C, C is 1; once B is added between them, C becomes 2.
    for (const auto& [key, text] : stringDataTable) source += fmt::format("\t{0},\n", key);
    source += "};";
    return engine::Runtime::current().dataFolder().writeFileAtomic(kEnumFile, source);
}
