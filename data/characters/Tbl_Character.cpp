/*
 * Turns the XML list of characters into shared records and writes the records back as one
 * document. The constructor tries the data folder's file first and falls back to the resource;
 * both go through LoadTable, which parses into a local list and swaps it in at the end. The source
 * decides how a bad entry is handled: the resource loses that entry, while the data folder's file
 * is rejected as a whole. WriteTable asks m_writeGuard before it builds anything, so a path
 * blocked during loading stays untouched by a later Save.
 */
#include "data/characters/Tbl_Character.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "data/storage/RecordFile.h"
#include "data/strings/Tbl_String.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "framework/logging/Debug.h"

namespace {

// An element that is not in the written form: the list cannot be read whole.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws for a missing attribute, but an empty one passes as empty text. The pointer refers to
// memory of the document, so it must be copied or parsed while that document lives.
const char* requireText(const pugi::xml_node& node, const char* name, std::size_t position) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) throw Malformed("character " + std::to_string(position) + " has no \"" + name + "\"");
    return attribute.value();
}

// Unwraps a parser's result, so text that is present but unreadable ends in the same Malformed
// path as a missing attribute.
template <class T>
T require(std::optional<T> value, const char* name, std::size_t position) {
    if (!value) throw Malformed("character " + std::to_string(position) + " has an unreadable \"" + name + "\"");
    return *value;
}

// Any fault leaves by exception before the return, so a half-filled record never reaches the list.
// Positions count from 0: a fault in the second entry is reported as "character 1".
std::shared_ptr<CharacterData> readCharacter(const pugi::xml_node& node, std::size_t position) {
    // The children of a node include text nodes, so stray text between the elements counts as a
    // fault too.
    if (node.type() != pugi::node_element) throw Malformed("child " + std::to_string(position) + " is not an element");
    auto c = std::make_shared<CharacterData>();
    c->character_type = requireText(node, "type", position);
    c->select = require(record::parseBool(requireText(node, "select", position)), "select", position);
    c->buy = require(record::parseBool(requireText(node, "buy", position)), "buy", position);
    c->buypoint = require(record::parseInt(requireText(node, "buypoint", position)), "buypoint", position);
    c->level = require(record::parseInt(requireText(node, "level", position)), "level", position);
    c->basespeed = require(record::parseFloat(requireText(node, "basespeed", position)), "basespeed", position);
    c->uipath = requireText(node, "uipath", position);
    c->modelpath = requireText(node, "modelpath", position);
    return c;
}

}  // namespace

Tbl_Character::Tbl_Character(std::string _path, const std::string& _resourcePath) : m_path(std::move(_path)) {
    // The order matters: a file that does not exist is never opened. A true result can still mean
    // an empty list, which falls through to the resource.
    if (engine::Runtime::current().dataFolder().exists(m_path) && LoadTable(m_path, true)) {
        if (!m_listCharacter.empty()) return;
        // Never written by the game (an empty list is not saved); nothing in it to keep.
        Debug::LogWarning(record::fullPath(m_path) + " holds no character; reading " + _resourcePath);
    }
    // A first run, or a damaged file (already set aside): an empty list is never written, so
    // without the resource the user would stay without characters for good.
    LoadTable(_resourcePath, false);
}

pugi::xml_node Tbl_Character::GetXmlRootElement_From_Dir(const std::string& _path, pugi::xml_document& doc) {
    return record::openRoot(_path, doc, m_writeGuard);
}

pugi::xml_node Tbl_Character::GetXmlRootElement_From_Resource(const std::string& _path, pugi::xml_document& doc) {
    // An empty node tests as false, which LoadTable takes as nothing to read.
    if (!loadResourceXml(_path, doc)) return {};
    return doc.document_element();
}

bool Tbl_Character::LoadTable(const std::string& _path, bool isFromDir) {
    // Nodes are only handles into the document, so it has to outlive root and the loop below.
    pugi::xml_document doc;
    pugi::xml_node root = isFromDir ? GetXmlRootElement_From_Dir(_path, doc) : GetXmlRootElement_From_Resource(_path, doc);
    if (!root) return false;
    std::vector<std::shared_ptr<CharacterData>> list;
    std::size_t position = 0;
    for (pugi::xml_node child : root.children()) {
        try {
            list.push_back(readCharacter(child, position));
        } catch (const Malformed& fault) {
            if (!isFromDir) {
                // The resource is read-only: one bad entry need not cost the others.
                Debug::LogError(_path + " load error : " + fault.what() + "; left out");
            } else {
                // Saves rewrite the list whole, so a partial read would lose the rest.
                auto aside = engine::Runtime::current().dataFolder().setAside(_path);
                Debug::LogError(record::fullPath(_path) + " load error : " + fault.what() + "; set aside as " +
                                aside.value_or("(could not move it)"));
                if (!aside) {
                    m_writeGuard.block(_path);
                }
                return false;
            }
        }
        // Left-out entries are counted as well, so logged numbers match places in the source:
        // after a bad entry 1 the next one is still 2.
        ++position;
    }
    // Records handed out before a reload stay alive through their shared pointers but leave the
    // list, so later changes to them are not saved.
    m_listCharacter = std::move(list);
    return true;
}

bool Tbl_Character::WriteTable(const std::string& _path) {
    if (m_listCharacter.empty()) return false;
    if (!m_writeGuard.allows(_path)) return false;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("characterlist");
    // The attribute names must match those readCharacter asks for, since it rejects an entry that
    // lacks one of the eight.
    for (const auto& c : m_listCharacter) {
        pugi::xml_node node = root.append_child("character");
        node.append_attribute("type") = c->character_type.c_str();
        // pugixml copies the assigned text, so the temporary string may die at the end of the
        // statement.
        node.append_attribute("select") = record::formatBool(c->select).c_str();
        node.append_attribute("buy") = record::formatBool(c->buy).c_str();
        node.append_attribute("buypoint") = record::formatInt(c->buypoint).c_str();
        node.append_attribute("level") = record::formatInt(c->level).c_str();
        node.append_attribute("basespeed") = record::formatFloat(c->basespeed).c_str();
        node.append_attribute("uipath") = c->uipath.c_str();
        node.append_attribute("modelpath") = c->modelpath.c_str();
    }
    return record::save(_path, doc);
}
