#pragma once
// The controller of the shop screen "Shop": its captions, the back button, and the free-medal
// button, which offers a rewarded video worth one medal unless the video cool-down still runs.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class ShopControlMgr : public ComponentBase {
public:
    static ShopControlMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    void OnClick_Buy_Medal_Free();
    void OnClick_Prev();
    // Medals and points to 0: for trying the shop by hand; nothing in the game binds it.
    void OnClick_Reset();

    static inline engine::Handle<ShopControlMgr> m_instatnce;
    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textPrev;
    // The other captions of the screen (menu bar, offer) and their string keys.
    std::vector<std::pair<engine::Handle<engine::Text>, std::string>> m_extraCaptions;
};
