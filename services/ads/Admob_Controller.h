#pragma once
// The rewarded-video controller; a persistent single instance the loading scene copies from its
// template. It starts its own initialisation, which the advertising service fills in.

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class Admob_Controller : public ComponentBase {
public:
    static Admob_Controller* Instance() { return m_instatnce.get(); }
    void onCreate() override;
    // The advertising service's initialisation and the first video request.
    engine::Task Initialize();

    static inline engine::Handle<Admob_Controller> m_instatnce;
};
