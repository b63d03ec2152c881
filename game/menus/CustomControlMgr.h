#pragma once
// The controller of the word book screen "CustomWord": captions, the menu music, the review
// prompt, and the back button to the stage screen.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class CustomControlMgr : public ComponentBase {
public:
    static CustomControlMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    void OnPrevButtonClicked();

    static inline engine::Handle<CustomControlMgr> m_instatnce;
    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textPrev;
    // The menu bar's captions and their string keys.
    std::vector<std::pair<engine::Handle<engine::Text>, std::string>> m_extraCaptions;
};
