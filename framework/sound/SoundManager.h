#pragma once
// Named pools of audio channels, kept for the whole run. The pools "music", "voice" and
// "effect" are made when the manager is created; any other name gets a pool on first request.

#include <map>
#include <string>

#include "engine/core/Handle.h"
#include "framework/core/UniqueComponent.h"
#include "framework/sound/SoundPlayer.h"

class SoundManager : public UniqueComponent<SoundManager> {
public:
    void onCreate() override;

    // The pool of that name: a child object of the manager's object named after it.
    SoundPlayer* GetPlayer(const std::string& name);

    static SoundPlayer* MusicPlayer() { return Instance()->GetPlayer("music"); }
    static SoundPlayer* VoicePlayer() { return Instance()->GetPlayer("voice"); }
    static SoundPlayer* EffectPlayer() { return Instance()->GetPlayer("effect"); }

    std::map<std::string, engine::Handle<SoundPlayer>> players;
};
