#pragma once
// The user's options: the sound switch, the vibration switch and three volumes (background
// music, effects, spoken words). Placed once in the loading scene; the first copy registers
// in `m_instatnce`, is kept across scene loads and loads the options at once; a later copy
// stays inert. Every setter writes all five options with one explicit save, then has the
// sound manager apply the change. Values are stored as given: nothing is clamped.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class GameOptionManager : public engine::Component {
public:
    static GameOptionManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    int useSound() const { return m_nUseSound; }
    int useVibrate() const { return m_nUseVibrate; }
    float backgroundVolume() const { return m_fBackgroundVolume; }
    float effectVolume() const { return m_fEffectVolume; }
    float wordVolume() const { return m_fWordVolume; }

    void SetBackgroundVolume(float _volume);
    void SetEffectVolume(float _volume);
    void SetWordVolume(float _volume);
    void SetUseSound(int nUse);
    void SetUseVibrate(int nUse);

    void SaveOption();
    void LoadOption();

    static inline engine::Handle<GameOptionManager> m_instatnce;

    int m_nTestGameStyle = 0;
    int m_nUseSound = 1;
    // Written directly by the option popup's vibration toggle, which then calls SaveOption.
    int m_nUseVibrate = 1;
    float m_fBackgroundVolume = 0.1f;
    float m_fEffectVolume = 1.0f;
    float m_fWordVolume = 1.0f;
};
