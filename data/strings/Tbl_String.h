#pragma once
// A UI string table ("Table/String_<code>") and the list of content languages ("Table/Language").

#include <map>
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
// The same parsed in place in `text`, which must outlive `doc`, with pugixml's parse options
// (pugi::parse_default above): a large table is not copied once more.
bool loadResourceXmlInPlace(const std::string& path, pugi::xml_document& doc, std::string& text, unsigned int options);
