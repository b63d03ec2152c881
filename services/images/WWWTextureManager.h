#pragma once
// Word pictures downloaded from the word-content server. Until the download lands, no picture
// is ever available: ApplyImage only logs and never shows the signal object, so the callers'
// word-image buttons stay hidden.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

class WWWTextureManager : public engine::Component {
public:
    static WWWTextureManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    // Puts the word's picture on `image` (or `placeholder` meanwhile) and shows `signal` once the
    // picture is there. Static so that callers need no instance.
    static void ApplyImage(const std::string& word, engine::Image* image, engine::Image* placeholder,
                           engine::SceneObject* signal);

    static inline engine::Handle<WWWTextureManager> m_instatnce;
};
