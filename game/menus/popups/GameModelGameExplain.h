#pragma once
// The paged how-to-play popup: one page at a time, a next button until the last page, then the
// close button. Nothing in the game opens it.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"

class GameModelGameExplain : public ComponentFramework {
public:
    void start() override;

    void ActiveExplain(int nIndex);
    void OnClick_Next();
    void OnClick_Close();

    std::vector<engine::Handle<engine::SceneObject>> m_arrayExplain;
    engine::Handle<engine::SceneObject> m_goBtnNext;
    engine::Handle<engine::SceneObject> m_goBtnClose;
    engine::Handle<engine::Text> m_textNext;
    engine::Handle<engine::Text> m_textClose;
    int m_nExplainIndex = 0;
};
