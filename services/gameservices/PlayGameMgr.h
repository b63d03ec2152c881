#pragma once
// The game-services manager (sign-in, leaderboards, achievements); a persistent single instance
// the loading scene copies from its template, the last manager it creates.

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class PlayGameMgr : public ComponentBase {
public:
    static PlayGameMgr* Instance() { return m_instatnce.get(); }
    void onCreate() override;
    // The one-time initialisation, which the game-services platform fills in.
    engine::Task Initialize();

    static inline engine::Handle<PlayGameMgr> m_instatnce;
};
