#include "framework/storage/XmlNodeTable.h"

#include "framework/storage/XMLHandler.h"

XmlValue::XmlValue(XmlNodeList nodes) : m_list(std::make_unique<XmlNodeList>(std::move(nodes))) {}

XmlValue::XmlValue(const XmlValue& other)
    : m_text(other.m_text), m_list(other.m_list ? std::make_unique<XmlNodeList>(*other.m_list) : nullptr) {}

XmlValue::XmlValue(XmlValue&& other) noexcept = default;

XmlValue& XmlValue::operator=(const XmlValue& other) {
    if (this != &other) {
        m_text = other.m_text;
        m_list = other.m_list ? std::make_unique<XmlNodeList>(*other.m_list) : nullptr;
    }
    return *this;
}

XmlValue& XmlValue::operator=(XmlValue&& other) noexcept = default;

XmlValue::~XmlValue() = default;

bool XmlValue::operator==(const XmlValue& other) const {
    if (isList() != other.isList()) return false;
    return m_list ? *m_list == *other.m_list : m_text == other.m_text;
}

XmlNodeTable::XmlNodeTable(std::string nodeName) { add(std::string(XMLHandler::NODE_NAME), std::move(nodeName)); }

bool XmlNodeTable::add(std::string key, XmlValue value) {
    if (has(key)) return false;
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(std::move(key), std::move(value));
    return true;
}

void XmlNodeTable::set(std::string key, XmlValue value) {
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_entries[it->second].second = std::move(value);
        return;
    }
    add(std::move(key), std::move(value));
}

const XmlValue* XmlNodeTable::find(std::string_view key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

std::string XmlNodeTable::text(std::string_view key) const {
    const XmlValue* v = find(key);
    const std::string* t = v ? v->text() : nullptr;
    return t ? *t : std::string();
}

const XmlNodeList* XmlNodeTable::list(std::string_view key) const {
    const XmlValue* v = find(key);
    return v ? v->list() : nullptr;
}

std::string XmlNodeTable::name() const { return text(XMLHandler::NODE_NAME); }
std::string XmlNodeTable::content() const { return text(XMLHandler::CONTENT); }
const XmlNodeList* XmlNodeTable::nodes() const { return list(XMLHandler::NODES); }
