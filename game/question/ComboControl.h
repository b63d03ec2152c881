#pragma once
// Right answers in a row, with one light per step; a combo completes on the 11th right answer in
// a row and on every 10th after it. Shared with the battle board.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ImageMoveAndAlpha;

class OneComboControl : public engine::Component {
public:
    // Every image of the light rises and fades out within a second.
    void Action();

    std::vector<engine::Handle<ImageMoveAndAlpha>> m_arrayImageMoveAlpha;
};

class ComboControl : public engine::Component {
public:
    void ProcessSuccess();
    void ProcessFail() { m_nNowComboCount = -1; }
    bool IsComboComplete() const { return m_nNowComboCount > 9; }
    int GetNowComboCount() const { return m_nNowComboCount; }

    std::vector<engine::Handle<OneComboControl>> m_arrayCombo;
    int m_nNowComboCount = -1;
};
