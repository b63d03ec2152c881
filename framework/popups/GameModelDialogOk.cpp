/*
 * Fills the button labels of both dialogs from the string table and closes a dialog by passing its
 * scene object to the window manager. Yes and No do the same here; what an answer leads to is
 * added to the buttons' click events elsewhere.
 */
#include "framework/popups/GameModelDialogOk.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "framework/popups/WindowManager.h"

namespace {
void applyString(engine::Text* label, const char* key) {
    if (!label) return;
    if (QVTableManager* strings = QVTableManager::Instance()) label->setText(strings->GetString(key));
}
}  // namespace

void GameModelDialogOk::start() { applyString(txtOK.get(), "STR_OK"); }

void GameModelDialogOk::OnClickOk() { WindowManager::Instance()->Pop(sceneObject()); }

void GameModelDialogYesNo::start() {
    applyString(txtOK.get(), "STR_OK");
    applyString(txtCancel.get(), "STR_CANCEL");
}

void GameModelDialogYesNo::OnClickYes() { WindowManager::Instance()->Pop(sceneObject()); }

void GameModelDialogYesNo::OnClickNo() { WindowManager::Instance()->Pop(sceneObject()); }
