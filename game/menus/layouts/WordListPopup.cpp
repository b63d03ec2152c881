#include "game/menus/layouts/WordListPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"
#include "game/menus/layouts/MenuBar.h"
#include "game/menus/wordlist/ContentWord.h"
#include "game/menus/wordlist/GameModelAddWord.h"
#include "game/menus/wordlist/GameModelEditWord.h"
#include "game/menus/wordlist/GameModelWordList.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
namespace ui = engine::ui;

constexpr const char* kWordListPopup = "Prefabs/Popup/Popup DialogList";
constexpr const char* kContentWord = "Prefabs/Popup/Content Word";
constexpr const char* kAddWordPopup = "Prefabs/Popup/Popup AddWord";
constexpr const char* kEditWordPopup = "Prefabs/Popup/Popup EditWord";

using palette::kCream;
using palette::kCreamDark;
using palette::kInk;
using palette::kSoftInk;
using palette::kWell;

// The rows keep their fixed spacing of 30 units; the content is drawn this much larger so that
// a row is a comfortable touch target and its text reads well.
constexpr float kRowScale = 2.75f;
constexpr float kRowWidth = 196.0f;
constexpr float kRowHeight = 28.0f;

using menulayout::bind;
using menulayout::labelOf;

void buildContentWord(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->sizeDelta = {kRowWidth, kRowHeight};
    auto* row = root.addComponent<ContentWord>();
    auto* tap = root.addComponent<engine::Button>();

    SceneObject* back = ui::stretched(&root, "Back");
    ui::image(back, {}, kCream);
    SceneObject* back2 = ui::stretched(&root, "Back2");
    ui::image(back2, {}, kCreamDark);
    SceneObject* flash = ui::stretched(&root, "BackClick");
    auto* highlight = ui::image(flash, {}, Color::rgba8(255, 210, 63, 200));
    highlight->raycastTarget = false;
    tap->targetGraphic = ui::image(ui::stretched(&root, "Touch"), {}, Color{1, 1, 1, 0});

    // A word of the book's longest is shown smaller on one line rather than broken: its box has
    // room for a second line only at a size where breaking no longer pays.
    SceneObject* word = ui::rect(&root, "Alphabet", {-63, 0}, {64, 18});
    auto* alphabet = ui::text(word, "", 11, kInk, TextAlign::MiddleLeft);
    alphabet->fitDownTo(6);
    // A meaning takes the rest of the row (up to the edit button when there is one) and is
    // shown smaller when it needs more lines than the row holds.
    SceneObject* meaning = ui::rect(&root, "Mean", {32.5f, 0}, {123, 26});
    auto* mean = ui::text(meaning, "", 8, kSoftInk, TextAlign::MiddleLeft);
    mean->fitDownTo(5);

    auto* edit = ui::button(&root, "BtnEdit", {78, 0}, {34, 20}, "Sprites/UI/button_purple_normal", "", 8);

    row->m_back = back;
    row->m_back_2 = back2;
    row->m_back_click = highlight;
    row->m_textAlphabet = alphabet;
    row->m_textMean = mean;
    row->m_goBtnEdit = edit->sceneObject();
    row->m_textEdit = labelOf(edit);
    bind(tap, row, &ContentWord::OnClick_Content);
    bind(edit, row, &ContentWord::OnClick_Edit);
}

void buildWordListPopup(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {600, 800};
    ui::image(&root, "Sprites/UI/popup_panel");
    auto* model = root.addComponent<GameModelWordList>();

    SceneObject* bar = ui::rect(&root, "TitleBar", {0, 330}, {560, 112});
    ui::image(bar, "Sprites/UI/title_bar_blue");
    ui::image(ui::rect(bar, "Icon", {-205, 6}, {64, 64}), "Sprites/Icons/book");
    auto* title = ui::text(ui::rect(bar, "Title", {0, 6}, {330, 80}), "", 40);
    auto* closeIcon = ui::button(&root, "BtnCloseIcon", {262, 360}, {80, 80}, "Sprites/UI/close", "");

    auto* desc = ui::text(ui::rect(&root, "Desc", {0, 246}, {540, 48}), "", 24, kSoftInk);

    // The list: a masked viewport whose content hangs from its top edge.
    // The list, the add button and the bottom row keep inside the panel's inner border.
    SceneObject* view = ui::rect(&root, "ScrollView", {0, 10}, {556, 412});
    ui::image(view, {}, kWell);
    view->addComponent<engine::RectMask>();
    auto* scroll = view->addComponent<engine::ScrollRect>();
    // Rows sit 10 units left of the content's centre; the content makes up for it.
    SceneObject* content = ui::rect(view, "Content", {10.0f * kRowScale, -4}, {kRowWidth, 0}, {0.5f, 1.0f});
    auto* contentRect = content->getComponent<engine::RectTransform>();
    contentRect->pivot = {0.5f, 1.0f};
    content->transform().localScale = {kRowScale, kRowScale, 1.0f};
    scroll->content = contentRect;
    scroll->viewport = view->getComponent<engine::RectTransform>();

    auto* add = ui::button(&root, "BtnAddWord", {0, -236}, {260, 68}, "Sprites/UI/button_blue_normal", "", 28);
    ui::image(ui::rect(add->sceneObject(), "Icon", {-98, 4}, {44, 44}), "Sprites/Icons/add_word");

    auto* close = ui::button(&root, "BtnClose", {-180, -322}, {164, 80}, "Sprites/UI/button_grey_normal", "", 30);
    auto* study = ui::button(&root, "BtnStudy", {0, -322}, {164, 80}, "Sprites/UI/button_purple_normal", "", 30);
    auto* challenge =
        ui::button(&root, "BtnChallenge", {180, -322}, {164, 80}, "Sprites/UI/button_green_normal", "", 30);

    model->m_goScrollView_Content = content;
    model->m_goContentWord = kContentWord;
    model->m_goBtnAddWord = add->sceneObject();
    model->m_goBtnChallenge = challenge->sceneObject();
    model->m_textTitle = title;
    model->m_textDesc = desc;
    model->m_textClose = labelOf(close);
    model->m_textAddWord = labelOf(add);
    model->m_textChallenge = labelOf(challenge);
    model->m_textStudy = labelOf(study);
    bind(closeIcon, model, &GameModelWordList::OnClickClose);
    bind(close, model, &GameModelWordList::OnClickClose);
    bind(study, model, &GameModelWordList::OnClickStudy);
    bind(add, model, &GameModelWordList::OnClickAddWord);
    bind(challenge, model, &GameModelWordList::OnClickChallenge);
}

// The parts the add and edit popups share.
struct WordForm {
    engine::Text* title;
    engine::Text* desc;
    engine::Text* alphabetCaption;
    engine::Text* meanCaption;
    engine::InputField* alphabet;
    engine::InputField* mean;
    engine::Button* closeIcon;
};

// A one-line entry: a light box, the typed text and a faint hint while it is empty.
engine::InputField* inputField(SceneObject* parent, const char* name, glm::vec2 position) {
    SceneObject* box = ui::rect(parent, name, position, {500, 72});
    auto* field = box->addComponent<engine::InputField>();
    // A frame a shade darker than the panel, so that the entry stands out from it.
    field->targetGraphic = ui::image(box, {}, Color::rgba8(198, 170, 120));
    ui::image(ui::rect(box, "Inside", {0, 0}, {492, 64}), {}, Color::white())->raycastTarget = false;
    SceneObject* hint = ui::rect(box, "Placeholder", {0, 0}, {470, 60});
    ui::text(hint, "...", 30, Color::rgba8(180, 166, 140), TextAlign::MiddleLeft);
    SceneObject* typed = ui::rect(box, "Text", {0, 0}, {470, 60});
    field->textComponent = ui::text(typed, "", 30, kInk, TextAlign::MiddleLeft);
    field->placeholder = hint;
    return field;
}

WordForm buildWordForm(SceneObject& root, const char* bar, const char* icon) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {600, 640};
    ui::image(&root, "Sprites/UI/popup_panel");
    SceneObject* titleBar = ui::rect(&root, "TitleBar", {0, 250}, {560, 112});
    ui::image(titleBar, bar);
    ui::image(ui::rect(titleBar, "Icon", {-210, 6}, {60, 60}), icon);
    WordForm form{};
    form.title = ui::text(ui::rect(titleBar, "Title", {0, 6}, {330, 80}), "", 40);
    form.closeIcon = ui::button(&root, "BtnCloseIcon", {262, 280}, {80, 80}, "Sprites/UI/close", "");
    form.desc = ui::text(ui::rect(&root, "Desc", {0, 166}, {540, 48}), "", 24, kSoftInk);
    form.alphabetCaption = ui::text(ui::rect(&root, "AlphabetCaption", {0, 118}, {500, 36}), "", 26, kInk,
                                    TextAlign::MiddleLeft);
    form.alphabet = inputField(&root, "InputAlphabet", {0, 66});
    form.meanCaption =
        ui::text(ui::rect(&root, "MeanCaption", {0, -2}, {500, 36}), "", 26, kInk, TextAlign::MiddleLeft);
    form.mean = inputField(&root, "InputMean", {0, -54});
    return form;
}

void buildAddWordPopup(SceneObject& root) {
    WordForm form = buildWordForm(root, "Sprites/UI/title_bar_blue", "Sprites/Icons/add_word");
    auto* close = ui::button(&root, "BtnClose", {-130, -220}, {220, 84}, "Sprites/UI/button_grey_normal", "", 30);
    auto* add = ui::button(&root, "BtnAdd", {130, -220}, {220, 84}, "Sprites/UI/button_green_normal", "", 30);
    auto* popup = root.addComponent<GameModelAddWord>();
    popup->m_textTitle = form.title;
    popup->m_textDesc = form.desc;
    popup->m_textAlphabet = form.alphabetCaption;
    popup->m_textMean = form.meanCaption;
    popup->m_inputField_Alphabet = form.alphabet;
    popup->m_inputField_Mean = form.mean;
    popup->m_textClose = labelOf(close);
    popup->m_textAddWord = labelOf(add);
    bind(form.closeIcon, popup, &GameModelAddWord::OnClickClose);
    bind(close, popup, &GameModelAddWord::OnClickClose);
    bind(add, popup, &GameModelAddWord::OnClickAddWord);
}

void buildEditWordPopup(SceneObject& root) {
    WordForm form = buildWordForm(root, "Sprites/UI/title_bar_green", "Sprites/Icons/book");
    auto* close = ui::button(&root, "BtnClose", {-186, -220}, {172, 84}, "Sprites/UI/button_grey_normal", "", 30);
    auto* remove = ui::button(&root, "BtnDelete", {0, -220}, {172, 84}, "Sprites/UI/button_red_normal", "", 30);
    auto* edit = ui::button(&root, "BtnEdit", {186, -220}, {172, 84}, "Sprites/UI/button_green_normal", "", 30);
    auto* popup = root.addComponent<GameModelEditWord>();
    popup->m_textTitle = form.title;
    popup->m_textDesc = form.desc;
    popup->m_textAlphabet = form.alphabetCaption;
    popup->m_textMean = form.meanCaption;
    popup->m_inputField_Alphabet = form.alphabet;
    popup->m_inputField_Mean = form.mean;
    popup->m_textClose = labelOf(close);
    popup->m_textDeleteWord = labelOf(remove);
    popup->m_textEditWord = labelOf(edit);
    bind(form.closeIcon, popup, &GameModelEditWord::OnClickClose);
    bind(close, popup, &GameModelEditWord::OnClickClose);
    bind(remove, popup, &GameModelEditWord::OnClickDeleteWord);
    bind(edit, popup, &GameModelEditWord::OnClickEditWord);
}

}  // namespace

void registerWordListTemplates(engine::Templates& templates) {
    templates.add(kWordListPopup, buildWordListPopup);
    templates.add(kContentWord, buildContentWord);
    templates.add(kAddWordPopup, buildAddWordPopup);
    templates.add(kEditWordPopup, buildEditWordPopup);
}
