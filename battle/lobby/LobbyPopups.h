#pragma once
// The battle lobby's three popups: the wait for an opponent, the stage choice (one button per
// stage and one for all stages) and the runner choice among the owned characters.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "data/characters/Tbl_Character.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"

// Shown while the game server looks for an opponent. However it closes, a wait that did not
// turn into a battle leaves the room (and so can never be charged for).
class GameModelBattleWait : public ComponentFramework {
public:
    static constexpr const char* kDefaultText = "Looking for an opponent...";
    static GameModelBattleWait* Instance() { return m_instatnce.get(); }

    void awake() override { m_instatnce = this; }
    void start() override;
    void onDestroy() override;
    void OnCloseClicked() { Close(); }
    void Close();
    void Onclick_Test() {}

    static inline engine::Handle<GameModelBattleWait> m_instatnce;
    engine::Handle<engine::Text> m_textDesc;
};

class StageBattleButton : public engine::Component {
public:
    void SetButtonInfo(int nStageIndex, bool isActive);
    // The lobby shows this stage; the popup closes.
    void OnClicked();

    int m_nStageIndex = 0;
    engine::Handle<engine::Text> m_textStage;
    engine::Handle<engine::SceneObject> m_goActive;
    engine::Handle<engine::SceneObject> m_goDeActive;
};

class GameModelSelectStageBattle : public ComponentFramework {
public:
    static constexpr int kAllStages = 100;
    static GameModelSelectStageBattle* Instance() { return m_instatnce.get(); }

    void awake() override { m_instatnce = this; }
    void start() override { MakeStageButton(); }
    void MakeStageButton();
    void OnCloseClicked() { Close(); }
    void Close();

    // The place of the i-th button under the container: five to a row, rows 120 apart.
    static glm::vec2 ButtonPosition(int i);

    static inline engine::Handle<GameModelSelectStageBattle> m_instatnce;
    engine::Handle<engine::SceneObject> m_goParentStageButton;
    std::string m_prefabStageButton;
};

class GameModelSelectCharacter : public ComponentFramework {
public:
    static GameModelSelectCharacter* Instance() { return m_instatnce.get(); }

    void awake() override { m_instatnce = this; }
    void start() override { MakeCharacterThumbnail(); }
    void MakeCharacterThumbnail();
    // An owned character becomes the runner and the popup closes; any other does nothing.
    void ClickedThumbnail(const std::shared_ptr<CharacterData>& _data);
    void ChangeSelectCharacter(const std::shared_ptr<CharacterData>& _data, bool _forceDisplay);
    void OnCloseClicked() { Close(); }
    void Close();

    static inline engine::Handle<GameModelSelectCharacter> m_instatnce;
    std::string m_prefabCharacterThumbnail;
    std::vector<engine::Handle<engine::SceneObject>> m_arrayThumbnailAnchor;
};
