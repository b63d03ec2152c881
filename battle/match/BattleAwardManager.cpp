/*
 * Pays out a finished battle. A bag that lasts across scene changes picks the kind of a victory's
 * award, and the result window turns that kind into points, medals and perhaps a character. The
 * window reads the result held by BattleManager when it starts, so that result has to be set
 * first. A victory draws one item from the bag; a defeat leaves the bag alone and pays points. The
 * same calls that fill the panels also credit the money and mark the character as owned.
 */
#include "battle/match/BattleAwardManager.h"

#include "battle/match/BattleManager.h"
#include "data/characters/CharacterDataManager.h"
#include "data/money/QVMoneyManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/logging/Debug.h"
#include "framework/sound/GameSoundManager.h"
#include "game/menus/popups/PopupSupport.h"

namespace battle {

namespace {

int randomRange(int a, int b) { return engine::Random::shared().range(a, b); }

using menupopup::playSound;

// The window's parts are handles that may be empty. This helper and setText() skip an empty one,
// so callers need no check of their own.
void setActive(engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

void setText(engine::Handle<engine::Text>& text, int value) {
    if (auto* t = text.get()) t->setText(std::to_string(value));
}

}  // namespace

// ---- The bag -----------------------------------------------------------------------------

void BattleAwardManager::onCreate() {
    // The first instance holds the bag for the whole run. A later copy leaves here, before it
    // could replace m_instatnce and start a new count of 100.
    if (m_instatnce.get()) return;
    Debug::LogWarning("BattleAwardManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    ListInit();
    Debug::LogWarning("m_instatnce == null");
}

void BattleAwardManager::ListInit() {
    // Cleared first, so that a refill holds exactly 70 + 20 + 9 + 1 = 100 items and nothing left
    // over.
    m_listBattleAwardPresent.clear();
    m_listBattleAwardPresent.insert(m_listBattleAwardPresent.end(), 70, BattleAwardPresentType::Type3);
    m_listBattleAwardPresent.insert(m_listBattleAwardPresent.end(), 20, BattleAwardPresentType::Type1);
    m_listBattleAwardPresent.insert(m_listBattleAwardPresent.end(), 9, BattleAwardPresentType::Type2);
    m_listBattleAwardPresent.insert(m_listBattleAwardPresent.end(), 1, BattleAwardPresentType::Type4);
    // Only the order is random, the counts are fixed. Two Type4 awards in a row can therefore fall
    // only across a refill, as the last item of one bag and the first of the next.
    ShuffleInPlace(m_listBattleAwardPresent, randomRange);
}

BattleAwardPresentType BattleAwardManager::GetBattleAwardPresent() {
    // front() needs an item, so the refill comes before it: the 101st draw opens a new bag.
    if (m_listBattleAwardPresent.empty()) ListInit();
    const BattleAwardPresentType kind = m_listBattleAwardPresent.front();
    m_listBattleAwardPresent.erase(m_listBattleAwardPresent.begin());
    return kind;
}

// ---- The window --------------------------------------------------------------------------

void GameModelBattleAward::onCreate() { m_instatnce = this; }

void GameModelBattleAward::start() {
    // Everything that depends on the award goes off first, so the branches below only have to
    // switch on what was won.
    for (auto* part : {&m_goPresent_Medal, &m_goPresent_Point, &m_goPresent_Character, &m_goPresent_Point_Defeat, &m_goCry})
        setActive(*part, false);
    BattleManager* manager = BattleManager::Instance();
    const bool defeat = manager && manager->m_battleResult == BattleResult::Defeat;
    if (defeat) {
        setActive(m_goBG_Defeat, true);
        setActive(m_goBG_Victory, false);
        setActive(m_goCry, true);
        SetPresent_Defeat();
        playSound(GAME_SOUND::battle_defeat);
    } else {
        setActive(m_goBG_Victory, true);
        setActive(m_goBG_Defeat, false);
        SetPresent_Victory();
        playSound(GAME_SOUND::battle_victory);
    }
}

void GameModelBattleAward::SetPresent_Victory() {
    BattleAwardManager* bag = BattleAwardManager::Instance();
    if (!bag) Debug::LogError("GameModelBattleAward : no BattleAwardManager; points only");
    const BattleAwardPresentType kind = bag ? bag->GetBattleAwardPresent() : BattleAwardPresentType::Type3;

    // The upper bound is exclusive: 50 to 100 points, paid for a victory of whatever kind.
    const int points = randomRange(50, 101);
    setActive(m_goPresent_Point, true);
    setText(m_textCount_Point, points);
    QVMoneyManager* money = QVMoneyManager::Instance();
    if (money) money->AddPoint(points);
    m_nGrantedPoints = points;

    // Type3 matches neither test and stays at 0, which keeps the medal panel hidden.
    int medals = 0;
    if (kind == BattleAwardPresentType::Type1) medals = 1;
    if (kind == BattleAwardPresentType::Type2 || kind == BattleAwardPresentType::Type4) medals = 2;
    if (medals > 0) {
        setActive(m_goPresent_Medal, true);
        setText(m_textCount_Medal, medals);
        if (money) money->AddMedal(medals);
        m_nGrantedMedals = medals;
    }
    // The character comes on top of the points and two medals already granted. With none left to
    // win the thumbnail is null and the panel stays hidden.
    if (kind != BattleAwardPresentType::Type4) return;
    if (engine::SpriteRef sprite = GetBuyCharacterThumbnail()) {
        setActive(m_goPresent_Character, true);
        if (auto* image = m_imageCharacter.get()) image->sprite = sprite;
    }
}

void GameModelBattleAward::SetPresent_Defeat() {
    // 5 to 20 points, as the upper bound is exclusive.
    const int points = randomRange(5, 21);
    setActive(m_goPresent_Point_Defeat, true);
    setText(m_textCount_Point_Defeat, points);
    if (QVMoneyManager* money = QVMoneyManager::Instance()) money->AddPoint(points);
    m_nGrantedPoints = points;
}

// Grants as well as looks up: it draws one character not yet owned, marks it as bought and saves,
// so a second call would give away another one.
engine::SpriteRef GameModelBattleAward::GetBuyCharacterThumbnail() {
    CharacterDataManager* characters = CharacterDataManager::Instance();
    if (!characters) return nullptr;
    std::vector<std::shared_ptr<CharacterData>> notOwned;
    for (const auto& c : characters->GetCharacterList())
        if (c && !c->buy) notOwned.push_back(c);
    if (notOwned.empty()) return nullptr;
    ShuffleInPlace(notOwned, randomRange);
    const std::shared_ptr<CharacterData>& won = notOwned.front();
    engine::SpriteRef sprite = characters->GetCharacterSprite(won->uipath);
    // Set through the shared pointer, so the flag lands on the listed character itself, and before
    // the save that has to include it.
    won->buy = true;
    characters->SaveCharacterData();
    Debug::Log("battle award character : " + won->character_type);
    return sprite;
}

void GameModelBattleAward::OnCloseClicked() {
    playSound(GAME_SOUND::button_change);
    if (BattleManager* manager = BattleManager::Instance()) manager->DestroyModel();
    engine::Runtime::current().scenes().loadScene("Battle");
}

}  // namespace battle
