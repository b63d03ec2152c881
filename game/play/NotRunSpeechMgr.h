#pragma once
// The runner's complaints while it stands without energy: after 5 s a phrase shows for 1 s
// every 3 s, from the short-idle deck until 30 s of standing and from the long-idle deck after.

#include <string>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class NotRunSpeechMgr : public ComponentBase {
public:
    LEXI_NESTED_ENUM(SPEECH_STATE, int, NONE = 0, SPEECH = 1, SPEECH_WAIT = 2, NEXT_SPEECH_WAIT = 3)

    static NotRunSpeechMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    void Check_NotRun(float _energy);
    std::string GetSpeech(float _fNotRunTime);
    void ShuffleSpeechLow();
    void ShuffleSpeechHigh();
    void ApplySpeechBubble(const std::string& _text);

    // The bubble's line break: texts over 7 characters get their first space at or after
    // the middle minus two turned into a line break. Counted in characters, not bytes.
    static std::string BreakBubbleLine(const std::string& _text);

    static inline engine::Handle<NotRunSpeechMgr> m_instatnce;

    engine::Handle<engine::SceneObject> m_goSpeechBubble;
    engine::Handle<engine::Text> m_textBubble;
    float m_fNotRunSpeechTime = 0.0f;
    float m_fShowSpeechTime = 0.0f;
    float m_fNextSpeechTime = 0.0f;
    SPEECH_STATE m_speechState = SPEECH_STATE::NONE;
    std::vector<std::string> m_listSpeechLow;
    std::vector<std::string> m_listSpeechHigh;
    int m_nIndexLow = 0;
    int m_nIndexHigh = 0;

private:
    static void shuffle(std::vector<std::string>& deck);
    void showBubble(bool on);
};
