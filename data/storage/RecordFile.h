#pragma once
// The record files of the user's progress in the data folder: XML, declaration version "1.0"
// and encoding "UTF-8", a UTF-8 byte-order mark, indented, rewritten whole through the data
// folder's atomic replace. An unreadable file is set aside (never overwritten) before defaults
// are written over its name.

#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace record {

enum class LoadResult {
    Loaded,      // `doc` holds the file
    Missing,     // no such file: a first run
    Unreadable,  // it did not parse; it has been set aside and "<path> load error : ..." logged
};

// The bytes of a record file (a byte-order mark allowed) into `doc`; false with `failure` set
// (pugixml's description and offset, or the reason it is refused) when they do not parse, hold
// no root element or nest deeper than kMaxXmlDepth.
bool parse(std::string_view bytes, pugi::xml_document& doc, std::string& failure,
           unsigned parseOptions = pugi::parse_default);
// Reads `fileName` from the data folder into `doc`. Nesting deeper than kMaxXmlDepth counts as
// unreadable.
LoadResult load(std::string_view fileName, pugi::xml_document& doc, unsigned parseOptions = pugi::parse_default);
// Writes `doc` (its root element and below) as a record file; false (logged) on failure.
bool save(std::string_view fileName, const pugi::xml_document& doc);

// The full path of a data-folder file, as log lines name it.
std::string fullPath(std::string_view fileName);
// A damaged file that could not be moved aside stays where it is: the table that read it must
// never write over it.
class WriteGuard {
public:
    void block(std::string_view fileName) { m_blocked = fileName; }
    // False (logged) for the blocked name.
    bool allows(std::string_view fileName) const;

private:
    std::string m_blocked;
};

// A record file's root element as the tables read it, or none: a missing file logs
// "file not exist : <path>"; an unreadable one is set aside and logged by load, and when it is
// still in place (it could not be moved) the guard blocks its name.
pugi::xml_node openRoot(std::string_view fileName, pugi::xml_document& doc, WriteGuard& guard);

// Text forms: integers in decimal, floats in general notation with at most 7 significant
// digits and a '.', flags "True"/"False".
std::string formatFloat(float value);
std::string formatInt(long long value);
std::string formatBool(bool value);
// Flags in any letter case; nullopt for anything else.
std::optional<bool> parseBool(std::string_view text);
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace record
