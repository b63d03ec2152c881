#pragma once
// The controller of "Ending": eight story pages after the first clear of the course's last
// section, with the menu music; the press after the last page goes on to the stage screen.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class EndingMgr : public ComponentBase {
public:
    void start() override;

    void ShowDialog();
    void OnClickedNext();

    std::vector<std::string> m_listPrologueDialog;
    engine::Handle<engine::Text> m_textDialog;
    engine::Handle<engine::Text> m_textButton;

    // The picture of each page, in page order (optional; a page without one keeps the last).
    engine::Handle<engine::Image> m_imagePage;
    std::vector<std::string> m_listPageArt;

private:
    int m_nShownPages = 0;
};
