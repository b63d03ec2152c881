#pragma once
// The controller of "Prologue": seven story pages on the first run, turned with a button; the
// press after the last page goes on to the stage screen. The prologue records nothing: whether
// it comes again is the loading scene's first-run rule.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"

class PrologueMgr : public ComponentBase {
public:
    void start() override;

    void ShowDialog();
    void OnClickedNext() { turnPage(); }
    void OnClickedStart() { turnPage(); }

    std::vector<std::string> m_listPrologueDialog;
    int m_nMaxPrologueDialogCount = 7;
    engine::Handle<engine::Text> m_textDialog;
    engine::Handle<engine::Text> m_textButtonNext;
    engine::Handle<engine::Text> m_textButtonStart;
    engine::Handle<engine::Button> m_btnNext;
    engine::Handle<engine::Button> m_btnStart;
    bool m_isProcessText = false;
    std::string m_strDialog;
    int m_nNowDialogIndex = 0;
    float m_fProcessTime = 0.0f;

    // The picture of each page, in page order (optional; a page without one keeps the last).
    engine::Handle<engine::Image> m_imagePage;
    std::vector<std::string> m_listPageArt;

private:
    void turnPage();
    int m_nShownPages = 0;
};
