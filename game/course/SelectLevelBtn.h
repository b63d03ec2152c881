#pragma once
// The look of a course button: its normal face at start, its clicked face once chosen. Nothing
// turns it back; the scene is left right after the click.

#include "engine/render/Images.h"
#include "engine/core/Component.h"

class SelectLevelBtn : public engine::Component {
public:
    void start() override;
    void OnClicked();

    engine::SpriteRef m_spriteNormal;
    engine::SpriteRef m_spriteClicked;
};
