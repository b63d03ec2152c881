#pragma once
// The runner models of the solo game; a persistent single instance the loading scene copies
// from its template. Its models come with the runner world.

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class RunnerManager : public ComponentBase {
public:
    static RunnerManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    static inline engine::Handle<RunnerManager> m_instatnce;
};
