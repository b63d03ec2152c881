/*
 * Shows feedback popups drawn from two shuffled decks of template paths, one for right answers and
 * one for wrong. The display methods take the front path, refilling the deck when it is empty, and
 * show puts a copy under m_goParentDisplay. From then on the popup's QuestionResult fades and
 * destroys it.
 */
#include "game/question/QuestionResultMgr.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/logging/Debug.h"
#include "framework/popups/PopupComponents.h"
#include "game/question/QuestionResult.h"

void QuestionResultMgr::refill(std::vector<std::string>& deck, const std::vector<std::string>& templates) {
    deck.insert(deck.end(), templates.begin(), templates.end());
    // Shuffles from the back: with 3 paths, an index from 0 to 2 is swapped with 2, then one from
    // 0 to 1 with 1. Either random source must leave k itself out, or the swap would run past the
    // end.
    for (int k = static_cast<int>(deck.size()); k >= 2; --k) {
        const int r = m_randomRange ? m_randomRange(0, k) : engine::Random::shared().range(0, k);
        std::swap(deck[static_cast<std::size_t>(r)], deck[static_cast<std::size_t>(k - 1)]);
    }
}

void QuestionResultMgr::Reset_Result_Fail() { refill(m_listPrefab_Result_Fail, m_prefab_result_fail); }
void QuestionResultMgr::Reset_Result_Success() { refill(m_listPrefab_Result_Success, m_prefab_result_success); }

std::string QuestionResultMgr::Get_Prefab_Fail() {
    if (m_listPrefab_Result_Fail.empty()) Reset_Result_Fail();
    // Still empty after a refill means no templates were set, and front() on an empty vector is
    // undefined.
    if (m_listPrefab_Result_Fail.empty()) return {};
    std::string front = m_listPrefab_Result_Fail.front();
    m_listPrefab_Result_Fail.erase(m_listPrefab_Result_Fail.begin());
    return front;
}

std::string QuestionResultMgr::Get_Prefab_Success() {
    if (m_listPrefab_Result_Success.empty()) Reset_Result_Success();
    if (m_listPrefab_Result_Success.empty()) return {};
    std::string front = m_listPrefab_Result_Success.front();
    m_listPrefab_Result_Success.erase(m_listPrefab_Result_Success.begin());
    return front;
}

engine::SceneObject* QuestionResultMgr::show(const std::string& path, float missingFadeTime, bool addEase) {
    engine::SceneObject* popup =
        engine::Runtime::current().templates().instantiate(path, m_goParentDisplay.get());
    if (!popup) return nullptr;
    // The fade time applies only to a component added here; a template with its own QuestionResult
    // keeps its own time.
    if (!popup->getComponent<QuestionResult>()) popup->addComponent<QuestionResult>()->setFadeTime(missingFadeTime);
    if (addEase && !popup->getComponent<PopupEase>()) popup->addComponent<PopupEase>();
    if (auto* rt = popup->getComponent<engine::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
    return popup;
}

void QuestionResultMgr::Display_Fail() {
    std::string path = Get_Prefab_Fail();
    if (path.empty()) {
        Debug::Log("Display_Fail goPrefab is null");
        return;
    }
    // The path has already left the deck, so a failed copy uses up its turn.
    if (!show(path, 0.5f, false)) Debug::Log("Display_Fail goPrefab is null");
}

void QuestionResultMgr::Display_Success() {
    std::string path = Get_Prefab_Success();
    if (path.empty()) {
        Debug::Log("Display_Success goPrefab is null");
        return;
    }
    if (!show(path, 0.2f, true)) Debug::Log("Display_Success goPrefab is null");
}
