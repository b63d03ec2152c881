#pragma once
// The runner characters: the list with prices, levels, speeds and asset paths, the user's
// ownership and selection, and the sprites registered under the characters' names. Placed in
// the loading scene; the first copy registers, registers the sprites, reads the list at creation
// and lives for the run; later copies stay inert. Records are shared with every screen; callers
// change them in place and then call SaveCharacterData.
//
// The scene sets m_arraySprite (17 sprites in the order of kSpriteNames) before the creation
// notice, e.g. with LoadSpriteArrayFromResources() right after adding the component; positions
// beyond a shorter array are read from kSpriteFolder at creation.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/characters/Tbl_Character.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Images.h"

struct CharacterSpriteModel {
    engine::SpriteRef _sprite;
    // Never set: runners are built from CharacterData::modelpath.
    std::string _model;
};

class CharacterDataManager : public engine::Component {
public:
    static constexpr const char* kFileName = "Character.xml";
    static constexpr const char* kResourcePath = "Table/Character";
    static constexpr const char* kSpriteFolder = "Sprites/Characters/";
    static constexpr std::size_t kSpriteCount = 17;
    static constexpr std::array<const char*, kSpriteCount> kSpriteNames = {
        "box_man", "fogaman", "greenwar",       "king",    "knight", "magic_plant", "nurse",    "pirate", "sparcher",
        "surgeon", "surgeon_zombie", "undeath", "vam",     "war_bear", "warrior",   "wizard",   "woopa"};
    // The speed multipliers end at level 20 (QVMoneyManager::GetSpeedMultiple_ByCharacterLevel).
    static constexpr int kMaxCharacterLevel = 20;

    // Null until the first copy has been created.
    static CharacterDataManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    // m_arraySprite in the order of kSpriteNames. After creation the sprites are registered again.
    void SetSpriteArray(std::vector<engine::SpriteRef> _sprites);
    // m_arraySprite from kSpriteFolder + name for the 17 names; a missing image is logged
    // ("resource load fail : " and the path) and left empty.
    void LoadSpriteArrayFromResources();

    // Registers m_arraySprite under the 17 names; positions beyond a shorter array are read from
    // kSpriteFolder (logged), and a name without an image stays unregistered.
    void AssignCharacterSpriteModel();
    // Registers (or replaces) the sprite under the name.
    void AddSpriteModel(const std::string& _name, engine::SpriteRef _sprite);
    // "Character.xml", else "Table/Character"; then the selection. When nothing is selected the
    // first owned character (else the first) is, and this is logged: the runner is built from
    // the selected character without a test.
    void LoadCharacterData();
    // The last character in list order with `select` set becomes the selected one; with none,
    // the selection keeps its value.
    void SelectedCharacterSetting();
    const std::vector<std::shared_ptr<CharacterData>>& GetCharacterList() const;
    // Null for a name that is not registered.
    engine::SpriteRef GetCharacterSprite(const std::string& _name) const;
    // The first character in list order whose type text reads as the decimal `nType` ("3" and
    // "03" for 3); null when there is none.
    std::shared_ptr<CharacterData> GetCharacterDataByType(int nType) const;
    // Rewrites "Character.xml" from the list; nothing while the list is empty.
    bool SaveCharacterData();

    // Selects an owned character of the list: its flag set, every other one cleared; then saved.
    // False (nothing changed) for one not owned or not in the list.
    bool SelectCharacter(const std::shared_ptr<CharacterData>& _data);
    // Spends its `buypoint` points, marks it owned and selects it (saved). False, nothing
    // changed, when it is owned already, not in the list, or the points do not cover it.
    bool BuyCharacter(const std::shared_ptr<CharacterData>& _data);
    // Spends `_point` points and raises an owned character's level by 1 (saved). False, nothing
    // changed, at kMaxCharacterLevel, for one not owned or not in the list, or when the points
    // do not cover it.
    bool LevelUpCharacter(const std::shared_ptr<CharacterData>& _data, int _point);

    const std::shared_ptr<CharacterData>& selectCharacterData() const { return m_SelectCharacterData; }
    void setSelectCharacterData(std::shared_ptr<CharacterData> _data) { m_SelectCharacterData = std::move(_data); }

    static inline engine::Handle<CharacterDataManager> m_instatnce;
    std::unique_ptr<Tbl_Character> m_table_character;
    std::vector<engine::SpriteRef> m_arraySprite;
    std::map<std::string, CharacterSpriteModel> m_dicCharacterSpriteModel;
    std::shared_ptr<CharacterData> m_SelectCharacterData;

private:
    bool isListed(const std::shared_ptr<CharacterData>& _data) const;
    void ensureSelection();
};
