#pragma once
// One button of the stage popup: its stage number and its open or locked face.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class StageButton : public engine::Component {
public:
    void SetButtonInfo(int nStageIndex, bool isActive);
    // Shows its stage on the screen unless it is shown already, then closes the popup.
    void OnClicked();

    int m_nStageIndex = 0;
    engine::Handle<engine::Text> m_textStage;
    engine::Handle<engine::SceneObject> m_goActive;
    engine::Handle<engine::SceneObject> m_goDeActive;
};
