#pragma once
// The controller of a title scene that no flow of the game loads: its start button opens the
// word book.

#include "engine/core/Component.h"

class TitleController : public engine::Component {
public:
    void OnStartButtonClicked();
};
