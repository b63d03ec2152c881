/*
 * Builds the two study popups, one for a word and one for an example sentence, and registers their
 * builders under template paths. Each builder puts a model component on the root, lays out the
 * widgets beneath it, then hands the model the widgets it works with and binds the buttons to its
 * handlers. Texts for the word, its meaning and the sentence are created empty, and the model
 * holds the pointers through which they can be filled. Only the title is resolved during the
 * build.
 */
#include "game/study/layouts/StudyPopups.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"
#include "game/menus/layouts/MenuBar.h"
#include "game/study/GameModelStudyExample.h"
#include "game/study/GameModelStudyWord.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

constexpr const char* kStudyWordPopup = "Prefabs/Popup/Popup StudyWord";
constexpr const char* kStudyExamplePopup = "Prefabs/Popup/Popup StudyExample";

using palette::kCream;
using palette::kInk;
using palette::kSoftInk;

using menulayout::bind;
using menulayout::labelOf;

// The title in the content language of the moment: a popup is built each time it opens.
void titleBar(SceneObject& root, float y, const char* key) {
    // Positions are offsets between centres. The icon spans -237 to -173 and the title -165 to
    // 165, so a wider title rect would run into the icon.
    SceneObject* bar = ui::rect(&root, "TitleBar", {0, y}, {560, 112});
    ui::image(bar, "Sprites/UI/title_bar_blue");
    ui::image(ui::rect(bar, "Icon", {-205, 6}, {64, 64}), "Sprites/Icons/book");
    auto* tables = QVTableManager::Instance();
    // A missing string manager or an unknown key gives an empty title, and the rest of the popup
    // is still built.
    ui::text(ui::rect(bar, "Title", {0, 6}, {330, 80}), tables && tables->IsKey(key) ? tables->GetString(key) : "", 40);
}

// Lays out the word popup from top to bottom: title, picture, word with its sound button, meaning,
// example button, then close and next.
void buildStudyWordPopup(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {600, 800};
    ui::image(&root, "Sprites/UI/popup_panel");
    // The widget fields are assigned only at the end of this builder, so code that runs as the
    // component is added cannot count on them.
    auto* model = root.addComponent<GameModelStudyWord>();
    titleBar(root, 330, "STR_STUDY");
    auto* closeIcon = ui::button(&root, "BtnCloseIcon", {262, 360}, {80, 80}, "Sprites/UI/close", "");

    // The picture panel, with the placeholder in the same place: its icon above, its label
    // below the icon's frame.
    SceneObject* panel = ui::rect(&root, "PanelImage", {0, 130}, {300, 220});
    ui::image(panel, {}, kCream);
    auto* picture = ui::image(ui::rect(panel, "ImageAlphabet", {0, 0}, {280, 200}));
    picture->preserveAspect = true;
    SceneObject* prepare = ui::rect(panel, "ImagePrepare", {0, 20}, {280, 160});
    auto* prepareImage = ui::image(prepare, "Sprites/Icons/picture", Color::rgba8(200, 190, 170));
    prepareImage->preserveAspect = true;
    // Seen from the panel's centre, the icon frame spans -60 to 100 and this label -100 to -60.
    // Together they cover the same height as the picture, so moving one means moving the other.
    auto* prepareText = ui::text(ui::rect(prepare, "Text", {0, -100}, {280, 40}), "", 22, kSoftInk);

    auto* word = ui::text(ui::rect(&root, "Word", {-30, -30}, {440, 80}), "", 52, kInk);
    auto* sound = ui::button(&root, "BtnSound", {220, -30}, {72, 72}, "Sprites/UI/button_square_blue_normal", "");
    ui::image(ui::rect(sound->sceneObject(), "Icon", {0, 0}, {48, 48}), "Sprites/Icons/speaker");
    auto* mean = ui::text(ui::rect(&root, "Mean", {0, -120}, {520, 90}), "", 30, kSoftInk);

    auto* example = ui::button(&root, "BtnExample", {0, -220}, {220, 72}, "Sprites/UI/button_orange_normal", "", 28);
    auto* close = ui::button(&root, "BtnClose", {-130, -330}, {220, 84}, "Sprites/UI/button_grey_normal", "", 30);
    ui::image(ui::rect(close->sceneObject(), "Icon", {0, 0}, {44, 44}), "Sprites/Icons/cross");
    auto* next = ui::button(&root, "BtnNext", {130, -330}, {220, 84}, "Sprites/UI/button_green_normal", "", 30);

    model->m_textWord = word;
    model->m_textMean = mean;
    // The button was created with an empty caption, so the model needs the label inside it to set
    // the text.
    model->m_textNext = labelOf(next);
    model->m_goPanelImage = panel;
    model->m_imageAlphabet = picture;
    model->m_imagePrepare = prepareImage;
    model->m_textPrepare = prepareText;
    // The model gets the whole button object as well as its caption, so it can act on the button
    // and not just on the wording.
    model->m_goButtonExample = example->sceneObject();
    model->m_textExample = labelOf(example);
    // The corner icon and the lower button share one handler, so both ways of closing behave
    // alike.
    bind(closeIcon, model, &GameModelStudyWord::OnClickClose);
    bind(close, model, &GameModelStudyWord::OnClickClose);
    bind(sound, model, &GameModelStudyWord::OnClickSound);
    bind(next, model, &GameModelStudyWord::OnClickNext);
    bind(example, model, &GameModelStudyWord::OnClickExample);
}

// Follows the same pattern as the word popup, with a sentence panel and only close and sound
// actions.
void buildStudyExamplePopup(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {600, 640};
    ui::image(&root, "Sprites/UI/popup_panel");
    auto* model = root.addComponent<GameModelStudyExample>();
    titleBar(root, 250, "STR_SENTENCE_EXAMPLE");
    auto* closeIcon = ui::button(&root, "BtnCloseIcon", {262, 280}, {80, 80}, "Sprites/UI/close", "");

    SceneObject* panel = ui::rect(&root, "PanelSentence", {0, 40}, {540, 240});
    ui::image(panel, {}, kCream);
    // The sentence covers -45 to 105 inside the panel and the meaning -115 to -45. They meet
    // without overlapping, so a taller sentence rect needs the meaning moved down.
    auto* sentence = ui::text(ui::rect(panel, "Sentence", {0, 30}, {500, 150}), "", 30, kInk);
    // Lets markup inside the sentence be rendered as styling instead of appearing as literal
    // characters.
    sentence->richText = true;
    auto* mean = ui::text(ui::rect(panel, "Mean", {0, -80}, {500, 70}), "", 24, kSoftInk);

    auto* sound = ui::button(&root, "BtnSound", {-130, -240}, {220, 84}, "Sprites/UI/button_blue_normal", "");
    ui::image(ui::rect(sound->sceneObject(), "Icon", {0, 0}, {48, 48}), "Sprites/Icons/speaker");
    auto* close = ui::button(&root, "BtnClose", {130, -240}, {220, 84}, "Sprites/UI/button_grey_normal", "");
    ui::image(ui::rect(close->sceneObject(), "Icon", {0, 0}, {44, 44}), "Sprites/Icons/cross");

    model->m_textSentence = sentence;
    model->m_textMean = mean;
    bind(closeIcon, model, &GameModelStudyExample::OnClickedClose);
    bind(close, model, &GameModelStudyExample::OnClickedClose);
    bind(sound, model, &GameModelStudyExample::OnClickedSound);
}

}  // namespace

// Stores only the builder functions, so no popup is built here. It has to run before either path
// is instantiated.
void registerStudyTemplates(engine::Templates& templates) {
    templates.add(kStudyWordPopup, buildStudyWordPopup);
    templates.add(kStudyExamplePopup, buildStudyExamplePopup);
}
