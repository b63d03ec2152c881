/*
 * Drives the character panel: picking a thumbnail, showing the character's picture, speed and
 * model, and buying or levelling it with points. Two records are kept apart: m_SelectData is the
 * character on display, which may still be unbought, while m_SelectCharacterData is the chosen one
 * and is mirrored in CharacterDataManager. Clicks lead to DisplayCharacterDesc(), which sets
 * m_SelectData and then refreshes the price and the model from it. OnClickLevelUp() and
 * OnClickBuy() act on m_SelectData, so the display must be current before they run.
 */
#include "game/menus/character/CharacterControlManager.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "data/characters/CharacterDataManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/resources/PrefabLoader.h"
#include "framework/sound/GameSoundManager.h"
#include "game/menus/character/CharacterThumbnail.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerManager.h"
#include "services/analytics/FirebaseManager.h"
#include "game/menus/popups/PopupSupport.h"

namespace {

using menupopup::stringOf;
using menupopup::playSound;

void setText(const engine::Handle<engine::Text>& label, std::string value) {
    if (auto* t = label.get()) t->setText(std::move(value));
}

void setActive(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

void notice(const char* key) {
    if (auto* windows = WindowManager::Instance()) windows->PushOk(stringOf("STR_NOTICE"), stringOf(key), [] {});
}

// Without a money manager the balance is 0, so any price above 0 is refused.
int pointBalance() {
    auto* money = QVMoneyManager::Instance();
    return money ? money->point() : 0;
}

int maxLevel() {
    auto* money = QVMoneyManager::Instance();
    return money ? money->maxSpeedLevel() : CharacterDataManager::kMaxCharacterLevel;
}

// Null when the record has no thumbnail or it is of another type, so callers test the result.
CharacterThumbnail* cellOf(const CharacterData& data) {
    return dynamic_cast<CharacterThumbnail*>(data.thumbnail.get());
}

// The empty list is static because the function returns a reference, which must outlive the call.
const std::vector<std::shared_ptr<CharacterData>>& characterList() {
    static const std::vector<std::shared_ptr<CharacterData>> none;
    auto* characters = CharacterDataManager::Instance();
    return characters ? characters->GetCharacterList() : none;
}

// Visits the object and all its descendants; the object must not be null.
void setLayerRecursively(engine::SceneObject* object, int layer) {
    object->setLayer(layer);
    for (std::size_t i = 0; i < object->childCount(); ++i) setLayerRecursively(object->child(i), layer);
}

}  // namespace

void CharacterControlManager::onCreate() { m_instatnce = this; }

void CharacterControlManager::start() {
    if (m_textSelectCharacter.get()) setText(m_textSelectCharacter, stringOf("STR_SELECT_CHARACTER"));
    MakeCharacterThumbnail();
    ApplySpeedLevel();
}

// One decimal is printed even for whole speeds, so 5 gives "speed : 5.0 m/s", unlike
// UpgradeControlMgr::SpeedText.
std::string CharacterControlManager::SpeedText(float speed) {
    return fmt::format("speed : {:.1f} m/s", speed);
}

// The price of going one level up from the given one: level 1 gives 2000, level 2 gives 4000. With
// a top level of 10, levels 9 and 10 both give 18000, as the min stops the rise.
int CharacterControlManager::UpgradeNeedPoint(int level) {
    return std::min(level + 1, maxLevel()) * 2000 - 2000;
}

void CharacterControlManager::MakeCharacterThumbnail() {
    auto* characters = CharacterDataManager::Instance();
    placeCharacterThumbnails(characterList(), m_arrayThumbnailAnchor, m_prefabCharacterThumbnail, "MakeCharacterThumbnail",
                             [this, characters](CharacterThumbnail&, const std::shared_ptr<CharacterData>& data) {
                                 if (!data->select) return;
                                 if (characters) characters->m_SelectCharacterData = data;
                                 // Must come before m_SelectData is set: DisplayCharacterDesc()
                                 // returns early for the record already on display, and the panel
                                 // would stay unfilled.
                                 DisplayCharacterDesc(data, false);
                                 m_SelectData = data;
                                 m_SelectCharacterData = data;
                             });
}

// Also sets m_nUpgradeNeedPoint, the price OnClickLevelUp() charges, so it must run whenever
// m_SelectData or its level changes. The shown speed is the character's base speed times the
// multiple of its level: 5 times 1.1 reads 5.5. Without a money manager the multiple is 1.
void CharacterControlManager::ApplySpeedLevel() {
    if (!m_SelectData) return;
    const int level = m_SelectData->level;
    m_nUpgradeNeedPoint = UpgradeNeedPoint(level);
    auto* money = QVMoneyManager::Instance();
    const float multiple = money ? money->GetSpeedMultiple_ByCharacterLevel(level) : 1.0f;
    const float speed = multiple * m_SelectData->basespeed;
    Debug::Log(fmt::format("basespeed : {}", m_SelectData->basespeed));
    Debug::Log(fmt::format("speedmultiple : {}", multiple));
    setText(m_textSpeedLevel, "LV " + std::to_string(level));
    setText(m_textNowSpeed, SpeedText(speed));
    setText(m_textNeedPoint, std::to_string(m_nUpgradeNeedPoint));
    const bool atTop = level >= maxLevel();
    if (atTop) setText(m_textNeedPoint, "");
    // Set both ways, since the next character shown may be below the top level when the last one
    // was at it.
    if (auto* button = m_buttonLevelUp.get()) button->setInteractable(!atTop);
}

void CharacterControlManager::DisplayCharacterDesc(const std::shared_ptr<CharacterData>& _data, bool _forceDisplay) {
    if (!_data) return;
    // Skips the redraw for the character already shown. _forceDisplay is for a record whose
    // contents changed while on display, as after a purchase.
    if (_data == m_SelectData && !_forceDisplay) return;
    // Assigned before the calls below, because ApplySpeedLevel() and DisplayModel() read
    // m_SelectData rather than the argument.
    m_SelectData = _data;
    if (auto* picture = m_imageCharacterDesc.get()) picture->sprite = _data->characterSprite;
    setActive(m_goButtonLevelUp, _data->buy);
    setActive(m_goButtonBuy, !_data->buy);
    if (!_data->buy) setText(m_textBuy, std::to_string(_data->buypoint));
    ApplySpeedLevel();
    DisplayModel();
}

// A bought character becomes the chosen one at once; an unbought one is put on display with its
// price, and the choice stays as it was.
void CharacterControlManager::ClickedThumbnail(const std::shared_ptr<CharacterData>& _data) {
    if (!_data) return;
    if (_data->buy)
        ChangeSelectCharacter(_data, false);
    else
        DisplayCharacterDesc(_data, false);
}

// Goes through the entire list so that the old choice loses its flag and its mark in the same pass
// that sets the new one. Records are matched by pointer, so _data must be an entry of the list and
// not a copy of one.
void CharacterControlManager::ChangeSelectCharacter(const std::shared_ptr<CharacterData>& _data, bool _forceDisplay) {
    if (!_data) return;
    auto* characters = CharacterDataManager::Instance();
    for (const auto& record : characterList()) {
        if (!record) continue;
        const bool chosen = record == _data;
        record->select = chosen;
        if (auto* cell = cellOf(*record)) cell->ApplySelect(chosen);
        if (chosen) {
            m_SelectCharacterData = record;
            if (characters) characters->m_SelectCharacterData = record;
            DisplayCharacterDesc(record, _forceDisplay);
        }
    }
}

// Returns the model of the displayed character, made on first use and then kept by modelpath, so
// switching back and forth does not build it again. Null means that no character is displayed or
// its template could not be loaded.
engine::SceneObject* CharacterControlManager::GetCharacterModel() {
    if (!m_SelectData) return nullptr;
    const std::string& key = m_SelectData->modelpath;
    if (auto it = m_dicCharacterModel.find(key); it != m_dicCharacterModel.end()) {
        if (auto* kept = it->second.get()) return kept;
        // The entry is there but its object is gone, so it is dropped and a new model is made
        // below.
        m_dicCharacterModel.erase(it);
    }
    auto& templates = engine::Runtime::current().templates();
    // The full template path is worked out and checked once, then stored in the record for later
    // calls.
    if (m_SelectData->characterModel.empty()) {
        const std::string path = RunnerManager::kRunnerFolder + m_SelectData->modelpath;
        if (!templates.has(path)) {
            Debug::LogError("resource file not exist : " + path);
            return nullptr;
        }
        m_SelectData->characterModel = path;
    }
    engine::SceneObject* model = templates.instantiate(m_SelectData->characterModel, m_goModelParent.get());
    if (!model) {
        Debug::LogError("resource file not exist : " + m_SelectData->characterModel);
        return nullptr;
    }
    // Done on creation alone, as a kept model retains its layer.
    setLayerRecursively(model, kPreviewLayer);
    m_dicCharacterModel[key] = model;
    return model;
}

void CharacterControlManager::DisplayModel() {
    // The old model is hidden, not destroyed, because m_dicCharacterModel still offers it for
    // reuse. The handle is cleared before the new one is fetched, so a failed load leaves no model
    // on display instead of the previous character's.
    if (auto* shown = m_nowModel.get()) shown->setActive(false);
    m_nowModel = engine::Handle<engine::SceneObject>();
    engine::SceneObject* model = GetCharacterModel();
    if (!model) return;
    m_nowModel = model;
    model->setActive(true);
    glm::vec3 at{0.0f};
    if (auto* picture = m_imageCharacterDesc.get())
        if (auto* rect = picture->sceneObject()->getComponent<engine::RectTransform>()) at = rect->worldPosition();
    // Placed in world space: under a parent, the parent's pose is undone.
    glm::vec3 world{at.x + kModelOffsetX, at.y + kModelOffsetY, 0.0f};
    // kModelYaw is in degrees and turns the model about the vertical axis; glm builds the
    // quaternion from radians.
    const glm::quat rotation = glm::quat(glm::radians(glm::vec3(0.0f, kModelYaw, 0.0f)));
    if (auto* parent = model->parent()) {
        const glm::mat4 inverse = glm::inverse(parent->worldMatrix());
        // The 1 in the fourth component makes the parent's translation count. Under an unrotated,
        // unscaled parent at (2, 0, 0), the world point (5, 1, 0) becomes the local point (3, 1,
        // 0).
        world = glm::vec3(inverse * glm::vec4(world, 1.0f));
    }
    model->transform().localPosition = world;
    model->transform().localRotation = rotation;
    // A model without a RunnerController is still shown, but no run animation is started on it
    // here.
    if (auto* runner = model->getComponent<RunnerController>()) {
        runner->m_isDisplayUI = true;
        runner->Animation_Run_By_Speed(1.0f);
    }
}

void CharacterControlManager::OnClickLevelUp() {
    playSound(GAME_SOUND::button);
    if (!m_SelectData) return;
    if (pointBalance() < m_nUpgradeNeedPoint) {
        notice("STR_NOT_ENOUGH_POINT");
        return;
    }
    // The button is disabled at the top level; a stray call changes nothing either.
    if (m_SelectData->level >= maxLevel()) return;
    // Taken before ApplySpeedLevel() replaces m_nUpgradeNeedPoint with the price of the following
    // level.
    const int price = m_nUpgradeNeedPoint;
    m_SelectData->level += 1;
    if (auto* characters = CharacterDataManager::Instance()) characters->SaveCharacterData();
    if (auto* money = QVMoneyManager::Instance()) money->UsePoint(price);
    ApplySpeedLevel();
    playSound(GAME_SOUND::speed_level_up);
    if (auto* analytics = FirebaseManager::Instance())
        analytics->Log_LevelUpCharacter(m_SelectData->modelpath, m_SelectData->level);
    notice("STR_UPGRADE_SUCCESS");
}

void CharacterControlManager::OnClickBuy() {
    playSound(GAME_SOUND::button);
    if (!m_SelectData) return;
    // A character already bought is not charged a second time.
    if (m_SelectData->buy) return;
    if (pointBalance() < m_SelectData->buypoint) {
        notice("STR_NOT_ENOUGH_POINT");
        return;
    }
    // An own reference to the record, so the steps below stay with this character even if
    // m_SelectData is reassigned on the way.
    auto character = m_SelectData;
    if (auto* money = QVMoneyManager::Instance()) money->UsePoint(character->buypoint);
    character->buy = true;
    if (auto* cell = cellOf(*character)) cell->ApplyLock(false);
    if (auto* characters = CharacterDataManager::Instance()) characters->SaveCharacterData();
    playSound(GAME_SOUND::speed_level_up);
    // Forced, because the character is already on display: without it the early return in
    // DisplayCharacterDesc() would leave the buy button and price showing instead of the level-up
    // button.
    ChangeSelectCharacter(character, true);
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_BuyCharacter(character->modelpath);
    notice("STR_NOTICE_BUY_SUCCESS");
}

// Hands the whole medal balance to UseMedal() as the amount to spend.
void CharacterControlManager::OnClickResetMedal() {
    if (auto* money = QVMoneyManager::Instance()) money->UseMedal(money->medal());
}

// The panel needs no refresh afterwards, since the balance is read again at each level-up or buy
// click.
void CharacterControlManager::OnClickAddPoint() {
    if (auto* money = QVMoneyManager::Instance()) money->AddPoint(10000);
}
