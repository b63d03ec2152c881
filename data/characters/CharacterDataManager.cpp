/*
 * Loads the character table and the sprites once, at creation, then answers lookups and changes
 * ownership, level and selection on the shared records. The list belongs to the table object,
 * while the selection is a second pointer to one of its records, so identity, not equal content,
 * decides whether a character counts as listed. Buying and levelling up check everything first,
 * then take the points, change the record and save the table.
 */
#include "data/characters/CharacterDataManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/money/QVMoneyManager.h"
#include "data/storage/RecordFile.h"
#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

namespace {

// Lets GetCharacterList return a reference even before a table exists, so callers can loop without
// a null test.
const std::vector<std::shared_ptr<CharacterData>> kNoCharacters;

engine::SpriteRef spriteFromResources(const char* name) {
    const std::string path = std::string(CharacterDataManager::kSpriteFolder) + name;
    engine::SpriteRef sprite = engine::Images::shared().sprite(path);
    if (!sprite) Debug::LogError("resource load fail : " + path);
    return sprite;
}

}  // namespace

// The handle must be set before LoadCharacterData runs: SelectedCharacterSetting writes the
// selection through it and does nothing while it is null.
void CharacterDataManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("CharacterDataManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    AssignCharacterSpriteModel();
    LoadCharacterData();
    Debug::LogWarning("m_instatnce == null");
}

void CharacterDataManager::SetSpriteArray(std::vector<engine::SpriteRef> _sprites) {
    m_arraySprite = std::move(_sprites);
    // Before creation the array is only stored, and onCreate registers it later.
    if (m_instatnce.refersTo(this)) AssignCharacterSpriteModel();
}

void CharacterDataManager::LoadSpriteArrayFromResources() {
    std::vector<engine::SpriteRef> sprites;
    sprites.reserve(kSpriteCount);
    for (const char* name : kSpriteNames) sprites.push_back(spriteFromResources(name));
    SetSpriteArray(std::move(sprites));
}

void CharacterDataManager::AssignCharacterSpriteModel() {
    if (m_arraySprite.size() < kSpriteCount)
        Debug::LogWarning(fmt::format("m_arraySprite holds {} of {} sprites; the others are read from {}",
                                      m_arraySprite.size(), kSpriteCount, kSpriteFolder));
    // The size is taken before the resize, which hides how many sprites were supplied. With 15
    // given, positions 15 and 16 are read from the folder; an empty sprite at position 3 is not,
    // and its name is skipped. Entries past the 17th stay in the array unregistered.
    const std::size_t given = m_arraySprite.size();
    m_arraySprite.resize(std::max(given, kSpriteCount));
    for (std::size_t position = 0; position < kSpriteCount; ++position) {
        engine::SpriteRef& sprite = m_arraySprite[position];
        if (position >= given) sprite = spriteFromResources(kSpriteNames[position]);
        if (sprite) AddSpriteModel(kSpriteNames[position], sprite);
    }
}

void CharacterDataManager::AddSpriteModel(const std::string& _name, engine::SpriteRef _sprite) {
    m_dicCharacterSpriteModel.insert_or_assign(_name, CharacterSpriteModel{std::move(_sprite), {}});
}

void CharacterDataManager::LoadCharacterData() {
    // A reload makes new records, so a selection kept from the old table fails the isListed test
    // in ensureSelection and is replaced.
    m_table_character = std::make_unique<Tbl_Character>(kFileName, kResourcePath);
    SelectedCharacterSetting();
    ensureSelection();
}

void CharacterDataManager::SelectedCharacterSetting() {
    CharacterDataManager* instance = m_instatnce.get();
    if (!instance) return;
    // There is no break, so with records 2 and 5 both flagged, 5 wins; the flag on 2 stays set
    // until SelectCharacter clears it.
    for (const auto& c : GetCharacterList())
        if (c->select) instance->m_SelectCharacterData = c;
}

void CharacterDataManager::ensureSelection() {
    const auto& list = GetCharacterList();
    if (list.empty() || (m_SelectCharacterData && isListed(m_SelectCharacterData))) return;
    auto owned = std::find_if(list.begin(), list.end(), [](const auto& c) { return c->buy; });
    // Taking front() is valid because an empty list has already returned. The flag set below stays
    // in memory until the next save.
    const std::shared_ptr<CharacterData>& chosen = owned != list.end() ? *owned : list.front();
    chosen->select = true;
    m_SelectCharacterData = chosen;
    Debug::LogWarning(fmt::format("no character selected; selected character type {} ({}){}", chosen->character_type,
                                  chosen->uipath, chosen->buy ? "" : ", which is not owned"));
}

const std::vector<std::shared_ptr<CharacterData>>& CharacterDataManager::GetCharacterList() const {
    return m_table_character ? m_table_character->listCharacter() : kNoCharacters;
}

engine::SpriteRef CharacterDataManager::GetCharacterSprite(const std::string& _name) const {
    auto it = m_dicCharacterSpriteModel.find(_name);
    return it == m_dicCharacterSpriteModel.end() ? nullptr : it->second._sprite;
}

std::shared_ptr<CharacterData> CharacterDataManager::GetCharacterDataByType(int nType) const {
    for (const auto& c : GetCharacterList())
        if (record::parseInt(c->character_type) == nType) return c;
    return nullptr;
}

bool CharacterDataManager::SaveCharacterData() { return m_table_character && m_table_character->Save(); }

// Compares pointers, so a copy of a record with the same fields is refused.
bool CharacterDataManager::isListed(const std::shared_ptr<CharacterData>& _data) const {
    const auto& list = GetCharacterList();
    return _data && std::find(list.begin(), list.end(), _data) != list.end();
}

bool CharacterDataManager::SelectCharacter(const std::shared_ptr<CharacterData>& _data) {
    if (!isListed(_data) || !_data->buy) return false;
    for (const auto& c : GetCharacterList()) c->select = c == _data;
    m_SelectCharacterData = _data;
    SaveCharacterData();
    return true;
}

bool CharacterDataManager::BuyCharacter(const std::shared_ptr<CharacterData>& _data) {
    if (!isListed(_data) || _data->buy) return false;
    QVMoneyManager* money = QVMoneyManager::Instance();
    if (!money) {
        Debug::LogError("BuyCharacter : no QVMoneyManager to take " + std::to_string(_data->buypoint) + " points");
        return false;
    }
    // Points equal to the price are enough.
    if (money->point() < _data->buypoint) return false;
    money->UsePoint(_data->buypoint);
    // Ownership has to be set before SelectCharacter, which refuses an unowned character and also
    // does the save.
    _data->buy = true;
    return SelectCharacter(_data);
}

bool CharacterDataManager::LevelUpCharacter(const std::shared_ptr<CharacterData>& _data, int _point) {
    // Level 19 can still rise to 20, and a cost of 0 is accepted; a negative cost is refused
    // before it reaches UsePoint.
    if (!isListed(_data) || !_data->buy || _data->level >= kMaxCharacterLevel || _point < 0) return false;
    QVMoneyManager* money = QVMoneyManager::Instance();
    if (!money) {
        Debug::LogError("LevelUpCharacter : no QVMoneyManager to take " + std::to_string(_point) + " points");
        return false;
    }
    if (money->point() < _point) return false;
    money->UsePoint(_point);
    ++_data->level;
    SaveCharacterData();
    return true;
}
