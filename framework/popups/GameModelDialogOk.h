#pragma once
// The component of the OK dialog's template.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

class GameModelDialogOk : public engine::Component {
public:
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtDesc;
    engine::Handle<engine::Button> btnOk;
    engine::Handle<engine::Text> txtOK;  // may be unset

    // Labels come from the UI strings once the dialog is shown.
    void start() override;
    void OnClickOk();
};

class GameModelDialogYesNo : public engine::Component {
public:
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtDesc;
    engine::Handle<engine::Button> btnNo;
    engine::Handle<engine::Button> btnYes;
    engine::Handle<engine::Text> txtOK;      // the Yes label; may be unset
    engine::Handle<engine::Text> txtCancel;  // the No label; may be unset

    void start() override;
    void OnClickYes();
    void OnClickNo();
};
