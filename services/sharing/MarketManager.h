#pragma once
// Which store this build is for. Set on the component in its scene, never by code.

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

enum class marketType : int { Android_IOS = 0, ONE_STORE = 1 };

class MarketManager : public ComponentBase {
public:
    static MarketManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    static inline engine::Handle<MarketManager> m_instatnce;
    marketType m_marketType = marketType::Android_IOS;
};
