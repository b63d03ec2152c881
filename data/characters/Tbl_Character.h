#pragma once
// The runner characters: "Character.xml" in the data folder, or the read-only resource table
// "Table/Character" until that file has been written once. One form for both: a root element
// holding one element per character with the attributes "type", "select", "buy", "buypoint",
// "level", "basespeed", "uipath" and "modelpath". Records are shared by every screen that shows
// them; callers change them in place and then save.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Images.h"
#include "data/storage/RecordFile.h"

struct CharacterData {
    std::string character_type;  // a decimal type number, kept as read ("3", "03")
    bool select = false;
    bool buy = false;
    int buypoint = 0;
    int level = 0;
    float basespeed = 0.0f;
    std::string uipath;     // the name its sprite is registered under
    std::string modelpath;  // the runner's template below "Prefabs/Runner/"

    // Run time only, never stored.
    engine::SpriteRef characterSprite;
    // The runner's template path once it has been built from it; empty before.
    std::string characterModel;
    // The icon that the current screen shows for the character.
    engine::Handle<engine::Component> thumbnail;
};

class Tbl_Character {
public:
    // Reads the data folder's file `_path` when it exists, else the resource `_resourcePath`. A
    // damaged file is set aside (logged) and the resource is read in its place.
    Tbl_Character(std::string _path, const std::string& _resourcePath);

    const std::vector<std::shared_ptr<CharacterData>>& listCharacter() const { return m_listCharacter; }

    // False when there was nothing to read or a damaged file was set aside; the list is then
    // left as it was. A malformed entry of the resource is logged and left out.
    bool LoadTable(const std::string& _path, bool isFromDir);
    pugi::xml_node GetXmlRootElement_From_Dir(const std::string& _path, pugi::xml_document& doc);
    pugi::xml_node GetXmlRootElement_From_Resource(const std::string& _path, pugi::xml_document& doc);

    bool Save() { return WriteTable(m_path); }
    // Replaces the file whole. An empty list writes nothing: false then, and when the write
    // failed or is blocked.
    bool WriteTable(const std::string& _path);

    std::string m_path;
    std::vector<std::shared_ptr<CharacterData>> m_listCharacter;

private:
    // Set when a damaged file could not be moved aside: it is then never written over.
    record::WriteGuard m_writeGuard;
};
