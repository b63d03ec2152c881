#pragma once
// The node list of the small XML reader: a document is a list of node tables in document
// order; a node table maps text keys to a text or to a child node list. The reader's own keys
// are "_node_name", "_content" and "_nodes" (XMLHandler::NODE_NAME, CONTENT, NODES).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class XmlNodeTable;
using XmlNodeList = std::vector<XmlNodeTable>;

// A text, or a node list.
class XmlValue {
public:
    XmlValue() = default;
    XmlValue(std::string text) : m_text(std::move(text)) {}  // NOLINT: implicit on purpose
    XmlValue(const char* text) : m_text(text) {}              // NOLINT: implicit on purpose
    XmlValue(XmlNodeList nodes);                              // NOLINT: implicit on purpose
    // Out of line: a node list is complete only where the node table is.
    XmlValue(const XmlValue& other);
    XmlValue(XmlValue&& other) noexcept;
    XmlValue& operator=(const XmlValue& other);
    XmlValue& operator=(XmlValue&& other) noexcept;
    ~XmlValue();

    bool isText() const { return !m_list; }
    bool isList() const { return m_list != nullptr; }
    // Null when the value is the other kind.
    const std::string* text() const { return m_list ? nullptr : &m_text; }
    const XmlNodeList* list() const { return m_list.get(); }

    bool operator==(const XmlValue& other) const;

private:
    std::string m_text;
    std::unique_ptr<XmlNodeList> m_list;  // set when the value is a list
};

// Entries keep the order they were added in; nothing that reads a written file may rely on it.
class XmlNodeTable {
public:
    using Entry = std::pair<std::string, XmlValue>;

    XmlNodeTable() = default;
    // A table holding only its "_node_name".
    explicit XmlNodeTable(std::string nodeName);

    // False (nothing changed) when the key is already there.
    bool add(std::string key, XmlValue value);
    // Adds or replaces.
    void set(std::string key, XmlValue value);
    bool has(std::string_view key) const { return find(key) != nullptr; }
    const XmlValue* find(std::string_view key) const;

    // The text under key; empty when it is missing or a list.
    std::string text(std::string_view key) const;
    // The list under key; null when it is missing or a text.
    const XmlNodeList* list(std::string_view key) const;

    // The "_node_name" text (empty when missing).
    std::string name() const;
    // The "_content" text (empty when missing).
    std::string content() const;
    // The "_nodes" list, or null.
    const XmlNodeList* nodes() const;

    const std::vector<Entry>& entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }

    bool operator==(const XmlNodeTable& other) const { return m_entries == other.m_entries; }

private:
    std::vector<Entry> m_entries;
    // Key to position in m_entries: a tag with thousands of attributes stays cheap to read.
    std::map<std::string, std::size_t, std::less<>> m_index;
};
