#pragma once
// One cell of a character grid (the character screen, the battle lobby's character popup): the
// character's sprite, a select mark and a lock mark. A tap goes to the screen that shows the
// grid; the cell itself changes nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/characters/Tbl_Character.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/core/ComponentBase.h"

class CharacterThumbnail : public ComponentBase {
public:
    // Takes the image of its own object as m_thumbnail and listens to the pointer-down button
    // of its own object.
    void start() override;

    // Remembers the record and shows it: sprite, select mark = `select`, lock mark = not `buy`.
    void SetInfo(std::shared_ptr<CharacterData> _data);
    void ApplySelect(bool isSelect);
    void ApplyLock(bool isLock);
    // The tap: the button sound, then the character screen's ClickedThumbnail, if one is open,
    // then m_onTapped.
    void OnButtonCharacter();

    const std::shared_ptr<CharacterData>& characterData() const { return m_characterData; }

    engine::Handle<engine::Image> m_thumbnail;
    engine::Handle<engine::SceneObject> m_goSelect;
    engine::Handle<engine::SceneObject> m_goLock;
    std::shared_ptr<CharacterData> m_characterData;
    // Set by a grid of another screen (the battle lobby's popup) on the cells it makes.
    std::function<void(const std::shared_ptr<CharacterData>&)> m_onTapped;

private:
    bool m_listening = false;
};

// Fills a grid: one cell from `cellTemplate` under each anchor, in the list's order, with the
// character's sprite loaded on first use and its thumbnail set to the cell; `made` sees each cell.
// More characters than anchors is logged and the rest left out; a template that gives no cell
// is logged once under `owner` and the grid stays as far as it got.
void placeCharacterThumbnails(const std::vector<std::shared_ptr<CharacterData>>& list,
                              const std::vector<engine::Handle<engine::SceneObject>>& anchors,
                              const std::string& cellTemplate, const std::string& owner,
                              const std::function<void(CharacterThumbnail&, const std::shared_ptr<CharacterData>&)>& made);
