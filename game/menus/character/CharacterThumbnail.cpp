/*
 * Fills character grids and keeps each cell showing its CharacterData record.
 * placeCharacterThumbnails copies one cell per anchor, sees that the record has its sprite and
 * hands the record to SetInfo, which paints the sprite, the select mark and the lock. From then on
 * the two are linked: the cell shares ownership of the record, and the record's thumbnail points
 * back at the cell. A press runs from ButtonPointerDown through OnButtonCharacter to the open
 * character screen and then to m_onTapped.
 */
#include "game/menus/character/CharacterThumbnail.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/characters/CharacterDataManager.h"
#include "framework/logging/Debug.h"
#include "framework/resources/PrefabLoader.h"
#include "framework/sound/GameSoundManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/menus/character/CharacterControlManager.h"

void CharacterThumbnail::start() {
    if (auto* image = sceneObject()->getComponent<engine::Image>()) m_thumbnail = image;
    // SetInfo may have run before start; the sprite goes to the image found here.
    if (m_characterData) {
        if (auto* image = m_thumbnail.get()) image->sprite = m_characterData->characterSprite;
    }
    // Without this flag a second start would add the listener again, and one press would be
    // reported twice.
    if (m_listening) return;
    if (auto* button = sceneObject()->getComponent<ButtonPointerDown>()) {
        // The listener keeps a handle instead of `this`, so a press that comes after the cell is
        // gone finds null and does nothing.
        engine::Handle<CharacterThumbnail> self(this);
        button->onPointerDown.add([self] {
            if (auto* cell = self.get()) cell->OnButtonCharacter();
        });
        m_listening = true;
    }
}

void CharacterThumbnail::SetInfo(std::shared_ptr<CharacterData> _data) {
    m_characterData = std::move(_data);
    if (!m_characterData) {
        Debug::LogError("CharacterThumbnail : no character");
        return;
    }
    // A missing sprite is logged but does not end the call: the image gets the null sprite and
    // both marks are still set.
    if (!m_characterData->characterSprite) Debug::LogError(m_characterData->uipath + " sprite is null");
    if (auto* image = m_thumbnail.get()) image->sprite = m_characterData->characterSprite;
    ApplySelect(m_characterData->select);
    ApplyLock(!m_characterData->buy);
}

void CharacterThumbnail::ApplySelect(bool isSelect) {
    if (auto* mark = m_goSelect.get()) mark->setActive(isSelect);
}

void CharacterThumbnail::ApplyLock(bool isLock) {
    if (auto* mark = m_goLock.get()) mark->setActive(isLock);
}

void CharacterThumbnail::OnButtonCharacter() {
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(GAME_SOUND::button, false);
    if (!m_characterData) return;
    if (auto* screen = CharacterControlManager::Instance()) screen->ClickedThumbnail(m_characterData);
    if (m_onTapped) m_onTapped(m_characterData);
}

void placeCharacterThumbnails(const std::vector<std::shared_ptr<CharacterData>>& list,
                              const std::vector<engine::Handle<engine::SceneObject>>& anchors,
                              const std::string& cellTemplate, const std::string& owner,
                              const std::function<void(CharacterThumbnail&, const std::shared_ptr<CharacterData>&)>& made) {
    if (list.size() > anchors.size())
        Debug::LogWarning(fmt::format("{} : {} characters, {} anchors", owner, list.size(), anchors.size()));
    auto* characters = CharacterDataManager::Instance();
    // Record i belongs to anchor i. With 12 records and 9 anchors, records 0 to 8 get cells; a
    // null record or a dead anchor leaves a gap, and the later ones do not move up.
    for (std::size_t i = 0; i < std::min(list.size(), anchors.size()); ++i) {
        const auto& data = list[i];
        engine::SceneObject* anchor = anchors[i].get();
        if (!data || !anchor) continue;
        engine::SceneObject* copy = PrefabLoader::load(cellTemplate, anchor);
        auto* cell = copy ? copy->getComponent<CharacterThumbnail>() : nullptr;
        if (!cell) {
            // Every cell comes from the same template: the next would fail the same way.
            Debug::LogError(owner + " : no cell template " + cellTemplate);
            if (copy) copy->destroyImmediate();
            return;
        }
        if (!data->characterSprite) {
            data->characterSprite = characters ? characters->GetCharacterSprite(data->uipath) : nullptr;
            if (!data->characterSprite) Debug::LogError("resource load fail : " + data->uipath);
        }
        cell->SetInfo(data);
        // A record has room for one thumbnail, so if two grids show the same record, it points to
        // the cell made last.
        data->thumbnail = cell;
        made(*cell, data);
    }
}
