#pragma once
// The part the ad cool-down and the free-medal timer share: whole seconds left that count down
// on game time while the game runs and go on counting while it is paused or closed. The seconds
// left and the moment they were saved live under two preference keys (the moment in the form of
// TimerTimeStamp); on restoring, the wall-clock time since that moment comes back for the owner
// to settle by its own rule.

#include "engine/core/Component.h"

class PersistentCountdown {
public:
    constexpr PersistentCountdown(const char* keyLastTime, const char* keyLastCheckSeconds, int fullSeconds)
        : m_keyLastTime(keyLastTime), m_keyLastCheckSeconds(keyLastCheckSeconds), m_fullSeconds(fullSeconds) {}

    // Sets `seconds` to the stored seconds left (the full count when none are stored) and
    // answers the wall-clock seconds since they were saved: 0 when no moment is stored, or when
    // the stored one is no time stamp (logged), so what is left is kept rather than guessed at.
    double restore(int& seconds) const;
    // Stores `seconds` with the moment now.
    void save(int seconds) const;

    // Adds a frame's game time to `fraction`; at a whole second, one at most a frame, takes it
    // off `fraction` and `seconds` and answers true. The fraction carries on.
    static bool tick(int& seconds, float& fraction, float deltaTime);

private:
    const char* m_keyLastTime;
    const char* m_keyLastCheckSeconds;
    int m_fullSeconds;
};

// The owner of such a count-down: it settles the time away when it starts and at every resume,
// and saves at every pause and at quit. Only the registered copy (the first; the loading scene
// entered again makes others) takes part, so time away is never paid twice.
class PersistentCountdownComponent : public engine::Component {
public:
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    bool isDisplay() const { return m_isDisplay; }
    bool registered() const { return m_registered; }

    // Settles the time since the last save by the owner's rule, then saves.
    virtual void ProcessApplyLastTimeNowTime() = 0;
    virtual void SaveNowTime() = 0;

    bool m_isDisplay = true;
    float m_fCheckTime = 0.0f;

protected:
    bool m_registered = false;
};
