#pragma once
// A UI string table ("Table/String_<code>") and the list of content languages ("Table/Language").

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Tbl_String {
public:
    explicit Tbl_String(const std::string& path);
    // The stored value with every backslash-n pair turned into a line break; a missing key
    // gives the key followed by " not regist string!".
    std::string GetString(const std::string& key) const;
    bool IsKey(const std::string& key) const { return dicString.count(key) != 0; }

    std::map<std::string, std::string> dicString;
};

struct CustomLanguageData {
    std::string strName;
    std::string strTwoLetterCode;
};

class Tbl_Language {
public:
    explicit Tbl_Language(const std::string& path);
    const std::vector<CustomLanguageData>& listLanguageData() const { return m_listLanguageData; }

    std::vector<CustomLanguageData> m_listLanguageData;
};

// Parses an XML text asset of the resource store; null (logged with the path) when it is missing
// or does not parse. Shared by the tables that read resource XML.
namespace pugi {
class xml_document;
}
bool loadResourceXml(const std::string& path, pugi::xml_document& doc);
// The resource's text, with `bom` set to where the XML starts after any byte-order mark; null
// (logged with the path) when it is missing.
std::optional<std::string> readResourceXmlText(const std::string& path, std::size_t& bom);
