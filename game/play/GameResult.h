#pragma once
// The result popup of a solo game: distance, best distance, stars, the marathon box and the
// quests advanced; reports a final section to the game services, offers sharing, and its OK
// leaves the game scene.

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class GameResultStarControl;

class GameResult : public ComponentBase {
public:
    using Action = std::function<void()>;

    void start() override;

    void SetInfo(float fNowDistance, float fBestDistance, int nRewardStarCount, float _fMarathonRun);
    void OnClick_OK();
    engine::SceneObject* PushYesNo(const std::string& title, const std::string& desc, Action actionYes, Action actionNo);
    void EndInGame();
    void RecommendToFriend();
    void OnClick_Facebook();
    void OnClick_Twitter();
    void OnClick_Instagram();

    // "Lexidash 3stage 812m": the stage counted from 1 and the distance label as shown.
    std::string ShareText() const;
    // The content language, or the device's system language name while none is chosen.
    static std::string AnalyticsLanguage();
    // The name the scene after this game has: the word book, the ending or the stage screen.
    static std::string NextSceneName();

    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Text> m_textInfo;
    engine::Handle<engine::Text> m_textNowDistance_desc;
    engine::Handle<engine::Text> m_textBestDistance_desc;
    engine::Handle<engine::Text> m_textNowDistance;
    engine::Handle<engine::Text> m_textBestDistance;
    engine::Handle<engine::Text> m_textBtnBack;
    engine::Handle<engine::Text> m_textBtnFacebook;
    engine::Handle<engine::Text> m_textBtnTwitter;
    engine::Handle<engine::SceneObject> m_goMarathonResult;
    engine::Handle<GameResultStarControl> m_starControl;
    std::string m_goPopupYesNo = "Prefabs/Popup/Popup DialogYesNo";
};

