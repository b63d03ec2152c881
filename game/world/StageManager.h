#pragma once
// The stage pieces of the runner world; a persistent single instance the loading scene copies
// from its template. Its pieces come with the runner world.

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class StageManager : public ComponentBase {
public:
    static StageManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    static inline engine::Handle<StageManager> m_instatnce;
};
