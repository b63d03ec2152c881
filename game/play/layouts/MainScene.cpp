/*
 * Builds the play scene in code and registers the templates for its signs, dimming layer and
 * popups. buildMainScene creates the controller, then the runner world and a canvas with the
 * question board, HUD, speech bubble and pause button, and stores the widgets in the controller's
 * fields as they are made. The templates are built apart from the scene, under names that the
 * controller also receives. The helpers at the top create the widgets, while the components
 * attached to them supply most of the changing content.
 */
#include "game/play/layouts/MainScene.h"

#include <string>

#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/popups/PopupComponents.h"
#include "framework/ui/Palette.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "framework/widgets/ImageNumber.h"
#include "framework/widgets/ImageNumberController.h"
#include "framework/widgets/PanelShaker.h"
#include "framework/widgets/ScaleAction.h"
#include "game/play/DigitalClock.h"
#include "game/play/GameControlMgr.h"
#include "game/play/GamePause.h"
#include "game/play/GameResult.h"
#include "game/play/GameResultStarControl.h"
#include "game/play/LifePanel.h"
#include "game/play/MarathonDialog.h"
#include "game/play/NotRunSpeechMgr.h"
#include "game/play/QuestProceed.h"
#include "game/question/WordControlMgr.h"
#include "game/question/layouts/QuestionBoardLayout.h"
#include "game/world/layouts/RunnerWorldLayout.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

// Each name is used twice: registerPlayTemplates registers a builder under it and buildMainScene
// gives it to the controller. Sharing the constant keeps the two equal.
constexpr const char* kReady = "Prefabs/Game/Ready";
constexpr const char* kGo = "Prefabs/Game/Go";
constexpr const char* kBlackScreen = "Prefabs/Game/BlackScreen";
constexpr const char* kGamePause = "Prefabs/Game/GamePause";
constexpr const char* kGameResult = "Prefabs/Game/GameResult";

using palette::kBrownInk;
using palette::kCreamDark;
using palette::kGold;
using palette::kGreyInk;
using palette::kInk;

// An inactive digit prototype with the ten glyphs of a digit set.
SceneObject* digitPrototype(SceneObject* parent, const std::string& set) {
    SceneObject* proto = SceneObject::create("DigitPrototype", parent);
    // The prototype hangs under the visible HUD and would draw itself there if it were left
    // active.
    proto->setActive(false);
    proto->addComponent<engine::RectTransform>()->sizeDelta = {48, 64};
    proto->addComponent<engine::Image>();
    auto* digit = proto->addComponent<ImageNumber>();
    auto& images = engine::Runtime::current().images();
    // Glyphs are pushed from 0 to 9, so the sprite for digit d sits at index d.
    for (int d = 0; d < 10; ++d) digit->m_spriteNumbers.push_back(images.sprite("Sprites/Digits/" + set + "/" + std::to_string(d)));
    return proto;
}

// Digits draw at their glyphs' size, so the display's own object carries the scale.
ImageNumberController* digits(SceneObject* parent, std::string name, glm::vec2 at, float scale, SceneObject* proto,
                              ImageNumberController::Align align,
                              ImageNumberController::Style style = ImageNumberController::Style::Normal, int places = 1) {
    SceneObject* object = ui::rect(parent, std::move(name), at, {10, 10});
    object->transform().localScale = {scale, scale, 1.0f};
    auto* number = object->addComponent<ImageNumberController>();
    number->m_prefabImageNumber = proto;
    number->m_align = align;
    number->m_style = style;
    number->m_nDigitMax = places;
    return number;
}

SceneObject* icon(SceneObject* parent, std::string name, glm::vec2 at, float size, std::string_view sprite) {
    SceneObject* object = ui::rect(parent, std::move(name), at, {size, size});
    // Icons lie on top of buttons and panels; as raycast targets they would take the pointer from
    // what is under them.
    ui::image(object, sprite)->raycastTarget = false;
    return object;
}

engine::Text* label(SceneObject* parent, std::string name, glm::vec2 at, glm::vec2 size, int fontSize, Color color,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, std::string value = {}) {
    return ui::text(ui::rect(parent, std::move(name), at, size), std::move(value), fontSize, color, align);
}

// The HUD band under the question tools: energy, clock and distance, then lives and the
// three star distances.
void buildHud(SceneObject* canvas, GameControlMgr* game) {
    SceneObject* hud = ui::rect(canvas, "HUD", {0, 355}, {704, 96});
    // The band is only a backdrop, so it does not catch the pointer.
    ui::image(hud, {}, Color{0.17f, 0.18f, 0.26f, 0.55f})->raycastTarget = false;

    // Energy bar with its caption.
    icon(hud, "EnergyIcon", {-318, 22}, 42, "Sprites/Icons/energy");
    SceneObject* bar = ui::rect(hud, "EnergyBar", {-170, 22}, {240, 46});
    ui::image(bar, "Sprites/UI/progress_frame")->raycastTarget = false;
    SceneObject* fillArea = ui::stretched(bar, "FillArea");
    // The negative size delta makes the fill area smaller than the bar, which keeps the fill
    // inside the frame's edge.
    fillArea->getComponent<engine::RectTransform>()->sizeDelta = {-10, -10};
    SceneObject* fill = ui::stretched(fillArea, "Fill");
    ui::image(fill, "Sprites/UI/progress_fill_yellow")->raycastTarget = false;
    auto* slider = bar->addComponent<engine::Slider>();
    slider->fillRect = fill->getComponent<engine::RectTransform>();
    // The bar only displays the energy; the player must not be able to drag it.
    slider->setInteractable(false);
    slider->setValue(0.0f, false);
    game->energySlider = slider;
    // The controller sets the caption again when the game starts; the opening shows it too.
    auto* strings = QVTableManager::Instance();
    // The caption keeps inside the frame's track.
    game->textDesc = label(bar, "Caption", {0, 0}, {200, 28}, 21, kInk, engine::TextAlign::MiddleCenter,
                           strings ? strings->GetString("MSG_ENERGY") : std::string());
    // A long translation may shrink from size 21 down to 14 to fit the 200 by 28 box.
    game->textDesc.get()->fitDownTo(14);

    // Clock: m:ss.
    icon(hud, "ClockIcon", {-6, 22}, 40, "Sprites/Icons/clock");
    SceneObject* white = digitPrototype(hud, "white");
    SceneObject* clockObject = ui::rect(hud, "Clock", {60, 22}, {120, 40});
    auto* clock = clockObject->addComponent<DigitalClock>();
    // The minutes are right-aligned and end just left of the colon, and the seconds are
    // left-aligned and begin just right of it. The colon can therefore stay fixed however many
    // digits the minutes have.
    clock->m_numMinute = digits(clockObject, "Minute", {-7, 0}, 0.55f, white, ImageNumberController::Align::Right);
    icon(clockObject, "Colon", {0, 0}, 26, "Sprites/Digits/white/colon");
    // Two places keep a leading zero, so 65 seconds reads 1:05.
    clock->m_numSecond = digits(clockObject, "Second", {7, 0}, 0.55f, white, ImageNumberController::Align::Left,
                                ImageNumberController::Style::Digit, 2);
    game->m_clock = clock;

    // Distance run.
    SceneObject* gold = digitPrototype(hud, "gold");
    // Right-aligned, so a growing distance extends to the left and never runs into the fixed "m"
    // beside it.
    game->m_numberScore = digits(hud, "Distance", {304, 22}, 0.62f, gold, ImageNumberController::Align::Right);
    label(hud, "DistanceUnit", {322, 16}, {30, 36}, 30, kGold, engine::TextAlign::MiddleLeft, "m");
    // The text form of the distance is kept for the log and tests; the digits show it.
    engine::Text* score = label(hud, "ScoreLabel", {0, 0}, {200, 30}, 20, Color::white());
    score->sceneObject()->setActive(false);
    game->scoreLabel = score;

    // Lives.
    SceneObject* lives = ui::rect(hud, "Lives", {-262, -24}, {150, 40});
    auto* lifePanel = lives->addComponent<LifePanel>();
    // The icons are added from left to right at x -48, 0 and 48. LifePanel shows the first ones up
    // to the life count, so this order makes the rightmost heart go first: with 2 lives Heart2 is
    // hidden.
    for (int i = 0; i < 3; ++i)
        lifePanel->icons.emplace_back(icon(lives, "Heart" + std::to_string(i), {-48.0f + 48.0f * i, 0}, 36, "Sprites/Icons/heart"));
    game->lifePanel = lifePanel;

    // Star distances.
    engine::Handle<engine::Text>* starLabels[] = {&game->m_textDistanceStar1, &game->m_textDistanceStar2,
                                                  &game->m_textDistanceStar3};
    // Row i stands for i + 1 stars and its label goes to the controller's field of the same
    // number. The rows lie 128 apart, at x -40, 88 and 216.
    for (int i = 0; i < 3; ++i) {
        const float x = -40.0f + 128.0f * i;
        SceneObject* row = ui::rect(hud, "Star" + std::to_string(i + 1), {x, -24}, {124, 40});
        // The last row has stars at -52, -38 and -24. The label moves 7 to the right for each
        // extra star to make room, which puts it at 36 there.
        for (int s = 0; s <= i; ++s)
            icon(row, "Star", {-52.0f + 14.0f * s, 0}, 28, "Sprites/UI/star_filled");
        *starLabels[i] = label(row, "Distance", {22 + 7.0f * i, 0}, {90, 36}, 24, Color::white(),
                               engine::TextAlign::MiddleLeft);
    }
}

void buildPauseButton(SceneObject* canvas, GameControlMgr* game) {
    SceneObject* pause = ui::rect(canvas, "PauseButton", {318, 584}, {64, 64});
    auto* face = ui::image(pause, "Sprites/UI/button_square_blue_normal");
    auto* button = pause->addComponent<ButtonPointerDown>();
    // The face image is what the button uses as its target graphic; the icon added afterwards is
    // decoration and lets the pointer through.
    button->targetGraphic = face;
    icon(pause, "Icon", {0, 3}, 40, "Sprites/Icons/pause");
    // The controller receives the scene object, not the button component.
    game->m_goBtnPause = pause;
}

// The controller and the speech manager both get handles to the same bubble and text, so a change
// made by one shows for the other too.
void buildSpeechBubble(SceneObject* canvas, GameControlMgr* game) {
    SceneObject* bubble = ui::rect(canvas, "SpeechBubble", {20, 180}, {300, 124});
    ui::image(bubble, "Sprites/Game/speech_bubble")->raycastTarget = false;
    engine::Text* text = label(bubble, "Text", {0, 12}, {270, 88}, 26, kInk);
    game->m_goSpeechBubble = bubble;
    game->m_textBubble = text;
    // Created on its own object instead of under the bubble, so hiding the bubble does not
    // deactivate the manager that has to show it again.
    auto* speech = SceneObject::create("NotRunSpeechMgr")->addComponent<NotRunSpeechMgr>();
    speech->m_goSpeechBubble = bubble;
    speech->m_textBubble = text;
}

// --- Templates ---

void buildSign(SceneObject& root, const char* sprite, glm::vec2 size) {
    // Shared by the Ready and Go signs, which differ only in sprite and size. The rect is added to
    // the root here because a template builder receives a bare object.
    root.addComponent<engine::RectTransform>()->sizeDelta = size;
    ui::image(&root, sprite)->raycastTarget = false;
}

void buildBlackScreen(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->stretch();
    // Catches the pointer so nothing under the popups reacts.
    ui::image(&root, {}, Color{0.0f, 0.0f, 0.0f, 0.6f});
    // The dimming layer fades in place rather than bouncing.
    auto* ease = root.addComponent<PopupEase>();
    ease->scaleFrom = 1.0f;
    ease->scaleTo = 1.0f;
}

// Builds the pause popup and ties its two buttons to GamePause. The title and the button labels
// are stored in the component's handles, so it can set their texts without searching for them.
void buildGamePause(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {560, 360};
    ui::image(&root, "Sprites/UI/dialog_panel");
    auto* pause = root.addComponent<GamePause>();
    pause->m_textTitle = label(&root, "Title", {0, 110}, {480, 64}, 44, kBrownInk);
    pause->m_textTitle.get()->fitDownTo(28);
    icon(&root, "Icon", {0, 30}, 64, "Sprites/Icons/pause");
    auto* resume = ui::button(&root, "Return", {-130, -90}, {230, 92}, "Sprites/UI/button_green_normal", "", 34);
    auto* exit = ui::button(&root, "Exit", {130, -90}, {230, 92}, "Sprites/UI/button_red_normal", "", 34);
    // ui::button returns the button, and its caption is a Text below it, so it is found through
    // the button's children.
    pause->m_textReturnGame = resume->sceneObject()->getComponentInChildren<engine::Text>();
    pause->m_textExitGame = exit->sceneObject()->getComponentInChildren<engine::Text>();
    // The click actions capture a handle, so a click that arrives after the popup is gone finds
    // null and does nothing.
    engine::Handle<GamePause> handle(pause);
    resume->onClick.add([handle] {
        if (auto* p = handle.get()) p->OnClickedReturnGame();
    });
    exit->onClick.add([handle] {
        if (auto* p = handle.get()) p->OnClickedExitGame();
    });
}

// The colour becomes part of the sprite path: "blue" gives Sprites/UI/button_square_blue_normal,
// so a sprite must exist for each name passed. The button is returned for the caller to bind its
// action.
engine::Button* squareButton(SceneObject* parent, std::string name, glm::vec2 at, const std::string& color,
                             std::string_view iconSprite) {
    auto* button = ui::button(parent, std::move(name), at, {84, 84}, "Sprites/UI/button_square_" + color + "_normal", "");
    icon(button->sceneObject(), "Icon", {0, 3}, 48, iconSprite);
    return button;
}

// Builds the result popup and wires it; the texts come later from GameResult::start and SetInfo.
// Those skip a handle that is not set, so a label left unassigned here would simply stay unfilled.
void buildGameResult(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {600, 800};
    ui::image(&root, "Sprites/UI/popup_panel");
    auto* result = root.addComponent<GameResult>();

    SceneObject* title = ui::rect(&root, "TitleBar", {0, 352}, {560, 112});
    ui::image(title, "Sprites/UI/title_bar_blue");
    result->m_textTitle = label(title, "Text", {0, 6}, {440, 80}, 44, Color::white());
    result->m_textTitle.get()->fitDownTo(28);

    // Stars: empty slots with the earned stars popping in over them.
    SceneObject* starRow = ui::rect(&root, "Stars", {0, 196}, {520, 170});
    auto* stars = starRow->addComponent<GameResultStarControl>();
    // The shaker sits on the star row and is given to the star control, which triggers it for each
    // star that pops in.
    stars->m_panelShaker = starRow->addComponent<PanelShaker>();
    result->m_starControl = stars;
    // The slots and the places are matched by index and must both run left, centre, right.
    // RewardTask pays the stars out in that order.
    engine::Handle<SceneObject>* slots[] = {&stars->m_star_left, &stars->m_star_center, &stars->m_star_right};
    // The middle star sits 20 units higher than the outer two, which gives the row a slight arch.
    const glm::vec2 places[] = {{-165, -12}, {0, 8}, {165, -12}};
    for (int i = 0; i < 3; ++i) {
        icon(starRow, "Empty" + std::to_string(i), places[i], 120, "Sprites/UI/star_empty");
        // The star shares its slot's position and is larger, 150 against 120, so an earned star
        // covers the empty one completely.
        SceneObject* star = icon(starRow, "Star" + std::to_string(i), places[i], 150, "Sprites/UI/star_big");
        // Required: RewardTask passes over a star that has no ScaleAction and leaves it hidden.
        star->addComponent<ScaleAction>();
        // Stars begin hidden because PlayReward runs only once SetInfo is called; until then the
        // row shows empty slots.
        star->setActive(false);
        *slots[i] = star;
    }

    // Distances.
    result->m_textNowDistance_desc = label(&root, "NowDesc", {-120, 70}, {220, 56}, 34, kGreyInk);
    result->m_textNowDistance = label(&root, "NowDistance", {110, 70}, {260, 64}, 48, kBrownInk);
    result->m_textBestDistance_desc = label(&root, "BestDesc", {-120, 8}, {220, 50}, 30, kGreyInk);
    result->m_textBestDistance = label(&root, "BestDistance", {110, 8}, {260, 56}, 38, kGold);
    // Captions and numbers may shrink to size 18, which leaves room for long translations and long
    // distances.
    for (auto* t : {result->m_textNowDistance_desc.get(), result->m_textNowDistance.get(),
                    result->m_textBestDistance_desc.get(), result->m_textBestDistance.get()})
        t->fitDownTo(18);

    // Marathon metres of a first clear.
    SceneObject* marathon = ui::rect(&root, "Marathon", {0, -92}, {520, 112});
    ui::image(marathon, {}, kCreamDark);
    icon(marathon, "Trophy", {-212, 0}, 64, "Sprites/Icons/trophy");
    auto* dialog = marathon->addComponent<MarathonDialog>();
    dialog->m_textDialog = label(marathon, "Dialog", {36, 20}, {420, 60}, 22, kBrownInk);
    dialog->m_textDistance = label(marathon, "Distance", {36, -30}, {420, 40}, 28, Color::rgba8(47, 154, 76));
    dialog->m_textDialog.get()->fitDownTo(14);
    dialog->m_textDistance.get()->fitDownTo(16);
    result->m_goMarathonResult = marathon;

    // Filled by start with the note about uploading the ranking, and allowed to shrink from 22 to
    // 14.
    result->m_textInfo = label(&root, "Info", {0, -176}, {540, 40}, 22, kGreyInk);
    result->m_textInfo.get()->fitDownTo(14);

    // The quests this game advanced, in turn.
    SceneObject* quest = ui::rect(&root, "QuestProceed", {0, -226}, {540, 50});
    ui::image(quest, {}, Color::rgba8(201, 240, 255));
    icon(quest, "Icon", {-240, 0}, 40, "Sprites/Icons/quest");
    // The component sits on the strip itself, so when it deactivates its own object for lack of
    // quests, the background and icon disappear with it.
    auto* proceed = quest->addComponent<QuestProceed>();
    proceed->m_textQuest = label(quest, "Text", {22, 0}, {480, 44}, 22, kBrownInk);
    proceed->m_textQuest.get()->fitDownTo(14);

    // Sharing and OK.
    engine::Handle<GameResult> handle(result);
    // Binds a button to a GameResult method. The inner lambda copies the handle and the method
    // pointer, because it outlives this function; the handle makes a late click harmless once the
    // popup is gone.
    auto bind = [handle](engine::Button* button, void (GameResult::*method)()) {
        button->onClick.add([handle, method] {
            if (auto* r = handle.get()) (r->*method)();
        });
    };
    bind(squareButton(&root, "Facebook", {-226, -318}, "blue", "Sprites/Icons/share"), &GameResult::OnClick_Facebook);
    bind(squareButton(&root, "Twitter", {-132, -318}, "green", "Sprites/Icons/share"), &GameResult::OnClick_Twitter);
    bind(squareButton(&root, "Instagram", {-38, -318}, "purple", "Sprites/Icons/picture"), &GameResult::OnClick_Instagram);
    auto* ok = ui::button(&root, "OK", {146, -318}, {230, 92}, "Sprites/UI/button_green_normal", "", 34);
    // The OK button's caption is stored as m_textBtnBack, so start writes the STR_BACK text on it.
    result->m_textBtnBack = ok->sceneObject()->getComponentInChildren<engine::Text>();
    bind(ok, &GameResult::OnClick_OK);
}

}  // namespace

// Registers functions that build an object, not finished objects. This has to happen before the
// controller asks for one of these names.
void registerPlayTemplates(engine::Templates& templates) {
    // The lambdas supply the sprite and size, since a registered builder receives only the root.
    templates.add(kReady, [](SceneObject& root) { buildSign(root, "Sprites/Game/ready", {454, 180}); });
    templates.add(kGo, [](SceneObject& root) { buildSign(root, "Sprites/Game/go", {420, 260}); });
    templates.add(kBlackScreen, buildBlackScreen);
    templates.add(kGamePause, buildGamePause);
    templates.add(kGameResult, buildGameResult);
}

// Assembles the scene from the controller outward. The builders write into the controller's fields
// through the game pointer, so it must exist before they run.
void buildMainScene(engine::Scene& scene) {
    // The controller comes first: its creation lays the stage and makes the runner the world follows.
    auto* game = SceneObject::create("GameControlMgr")->addComponent<GameControlMgr>();
    // These fields hold template names, not objects. The signs and popups are created from them
    // later, so nothing of them is in the scene yet.
    game->m_prefab_Ready = kReady;
    game->m_prefab_Go = kGo;
    game->m_goBlackScreen = kBlackScreen;
    game->m_goGamePause = kGamePause;
    game->m_goGameResult = kGameResult;
    buildRunnerWorld(scene);

    SceneObject* canvas = ui::canvas("Canvas", 0);
    // The question board returns its word controller, which the game controller needs to reach the
    // questions.
    game->m_wordControlMgr = buildQuestionBoard(*canvas);
    buildHud(canvas, game);
    buildSpeechBubble(canvas, game);
    buildPauseButton(canvas, game);
    // An empty layer that the controller uses as the parent for the Ready and Go signs.
    SceneObject* signs = ui::stretched(canvas, "ReadyGo");
    game->m_goParentDisplayReadyGo = signs;
    // The popup layer is the last one added to the canvas, after the board, HUD, bubble, pause
    // button and signs, so that popups and their dimming layer can lie over the rest.
    SceneObject* popups = ui::stretched(canvas, "PopupParent");
    game->m_goParentResult = popups;
}
