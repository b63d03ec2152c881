/*
 * Reads XML resources into the UI string table and the language list. Both constructors go through
 * loadResourceXml, which fetches the text, skips a byte-order mark and parses the rest as UTF-8. A
 * failed load is logged and leaves the table empty, so lookups then give their missing-key text.
 */
#include "data/strings/Tbl_String.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <optional>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/storage/ResourceStore.h"
#include "framework/logging/Debug.h"

std::optional<std::string> readResourceXmlText(const std::string& path, std::size_t& bom) {
    auto text = engine::Runtime::current().resources().readText(path);
    if (!text) {
        Debug::LogWarning("resource file not exist : " + path);
        return std::nullopt;
    }
    // substr shortens to what is there, so a text under three bytes is compared without reading
    // past its end.
    bom = std::string_view(*text).substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    return text;
}

namespace {

bool parsed(const std::string& path, const pugi::xml_parse_result& result) {
    if (!result) {
        Debug::LogError(path + " load error : " + result.description());
        return false;
    }
    return true;
}

}  // namespace

// No DTDs, no entities beyond XML's own: the resource is data, nothing more.
bool loadResourceXml(const std::string& path, pugi::xml_document& doc) {
    std::size_t bom = 0;
    auto text = readResourceXmlText(path, bom);
    // A missing text short-circuits before the parse. The document keeps its own copy of the
    // buffer, so it stays valid after the text is destroyed.
    return text && parsed(path, doc.load_buffer(text->data() + bom, text->size() - bom, pugi::parse_default,
                                                 pugi::encoding_utf8));
}

Tbl_String::Tbl_String(const std::string& path) {
    pugi::xml_document doc;
    if (!loadResourceXml(path, doc)) return;
    for (pugi::xml_node child : doc.document_element().children()) {
        if (child.type() != pugi::node_element) continue;
        // A missing attribute reads as an empty string, so a second element without a key is
        // reported as a duplicate of the first.
        std::string key = child.attribute("key").value();
        std::string value = child.attribute("value").value();
        // The first entry for a key wins; later ones are logged and dropped.
        if (dicString.count(key)) {
            Debug::LogError("[string duplicate] key : " + key + " value : " + value);
            continue;
        }
        dicString.emplace(std::move(key), std::move(value));
    }
}

std::string Tbl_String::GetString(const std::string& key) const {
    auto it = dicString.find(key);
    if (it == dicString.end()) return key + " not regist string!";
    std::string out;
    const std::string& v = it->second;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The bound check keeps a lone backslash at the end as it is. The four characters a,
        // backslash, n, b become three: a, line break, b.
        if (v[i] == '\\' && i + 1 < v.size() && v[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += v[i];
        }
    }
    return out;
}

Tbl_Language::Tbl_Language(const std::string& path) {
    pugi::xml_document doc;
    if (!loadResourceXml(path, doc)) return;
    for (pugi::xml_node child : doc.document_element().children()) {
        if (child.type() != pugi::node_element) continue;
        // Entries keep the document's order, and repeated codes are not filtered.
        m_listLanguageData.push_back(CustomLanguageData{child.attribute("name").value(), child.attribute("code").value()});
    }
}
