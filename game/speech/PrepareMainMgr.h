#pragma once
// The controller of "PrepareMain": walks the pronunciation preparation list, one word every
// third frame, has each word's clip made ready without playing it, moves the bar, and then
// enters "Main". The game's questions play only clips already in memory.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"

class PrepareMainMgr : public ComponentBase {
public:
    static PrepareMainMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    // The walk; a task resumed once per frame.
    engine::Task DownLoadAlphabetSound();
    void ApplyLoadingBar(float _fLength);

    // Set at creation without a test: the manager of the scene being shown.
    static inline engine::Handle<PrepareMainMgr> m_instatnce;
    engine::Handle<engine::Text> m_textTryRepeatWord;
    engine::Handle<engine::Slider> m_slider;
    float m_fMaxLength = 0.0f;
    float m_fNowLength = 0.0f;
    float m_fTargetLength = 0.0f;
};
