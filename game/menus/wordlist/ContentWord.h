#pragma once
// One row of the word-list popup: the word and its meaning on one of two alternating
// backgrounds. A tap speaks the word and flashes the row; rows of the word book also carry an
// edit button that opens the edit popup with the row's record.

#include <memory>
#include <string>

#include "data/words/Tbl_Word_Data.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ContentWord : public engine::Component {
public:
    void onCreate() override;
    void start() override;
    void update() override;

    // Shows the edit button when `isActiveEdit`; never hides it again. The row keeps the record
    // itself (the table's own), so an edit made through it changes the table.
    void SetInfo(const std::string& alphabet, const std::string& mean, bool isActiveEdit,
                 std::shared_ptr<Tbl_Word_Data> wordData);
    void Active_Back();
    void Active_Back_2();

    void OnClick_Content();
    void OnClick_Edit();
    void OnClick_AddMyWordList() {}
    void CheckActiveAddMyWordListButton() {}

    engine::Handle<engine::SceneObject> m_back;
    engine::Handle<engine::SceneObject> m_back_2;
    engine::Handle<engine::Image> m_back_click;
    engine::Handle<engine::Text> m_textAlphabet;
    engine::Handle<engine::Text> m_textMean;
    engine::Handle<engine::SceneObject> m_goBtnEdit;
    engine::Handle<engine::Text> m_textEdit;
    std::shared_ptr<Tbl_Word_Data> m_wordData;
    bool m_isClickAlphadown = false;
};
