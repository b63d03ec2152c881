#pragma once
// A one-line message that shows opaque in place and fades out within a second.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class ImageMoveAndAlpha;

class MentControl : public engine::Component {
public:
    void onCreate() override;
    // Shows the message; a new one restarts the fade at once.
    void Action(const std::string& message);

    engine::Handle<ImageMoveAndAlpha> m_moveAlpha;
    engine::Handle<engine::Text> m_textMent;
};
