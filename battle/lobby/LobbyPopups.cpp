/*
 * Builds and runs the lobby's popups: each fills itself in start, hands the user's pick to
 * BattleControlManager and closes through the WindowManager. The stage popup copies one button per
 * stage plus one for all stages, and a tapped button passes its index to the lobby. The runner
 * popup keeps the select flags in CharacterDataManager in step with its thumbnails before the
 * lobby changes its model. The wait popup does its leaving work in onDestroy, so it runs by
 * whatever way the popup ends.
 */
#include "battle/lobby/LobbyPopups.h"

#include "battle/connection/Network_Agent.h"
#include "battle/lobby/BattleControlManager.h"
#include "data/characters/CharacterDataManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/resources/PrefabLoader.h"
#include "game/menus/character/CharacterThumbnail.h"

namespace {

// Five columns centred on the container: x runs -240, -120, 0, 120, 240.
constexpr int kButtonsPerRow = 5;
constexpr float kButtonSpacing = 120.0f;
constexpr float kFirstColumnX = -240.0f;
constexpr float kFirstRowY = 200.0f;
constexpr int kAllFontSize = 40;

void popSelf(engine::SceneObject* self) {
    if (auto* windows = WindowManager::Instance()) windows->Pop(self);
}

}  // namespace

// --- wait ---

void GameModelBattleWait::start() {
    // Without a string table, or without the key in it, the built-in English text is shown.
    auto* table = QVTableManager::Instance();
    if (auto* desc = m_textDesc.get())
        desc->setText(table && table->IsKey("STR_BATTLE_WAIT") ? table->GetString("STR_BATTLE_WAIT") : kDefaultText);
}

void GameModelBattleWait::Close() { popSelf(sceneObject()); }

void GameModelBattleWait::onDestroy() {
    Debug::LogWarning("call GameModelBattleWait ondestroy");
    auto* agent = battle::Network_Agent::Instance();
    // The in-game flag tells a wait that became a battle from one that was left. It must be set
    // before this popup is destroyed for a match, or the room would be left.
    if (agent && !agent->m_isInGame) agent->ExitRoom();
    if (auto* lobby = BattleControlManager::Instance()) lobby->OnBattleWaitClosed();
}

// --- stages ---

glm::vec2 GameModelSelectStageBattle::ButtonPosition(int i) {
    // For i = 7 the column is 2 and the row 1, which gives (0, 80).
    return {static_cast<float>(i % kButtonsPerRow) * kButtonSpacing + kFirstColumnX,
            kFirstRowY - static_cast<float>(i / kButtonsPerRow) * kButtonSpacing};
}

void GameModelSelectStageBattle::MakeStageButton() {
    engine::SceneObject* holder = m_goParentStageButton.get();
    if (!holder) return;
    auto* progress = StageSectionManager::Instance();
    // With no progress data there are no stage buttons, and the all-stages button takes slot 0.
    const int stages = progress ? progress->m_nMaxStageIndex + 1 : 0;
    bool allOpen = true;
    // Returns false when the template gives no usable button. The caller then stops, so a missing
    // template is logged once and not once per stage.
    auto place = [&](int slot, int stageIndex, bool open) {
        engine::SceneObject* copy = PrefabLoader::load(m_prefabStageButton, holder);
        auto* button = copy ? copy->getComponent<StageBattleButton>() : nullptr;
        if (!button) {
            Debug::LogError("GameModelSelectStageBattle : no stage button template " + m_prefabStageButton);
            if (copy) copy->destroyImmediate();
            return false;
        }
        button->SetButtonInfo(stageIndex, open);
        if (auto* rt = copy->getComponent<engine::RectTransform>()) rt->anchoredPosition = ButtonPosition(slot);
        return true;
    };
    for (int i = 0; i < stages; ++i) {
        // The lock of a stage's first section stands for the whole stage; a stage without section
        // data counts as open.
        auto first = progress->GetSectionData(i, 0);
        const bool open = !first || !first->isLock;
        if (first && !open) allOpen = false;
        if (!place(i, i, i == 0 || open)) return;
    }
    // The all-stages button follows the last stage: with 12 stages it takes slot 12, at (0, -40).
    place(stages, kAllStages, allOpen);
}

void GameModelSelectStageBattle::Close() { popSelf(sceneObject()); }

void StageBattleButton::SetButtonInfo(int nStageIndex, bool isActive) {
    m_nStageIndex = nStageIndex;
    if (auto* label = m_textStage.get()) {
        if (nStageIndex == GameModelSelectStageBattle::kAllStages) {
            label->setText("ALL");
            label->fontSize = kAllFontSize;
        } else {
            label->setText(std::to_string(nStageIndex + 1));
        }
    }
    if (auto* open = m_goActive.get()) open->setActive(isActive);
    if (auto* locked = m_goDeActive.get()) locked->setActive(!isActive);
}

void StageBattleButton::OnClicked() {
    if (auto* lobby = BattleControlManager::Instance()) lobby->SetStageIndex(m_nStageIndex);
    // Closing comes last because it takes this button down together with the popup.
    if (auto* popup = GameModelSelectStageBattle::Instance()) popup->Close();
}

// --- characters ---

void GameModelSelectCharacter::MakeCharacterThumbnail() {
    auto* characters = CharacterDataManager::Instance();
    if (!characters) return;
    // The tap callback holds a handle and not a bare pointer, so a tap after the popup has gone
    // finds null and does nothing.
    engine::Handle<GameModelSelectCharacter> self(this);
    placeCharacterThumbnails(characters->GetCharacterList(), m_arrayThumbnailAnchor, m_prefabCharacterThumbnail,
                             "GameModelSelectCharacter", [self, characters](CharacterThumbnail& cell, const auto& data) {
                                 cell.m_onTapped = [self](const std::shared_ptr<CharacterData>& picked) {
                                     if (auto* popup = self.get()) popup->ClickedThumbnail(picked);
                                 };
                                 if (data->select) characters->m_SelectCharacterData = data;
                             });
}

void GameModelSelectCharacter::ClickedThumbnail(const std::shared_ptr<CharacterData>& _data) {
    if (!_data || !_data->buy) return;
    // The selection is stored first, so that the lobby applies the new runner.
    ChangeSelectCharacter(_data, false);
    if (auto* lobby = BattleControlManager::Instance()) lobby->ApplyCharacterModel();
    Close();
}

// Compares pointers, so _data must be an entry of the manager's own list. Null would clear every
// select flag and leave the manager's selected character as it was.
void GameModelSelectCharacter::ChangeSelectCharacter(const std::shared_ptr<CharacterData>& _data, bool) {
    auto* characters = CharacterDataManager::Instance();
    if (!characters) return;
    for (const auto& data : characters->GetCharacterList()) {
        if (!data) continue;
        data->select = data == _data;
        if (data->select) characters->m_SelectCharacterData = data;
        // A thumbnail of another screen is gone with its scene; only this popup's cells remain.
        if (auto* cell = dynamic_cast<CharacterThumbnail*>(data->thumbnail.get())) cell->ApplySelect(data->select);
    }
}

void GameModelSelectCharacter::Close() { popSelf(sceneObject()); }
