#pragma once
// The stage popup: one button per stage of the course, five to a row; an open stage's button
// shows that stage on the stage screen.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"

class GameModelSelectStage : public ComponentFramework {
public:
    static GameModelSelectStage* Instance() { return m_instatnce.get(); }

    void awake() override { m_instatnce = this; }
    // Captions, then the buttons.
    void start() override;

    void MakeStageButton();
    void OnCloseClicked() { Close(); }
    void Close();

    // Where the button of stage i sits under the button holder.
    static glm::vec2 ButtonPosition(int nStageIndex);
    // The first stage is always open; another is open unless its first section is locked.
    static bool IsStageOpen(int nStageIndex);

    static inline engine::Handle<GameModelSelectStage> m_instatnce;
    engine::Handle<engine::SceneObject> m_goParentStageButton;
    std::string m_prefabStageButton;
    // Captions, each optional: "STR_SELECT_STAGE" and "STR_SELECT_STAGE_DESC".
    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Text> m_textDesc;
};
