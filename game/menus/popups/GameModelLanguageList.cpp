/*
 * Fills a scroll view with one row per entry of the language table when the popup starts. Each row
 * is built from a template resource, placed by its index and given its name, two-letter code and a
 * link back to this popup. Handles to the finished rows are kept so that a rebuild can destroy
 * them before it makes new ones.
 */
#include "game/menus/popups/GameModelLanguageList.h"

#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/popups/PopupSupport.h"

using namespace menupopup;

void GameModelLanguageList::start() {
    setLabel(m_textTitle, stringOf("STR_LANGUAGE_LIST"));
    UpdateLanguageList();
}

void GameModelLanguageList::UpdateLanguageList() {
    auto* tables = QVTableManager::Instance();
    if (!tables) return;
    const auto& languages = tables->GetLanguageDataList();
    if (languages.empty()) return;
    // Cleared only once there is something to show: a missing or empty table leaves the present
    // rows as they are.
    DeleteAllContentLanguage();
    engine::SceneObject* content = m_goScrollView_Content.get();
    if (!content) return;
    auto& templates = engine::Runtime::current().templates();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        engine::SceneObject* row = templates.instantiate(m_goContentLanguage, content);
        if (!row) {
            Debug::LogError("resource file not exist : " + m_goContentLanguage);
            break;
        }
        // Rows 0, 1 and 2 land at y -15, -45 and -75; with three languages the content below
        // becomes 15 + 90 = 105 tall.
        if (auto* rt = row->getComponent<engine::RectTransform>())
            rt->anchoredPosition = {kRowX, kRowTop - kRowStep * static_cast<float>(i)};
        auto* language = row->getComponent<ContentLanguage>();
        if (!language) continue;
        language->SetInfo(languages[i].strName, languages[i].strTwoLetterCode);
        language->m_goLanguageList = sceneObject();
        m_listContentLanguage.emplace_back(language);
    }
    // The content is as tall as its rows, so that every language can be scrolled to.
    if (auto* rt = content->getComponent<engine::RectTransform>())
        rt->sizeDelta.y = -kRowTop + kRowStep * static_cast<float>(languages.size());
}

void GameModelLanguageList::DeleteAllContentLanguage() {
    // A row whose handle no longer resolves is skipped, and its entry still goes with the clear.
    for (auto& row : m_listContentLanguage)
        if (auto* r = row.get()) r->sceneObject()->destroyImmediate();
    m_listContentLanguage.clear();
}

void GameModelLanguageList::OnClickClose() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
