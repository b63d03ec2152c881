/*
 * Wires the close button when the popup is created, then fills in the title and the list when its
 * opener calls SetList. Closing asks the window manager to pop this popup's own scene object.
 */
#include "services/gameservices/GameServicesBoard.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "framework/popups/WindowManager.h"

namespace {
std::string uiString(const std::string& key) {
    QVTableManager* table = QVTableManager::Instance();
    return table ? table->GetString(key) : key;
}
}  // namespace

void GameServicesBoard::onCreate() {
    if (auto* close = btnClose.get()) {
        // The click callback outlives this call, so it holds a handle and looks the board up at
        // each click; when the handle yields nothing, the click does nothing.
        engine::Handle<GameServicesBoard> self(this);
        close->onClick.add([self] {
            if (auto* board = self.get()) board->OnClickClose();
        });
        if (auto* label = close->sceneObject()->getComponentInChildren<engine::Text>()) label->setText(uiString("STR_CLOSE"));
    }
}

void GameServicesBoard::SetList(const std::string& title, const std::vector<std::string>& lines) {
    if (auto* label = txtTitle.get()) label->setText(title);
    std::string text;
    // The break depends on the text so far, so empty lines at the front add none: "", "a", "b"
    // becomes "a" and "b" on two lines.
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    if (auto* label = txtList.get()) label->setText(text.empty() ? uiString("STR_GAME_SERVICES_EMPTY") : text);
}

void GameServicesBoard::OnClickClose() {
    if (WindowManager* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
