#pragma once
// The feedback popups of a game or battle scene: one fail popup per wrong answer, each taken
// from a shuffled deck of popup templates so that every template shows once per pass.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class QuestionResultMgr : public engine::Component {
public:
    static QuestionResultMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override { m_instatnce = this; }

    void Display_Fail();
    void Display_Success();
    // The next template path of a deck; empty when the deck has no template at all.
    std::string Get_Prefab_Fail();
    std::string Get_Prefab_Success();
    void Reset_Result_Fail();
    void Reset_Result_Success();

    static inline engine::Handle<QuestionResultMgr> m_instatnce;

    engine::Handle<engine::SceneObject> m_goParentDisplay;
    std::vector<std::string> m_prefab_result_success;  // template paths
    std::vector<std::string> m_prefab_result_fail;
    std::vector<std::string> m_listPrefab_Result_Success;
    std::vector<std::string> m_listPrefab_Result_Fail;
    // Draws an integer in [a, b); the run's random source unless a test scripts it.
    std::function<int(int, int)> m_randomRange;

private:
    engine::SceneObject* show(const std::string& path, float missingFadeTime, bool addEase);
    void refill(std::vector<std::string>& deck, const std::vector<std::string>& templates);
};
