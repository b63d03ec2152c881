#pragma once
// The result popup's box for the marathon metres a first clear credited.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class MarathonDialog : public engine::Component {
public:
    void SetDialog(float _distance);

    engine::Handle<engine::Text> m_textDialog;
    engine::Handle<engine::Text> m_textDistance;
};
