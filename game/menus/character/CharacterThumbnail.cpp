#include "game/menus/character/CharacterThumbnail.h"

#include "framework/logging/Debug.h"
#include "framework/sound/GameSoundManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/menus/character/CharacterControlManager.h"

void CharacterThumbnail::start() {
    if (auto* image = sceneObject()->getComponent<engine::Image>()) m_thumbnail = image;
    // SetInfo may have run before start; the sprite goes to the image found here.
    if (m_characterData) {
        if (auto* image = m_thumbnail.get()) image->sprite = m_characterData->characterSprite;
    }
    if (m_listening) return;
    if (auto* button = sceneObject()->getComponent<ButtonPointerDown>()) {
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
