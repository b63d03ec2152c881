/*
 * Builds the question board as a tree of scene objects and hands its parts to the manager that
 * runs it. registerQuestionTemplates ties path names to small builder functions, while the board
 * passes the manager and the result popups only those path names, so the names must be registered
 * before anything is instantiated from them. buildQuestionBoard runs in a fixed order: the shared
 * head, then the tools, message, combo and point, then the shared tail that has to lie on top, and
 * last the WordControlMgr, which receives pointers to the finished parts.
 */
#include "game/question/layouts/QuestionBoardLayout.h"

#include <string>
#include <vector>

#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "framework/ui/Palette.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "framework/widgets/ImageMoveAndAlpha.h"
#include "framework/widgets/ImageNumber.h"
#include "framework/widgets/ImageNumberController.h"
#include "game/question/AnswerButton.h"
#include "game/question/ComboControl.h"
#include "game/question/LetterBoardWidgets.h"
#include "game/question/MentControl.h"
#include "game/question/QuestionResultMgr.h"
#include "game/question/WordControlMgr.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

using questionlayout::kChoice;
using questionlayout::kHolder;
using questionlayout::kTile;
using questionlayout::toolButton;
constexpr const char* kFail1 = "Prefabs/Question/Result Fail 1";
constexpr const char* kFail2 = "Prefabs/Question/Result Fail 2";
constexpr const char* kFail3 = "Prefabs/Question/Result Fail 3";

using palette::kGold;
using palette::kInk;

// Board geometry (canvas units, y up from the canvas centre). The board's rows follow the
// panel's own anchored coordinates: slots at y 400, tile rows from y 250, choices 400 to 130.
constexpr float kPanelY = -580.0f;
// Centre height of the tool row. The tools are 70 wide and stand 76 apart (x -318, -242, -166,
// -90), which leaves gaps of 6; a further tool has to keep that step.
constexpr float kToolRowY = 440.0f;
// A choice button's label box, from the button's centre: inside the face's border (the face is
// 532 x 68 with a 5 wide border, 4 above the centre) and right of the highlight stripe.
constexpr glm::vec2 kChoiceTextCentre{0, 4};
// The height is exactly what the border leaves: the face spans y -30 to 38, less 5 on each side
// gives -25 to 33, which is 58 centred on 4. The width ends at x 186, 22 short of the verdict mark
// that starts at 208.
constexpr glm::vec2 kChoiceTextSize{372, 58};

// Makes a text follow the alpha of the image its object or parent fades, so a caption fades
// with the picture it belongs to.
class AlphaFollower : public engine::Component {
public:
    // Both ends are handles, so the follower simply stops copying when either the image or the
    // text is gone.
    engine::Handle<engine::Image> source;
    engine::Handle<engine::Text> target;
    void update() override {
        auto* s = source.get();
        auto* t = target.get();
        // Only the alpha is overwritten; the text keeps the red, green and blue it was built with.
        if (s && t) t->color.a = s->alpha();
    }
};

// An icon laid over a button. It takes no pointer hits itself, so a press on the picture still
// reaches the button's own face.
engine::Image* iconImage(SceneObject* parent, std::string_view sprite, glm::vec2 position, glm::vec2 size) {
    SceneObject* o = ui::rect(parent, "Icon", position, size);
    engine::Image* image = ui::image(o, sprite);
    image->raycastTarget = false;
    return image;
}

// The right and wrong marks of a tile or choice button, hidden until a verdict.
QuestionMark marks(SceneObject* parent, glm::vec2 position, glm::vec2 size) {
    SceneObject* right = ui::rect(parent, "Correct", position, size);
    ui::image(right, "Sprites/Game/right")->raycastTarget = false;
    SceneObject* wrong = ui::rect(parent, "Wrong", position, size);
    ui::image(wrong, "Sprites/Game/wrong")->raycastTarget = false;
    right->setActive(false);
    wrong->setActive(false);
    // Both objects go back to the caller, which stores them in its component; that component then
    // holds the references needed to show one of them.
    return {right, wrong};
}

// Builds one letter slot. The 44 x 44 marks are centred in the 50 x 60 slot, so a verdict covers
// nearly all of it but never reaches a neighbouring slot.
void buildHolder(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {50, 60};
    ui::image(&root, "Sprites/Game/letter_slot")->raycastTarget = false;
    auto* holder = root.addComponent<AlphabetHolder>();
    QuestionMark m = marks(&root, {0, 0}, {44, 44});
    holder->m_goCorrect = m.correct;
    holder->m_goWrong = m.wrong;
}

// Builds one letter tile: a pressable face, an empty letter label and the verdict marks.
void buildTile(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {80, 96};
    engine::Image* face = ui::image(&root, "Sprites/UI/button_square_yellow_normal");
    auto* button = root.addComponent<ButtonPointerDown>();
    // The button needs to know its face explicitly, because the face, the label and the marks are
    // separate images and texts under one root.
    button->targetGraphic = face;
    auto* tile = root.addComponent<AlphabetButton>();
    SceneObject* label = ui::rect(&root, "Text", {0, 4}, {80, 80});
    ui::text(label, "", 50, kInk);
    // The mark sits on the top right corner and sticks out by 8 both ways: its right edge is 26 +
    // 22 = 48 against the tile's 40, its top 34 + 22 = 56 against 48.
    QuestionMark m = marks(&root, {26, 34}, {44, 44});
    tile->m_goCorrect = m.correct;
    tile->m_goWrong = m.wrong;
}

// Builds one answer button, with the same parts as a tile but with AnswerButton as the component
// that receives the marks.
void buildChoice(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {540, 84};
    engine::Image* face = ui::image(&root, "Sprites/Game/choice_button");
    auto* button = root.addComponent<ButtonPointerDown>();
    button->targetGraphic = face;
    auto* answer = root.addComponent<AnswerButton>();
    // The label keeps inside the face's border and clear of its highlight stripe (top left);
    // a meaning that needs more than two lines there is shown smaller.
    SceneObject* label = ui::rect(&root, "Text", kChoiceTextCentre, kChoiceTextSize);
    engine::Text* text = ui::text(label, "", 28, Color::white());
    text->lineSpacing = 0.95f;
    // The size starts at 28 and may shrink to 14, no further, so the label box above decides how
    // long a meaning can be.
    text->fitDownTo(14);
    // The mark covers x 208 to 260, to the right of the label box and still inside the button's
    // half width of 270, so a verdict hides no text.
    QuestionMark m = marks(&root, {234, 3}, {52, 52});
    answer->m_goCorrect = m.correct;
    answer->m_goWrong = m.wrong;
}

// A fail popup: the wrong mark with a short caption; the whole popup fades as one.
void buildFail(SceneObject& root, const char* key, float markY) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {360, 300};
    root.addComponent<engine::CanvasGroup>();
    // markY shifts only the mark; the banner stays at y -68 to -132. At 50 the mark's top touches
    // the popup's upper edge at 150, and at 30 its bottom reaches -70, just behind the banner's
    // top edge.
    SceneObject* mark = ui::rect(&root, "Mark", {0, markY}, {200, 200});
    ui::image(mark, "Sprites/Game/wrong")->raycastTarget = false;
    SceneObject* banner = ui::rect(&root, "Banner", {0, -100}, {340, 64});
    ui::image(banner, {}, Color{0.17f, 0.18f, 0.26f, 0.85f})->raycastTarget = false;
    SceneObject* caption = ui::rect(banner, "Text", {0, 0}, {320, 60});
    auto* tables = QVTableManager::Instance();
    // Without a string table the key itself becomes the caption. The lookup happens once, while
    // this builder runs, so the text does not change afterwards.
    ui::text(caption, tables ? tables->GetString(key) : std::string(key), 34, Color::white())->fitDownTo(20);
}

// Makes the digit object that the combo number takes as its prefab. It is kept inactive because it
// is a pattern, not something to be seen on the board.
SceneObject* digitPrototype(SceneObject* parent) {
    SceneObject* o = ui::rect(parent, "DigitPrototype", {0, 0}, {48, 64});
    ui::image(o);
    std::vector<engine::SpriteRef> sprites;
    // The digits are pushed in ascending order so that the index equals the digit: entry 7 is the
    // sprite of 7. Changing the order would show wrong numbers.
    for (int d = 0; d <= 9; ++d)
        sprites.push_back(engine::Images::shared().sprite("Sprites/Digits/white/" + std::to_string(d)));
    o->addComponent<ImageNumber>()->m_spriteNumbers = sprites;
    o->setActive(false);
    return o;
}

}  // namespace

namespace questionlayout {

// Returns the button component instead of its object; callers reach the object through
// sceneObject() when they need to attach a badge or pass it on.
ButtonPointerDown* toolButton(SceneObject* parent, std::string name, glm::vec2 position, std::string_view face,
                              std::string_view icon) {
    SceneObject* o = ui::rect(parent, std::move(name), position, {70, 70});
    engine::Image* background = ui::image(o, face);
    auto* button = o->addComponent<ButtonPointerDown>();
    button->targetGraphic = background;
    // The 46 wide icon leaves 12 of the 70 wide face free on each side.
    iconImage(o, icon, {0, 2}, {46, 46});
    return button;
}

// Creates the board root first, since everything else, including the tail, becomes its child.
BoardHead buildBoardHead(SceneObject& canvas, std::string name) {
    BoardHead head;
    head.board = ui::stretched(&canvas, std::move(name));
    // Slots, tiles and choices are placed relative to this panel, so moving kPanelY moves them
    // together. A row at y 400 lies at -580 + 400 = -180 on the board.
    head.panel = ui::rect(head.board, "AnswerPanel", {0, kPanelY}, {720, 20});
    // The prompt spans y 485 to 615, which leaves 10 above the tool row's upper edge at 475.
    head.prompt = ui::rect(head.board, "MeanPanel", {0, 550}, {540, 130});
    ui::image(head.prompt, "Sprites/Game/prompt_panel")->raycastTarget = false;
    SceneObject* promptText = ui::rect(head.prompt, "Text", {0, 4}, {500, 104});
    head.meanText = ui::text(promptText, "", 40, kInk);
    head.meanText->fitDownTo(20);
    head.speaker = toolButton(head.board, "Speaker", {-318, kToolRowY}, "Sprites/UI/button_square_blue_normal",
                              "Sprites/Icons/speaker");
    return head;
}

// Takes the board made by buildBoardHead. Call it after the other children have been added,
// because their creation order decides what covers what.
BoardTail buildBoardTail(SceneObject* board) {
    BoardTail tail;
    // The eraser is a child of the board, not of the panel, so the panel's offset is added by
    // hand: 160 in panel coordinates becomes -420 here.
    tail.eraser = toolButton(board, "Eraser", {312, kPanelY + 160}, "Sprites/UI/button_square_red_normal",
                             "Sprites/Icons/eraser");
    // The word's picture, opened by the word-image button.
    tail.picturePanel = ui::rect(board, "PanelWordImage", {0, 60}, {440, 560});
    ui::image(tail.picturePanel, "Sprites/UI/popup_panel");
    tail.picture = ui::rect(tail.picturePanel, "WordImage", {0, 10}, {380, 380});
    tail.pictureImage = ui::image(tail.picture, {}, Color::white());
    // The picture is a button of its own, so it can be pressed separately from the panel behind
    // it.
    auto* pictureButton = tail.picture->addComponent<ButtonPointerDown>();
    pictureButton->targetGraphic = tail.pictureImage;
    tail.picturePanel->setActive(false);
    // Fail popups appear over the running world.
    SceneObject* results = ui::rect(board, "ResultParent", {0, 40}, {400, 320});
    // The manager sits on the board itself and the popups get a separate parent, which keeps the
    // manager independent of whatever happens to that parent.
    tail.results = board->addComponent<QuestionResultMgr>();
    tail.results->m_goParentDisplay = results;
    // These are template names, not objects; they have to match the keys used in
    // registerQuestionTemplates.
    tail.results->m_prefab_result_fail = {kFail1, kFail2, kFail3};
    return tail;
}

}  // namespace questionlayout

// Adds the builders under the names that the boards pass around. A name used by a manager but not
// added here would have no builder to make it.
void registerQuestionTemplates(engine::Templates& templates) {
    templates.add(kHolder, buildHolder);
    templates.add(kTile, buildTile);
    templates.add(kChoice, buildChoice);
    // A template builder receives only the root, so each lambda fixes the caption key and the mark
    // height that buildFail needs as well.
    templates.add(kFail1, [](SceneObject& root) { buildFail(root, "STR_QUESTION_FAIL_1", 40.0f); });
    templates.add(kFail2, [](SceneObject& root) { buildFail(root, "STR_QUESTION_FAIL_2", 50.0f); });
    templates.add(kFail3, [](SceneObject& root) { buildFail(root, "STR_QUESTION_FAIL_3", 30.0f); });
}

// Builds the solo board under the given canvas and returns its manager with the references filled
// in.
WordControlMgr* buildQuestionBoard(SceneObject& canvas) {
    const questionlayout::BoardHead head = questionlayout::buildBoardHead(canvas, "QuestionBoard");
    SceneObject* board = head.board;

    // Tools under the prompt, after the speaker.
    ButtonPointerDown* hint =
        toolButton(board, "Hint", {-242, kToolRowY}, "Sprites/UI/button_square_yellow_normal", "Sprites/Icons/hint");
    // Hangs over the hint button's lower right corner by 7: its edge is at 26 + 16 = 42, the
    // button's at 35. As a child of the button it moves and hides with it.
    SceneObject* countBadge = ui::rect(hint->sceneObject(), "CountBadge", {26, -26}, {32, 32});
    ui::image(countBadge, "Sprites/UI/button_square_red_normal")->raycastTarget = false;
    SceneObject* countLabel = ui::rect(countBadge, "Count", {0, 1}, {32, 32});
    engine::Text* hintCount = ui::text(countLabel, "3", 22, Color::white());
    ButtonPointerDown* addWord = toolButton(board, "AddWordList", {-166, kToolRowY},
                                            "Sprites/UI/button_square_green_normal", "Sprites/Icons/add_word");
    ButtonPointerDown* wordImageButton = toolButton(board, "WordImageButton", {-90, kToolRowY},
                                                    "Sprites/UI/button_square_purple_normal", "Sprites/Icons/picture");

    // The add-to-my-words message, beside the tools.
    SceneObject* ment = ui::rect(board, "MentAddWord", {62, kToolRowY}, {220, 64});
    engine::Image* mentBack = ui::image(ment, {}, Color{0.17f, 0.18f, 0.26f, 0.8f});
    mentBack->raycastTarget = false;
    ment->addComponent<ImageMoveAndAlpha>();
    auto* mentControl = ment->addComponent<MentControl>();
    SceneObject* mentLabel = ui::rect(ment, "Text", {0, 0}, {210, 60});
    engine::Text* mentText = ui::text(mentLabel, "", 24, Color::white());
    mentText->fitDownTo(14);
    mentControl->m_textMent = mentText;
    // The fade works on the background image, while the caption is a separate child; the follower
    // carries the image's alpha over to it.
    auto* mentFollow = ment->addComponent<AlphaFollower>();
    mentFollow->source = mentBack;
    mentFollow->target = mentText;

    // Combo: the badge with its count, and ten lights that rise above the runner. Digits draw
    // at their sprites' size and the number pops from and back to scale 1, so a holder carries
    // the half scale the badge is shown at: the badge's bubble holds two full-size digits.
    SceneObject* comboHolder = ui::rect(board, "Combo", {322, kToolRowY - 1.5f}, {184, 80});
    comboHolder->transform().localScale = glm::vec3(0.5f, 0.5f, 1.0f);
    SceneObject* comboNumber = ui::rect(comboHolder, "ComboNumber", {0, 0}, {184, 80});
    SceneObject* badge = ui::rect(comboNumber, "Badge", {-114, 3}, {360, 140});
    ui::image(badge, "Sprites/Game/combo_badge")->raycastTarget = false;
    auto* number = comboNumber->addComponent<ImageNumberController>();
    number->m_align = ImageNumberController::Align::Center;
    // The prototype's parent is the board, outside the half-scaled holder.
    number->m_prefabImageNumber = digitPrototype(board);
    // Only the number with its badge is hidden. The holder stays active and keeps the scale, which
    // the pop animation on the number must not touch.
    comboNumber->setActive(false);

    SceneObject* lights = ui::rect(board, "ComboLights", {0, 270}, {320, 40});
    auto* combo = lights->addComponent<ComboControl>();
    for (int i = 0; i < 10; ++i) {
        // The centres run from -135 for light 0 to -135 + 30 * 9 = 135 for light 9, so the row is
        // symmetric about the middle.
        SceneObject* light = ui::rect(lights, "Light" + std::to_string(i), {-135.0f + 30.0f * i, 0}, {30, 30});
        auto* one = light->addComponent<OneComboControl>();
        SceneObject* star = ui::rect(light, "Star", {0, 0}, {30, 30});
        ui::image(star, "Sprites/Icons/star")->raycastTarget = false;
        one->m_arrayImageMoveAlpha.emplace_back(star->addComponent<ImageMoveAndAlpha>());
        // The star is switched off, not the light, so the OneComboControl on the light remains on
        // an active object.
        star->setActive(false);
        // Appended in order from left to right, so index i in the combo control is the light at
        // position i.
        combo->m_arrayCombo.emplace_back(one);
    }

    // The rising point above the runner.
    SceneObject* point = ui::rect(board, "PointAdd", {0, 120}, {56, 56});
    engine::Image* coin = ui::image(point, "Sprites/Icons/point");
    coin->raycastTarget = false;
    SceneObject* plus = ui::rect(point, "Text", {58, 0}, {70, 56});
    engine::Text* plusText = ui::text(plus, "+1", 38, kGold);
    auto* pointFade = point->addComponent<ImageMoveAndAlpha>();
    // The same arrangement as for the message: the coin is faded and the "+1" beside it copies its
    // alpha.
    auto* plusFollow = point->addComponent<AlphaFollower>();
    plusFollow->source = coin;
    plusFollow->target = plusText;
    point->setActive(false);

    // Placed after every other visible part so that the picture panel and the fail popups lie
    // above the tools, combo and point.
    const questionlayout::BoardTail tail = questionlayout::buildBoardTail(board);

    // Added last, when all the parts exist. Its references are assigned only after addComponent
    // returns, so code that runs while the component is being created cannot rely on them.
    auto* mgr = board->addComponent<WordControlMgr>();
    mgr->m_canvas = canvas.getComponent<engine::Canvas>();
    mgr->m_panel = head.panel;
    // The three prefab fields take template names; the manager gets no ready-made slots, tiles or
    // choices from here.
    mgr->m_prefab_alphabet_holder = kHolder;
    mgr->m_prefab_alphabet_button = kTile;
    mgr->m_prefab_answer_button = kChoice;
    mgr->m_goMean = head.prompt;
    mgr->m_text_Mean = head.meanText;
    mgr->m_goEraser = tail.eraser->sceneObject();
    mgr->m_goSpeaker = head.speaker->sceneObject();
    mgr->m_goHint = hint->sceneObject();
    mgr->m_textHintCount = hintCount;
    mgr->m_goAddWordList = addWord->sceneObject();
    mgr->m_mentControlAddWord = mentControl;
    mgr->m_comboControl = combo;
    mgr->m_numberCombo = number;
    mgr->m_pointAdd = pointFade;
    mgr->m_goButtonWordImage = wordImageButton->sceneObject();
    mgr->m_goPanelWordImage = tail.picturePanel;
    mgr->m_goWordImage = tail.picture;
    mgr->m_imageWord = tail.pictureImage;
    return mgr;
}
