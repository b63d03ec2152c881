#pragma once
// The pause popup of a solo game: once its pop-in has landed it stops game time; it returns
// to the game or leaves for the stage or word-book screen without saving anything.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class GamePause : public ComponentBase {
public:
    void start() override;
    void update() override;

    void OnClickedReturnGame();
    void OnClickedExitGame();

    engine::Handle<engine::Text> m_textReturnGame;
    engine::Handle<engine::Text> m_textExitGame;
    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::SceneObject> m_blackScreen;
    bool m_isTimeScaleConvert = false;
    engine::Handle<engine::RectTransform> m_rt;

private:
    // The scale seen in the previous frame: the ease passes 1 on its way up to 1.1, so 1 alone
    // does not mean it has landed.
    glm::vec2 m_lastScale{0.0f, 0.0f};
};
