/*
 * Builds the battle screen in code and wires the finished objects into the public fields of the
 * components that run it. The scene builder creates the game controller, gives it template paths,
 * and then adds the world, the two runner anchors and one canvas holding the question board, HUD,
 * speech bubble and popup parents. Windows and effects are not built with the scene: they are
 * registered as builder functions under the same path constants that the controller receives, so a
 * path must match in both places. The builders keep no state of their own, and the shared helpers
 * for icons, labels, digits and bars do the repeated layout work.
 */
#include "battle/match/layouts/MainBattleScene.h"

#include <string>

#include "battle/match/BattleAwardManager.h"
#include "battle/match/BattleGameControlMgr.h"
#include "battle/match/BattleWordControlMgr.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"
#include "framework/ui/Palette.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "framework/widgets/ImageNumber.h"
#include "framework/widgets/ImageNumberController.h"
#include "game/question/layouts/QuestionBoardLayout.h"
#include "game/world/layouts/RunnerWorldLayout.h"

namespace battle {

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

// Shared with the solo game.
constexpr const char* kReady = "Prefabs/Game/Ready";
constexpr const char* kGo = "Prefabs/Game/Go";
constexpr const char* kBlackScreen = "Prefabs/Game/BlackScreen";

// The battle's own.
constexpr const char* kAward = "Prefabs/Battle/BattleAward";
// This constant is used twice, once to register the builder and once as the path given to the
// controller. Changing the constant keeps the two in step, while typing the path by hand in one
// place would not.
constexpr const char* kExit = "Prefabs/Battle/BattleExit";
constexpr const char* kMessage = "Prefabs/Battle/BattleMessage";
constexpr const char* kEffectAppear = "Prefabs/Battle/Effect_Appear";
constexpr const char* kEffectAttack = "Prefabs/Battle/Effect_Attack";
constexpr const char* kEffectHit = "Prefabs/Battle/Effect_Hit";

using palette::kBrownInk;
using palette::kCreamDark;
using palette::kGold;
using palette::kInk;

// The runners stand either side of the track's start, in the camera's view.
constexpr glm::vec3 kPlayerAnchor{-1.4f, 0.0f, 1.0f};
// Mirrors the player's anchor on x, which puts the runners 2.8 units apart at the same depth. The
// HUD follows the same sides: player at negative x, enemy at positive x.
constexpr glm::vec3 kEnemyAnchor{1.4f, 0.0f, 1.0f};
// The HUD band is centred at y 355 and is 110 high, so it ends at 410. A row centred at 440
// therefore has its middle above the band.
constexpr float kToolRowY = 440.0f;

// An effect shows for a while and then removes itself.
class EffectLifetime : public ComponentBase {
public:
    // Read in start(), so a builder that wants another duration has to set it before start() runs.
    // The value here applies only when nobody sets one.
    float seconds = 0.6f;
    void start() override {
        // Destroys the whole scene object, not just this component, so the mesh goes with it and
        // whoever spawned the effect needs no cleanup.
        StartCoroutineTimer(seconds, [this] { sceneObject()->destroy(); });
    }
};

// Makes an effect from a single coloured sphere. The centre is raised 0.8 above the root's origin,
// so an effect placed at a runner's feet appears around the body instead of at the ground.
void buildEffect(SceneObject& root, Color color, float size, float seconds) {
    auto* mesh = root.addComponent<engine::MeshRenderer>();
    mesh->shape = engine::MeshShape::Sphere;
    mesh->size = glm::vec3(size);
    mesh->center = {0.0f, 0.8f, 0.0f};
    mesh->color = color;
    root.addComponent<EffectLifetime>()->seconds = seconds;
}

// Square picture that ignores pointer hits. This matters on buttons, where the icon lies over the
// face: a tap on the icon has to reach the button beneath it.
SceneObject* icon(SceneObject* parent, std::string name, glm::vec2 at, float size, std::string_view sprite) {
    SceneObject* object = ui::rect(parent, std::move(name), at, {size, size});
    ui::image(object, sprite)->raycastTarget = false;
    return object;
}

engine::Text* label(SceneObject* parent, std::string name, glm::vec2 at, glm::vec2 size, int fontSize, Color color,
                    std::string value = {}) {
    return ui::text(ui::rect(parent, std::move(name), at, size), std::move(value), fontSize, color);
}

// Builds the model digit that a number controller uses for the digits it shows. It stays inactive
// because it is only a pattern and must not appear in the HUD itself. One prototype can serve
// several counters, as the white one does for both question numbers.
SceneObject* digitPrototype(SceneObject* parent, const std::string& set) {
    SceneObject* proto = SceneObject::create("DigitPrototype", parent);
    proto->setActive(false);
    proto->addComponent<engine::RectTransform>()->sizeDelta = {48, 64};
    proto->addComponent<engine::Image>();
    auto* digit = proto->addComponent<ImageNumber>();
    auto& images = engine::Runtime::current().images();
    // Sprites are pushed in order from 0 to 9, so the index in the list equals the digit drawn:
    // entry 7 of the white set is Sprites/Digits/white/7. Changing the order would make counters
    // show wrong numbers.
    for (int d = 0; d < 10; ++d)
        digit->m_spriteNumbers.push_back(images.sprite("Sprites/Digits/" + set + "/" + std::to_string(d)));
    return proto;
}

ImageNumberController* digits(SceneObject* parent, std::string name, glm::vec2 at, float scale, SceneObject* proto,
                              ImageNumberController::Align align) {
    SceneObject* object = ui::rect(parent, std::move(name), at, {10, 10});
    // Size is set by scale because the digits come from a 48 by 64 prototype. At scale 0.5 a digit
    // measures 24 by 32 on the HUD.
    object->transform().localScale = {scale, scale, 1.0f};
    auto* number = object->addComponent<ImageNumberController>();
    number->m_prefabImageNumber = proto;
    number->m_align = align;
    return number;
}

// A slider used purely as a gauge. The frame is the bar object itself, the fill area sits inside
// it, and the slider drives the fill's rectangle.
engine::Slider* hpBar(SceneObject* parent, std::string name, glm::vec2 at, std::string_view fill) {
    SceneObject* bar = ui::rect(parent, std::move(name), at, {280, 34});
    ui::image(bar, "Sprites/UI/progress_frame")->raycastTarget = false;
    SceneObject* fillArea = ui::stretched(bar, "FillArea");
    // On a stretched rectangle the size delta is relative to the parent, so -10 leaves a margin of
    // 5 on each side: a 280 by 34 frame holds a 270 by 24 fill.
    fillArea->getComponent<engine::RectTransform>()->sizeDelta = {-10, -10};
    SceneObject* fillObject = ui::stretched(fillArea, "Fill");
    ui::image(fillObject, fill)->raycastTarget = false;
    auto* slider = bar->addComponent<engine::Slider>();
    slider->fillRect = fillObject->getComponent<engine::RectTransform>();
    // Players must not be able to drag their own HP, so the slider accepts values from code only.
    // It starts full at 1.
    slider->setInteractable(false);
    slider->setValue(1.0f, false);
    return slider;
}

// The band at the top: both HP bars, the question counter and the seconds.
void buildHud(SceneObject* canvas, BattleGameControlMgr* game) {
    SceneObject* hud = ui::rect(canvas, "HUD", {0, 355}, {704, 110});
    ui::image(hud, {}, Color{0.17f, 0.18f, 0.26f, 0.55f})->raycastTarget = false;
    icon(hud, "PlayerIcon", {-326, 20}, 40, "Sprites/Icons/heart");
    game->m_hpSlider_Player = hpBar(hud, "HP_Player", {-170, 20}, "Sprites/UI/progress_fill_green");
    icon(hud, "EnemyIcon", {326, 20}, 40, "Sprites/Icons/battle");
    game->m_hpSlider_Enemy = hpBar(hud, "HP_Enemy", {170, 20}, "Sprites/UI/progress_fill_red");

    SceneObject* white = digitPrototype(hud, "white");
    SceneObject* gold = digitPrototype(hud, "gold");
    SceneObject* question = ui::rect(hud, "QuestionNumber", {-120, -30}, {200, 40});
    icon(question, "Icon", {-80, 0}, 32, "Sprites/Icons/quest");
    auto* questionCounter = question->addComponent<UINumber_Control>();
    // The current number is right-aligned and the maximum left-aligned, so both grow away from the
    // slash between them. Going from 9 to 10 adds a digit on the left and never pushes into the
    // slash.
    questionCounter->m_number1 = digits(question, "Now", {-8, 0}, 0.5f, white, ImageNumberController::Align::Right);
    label(question, "Slash", {6, 0}, {20, 36}, 28, Color::white(), "/");
    questionCounter->m_number2 = digits(question, "Max", {20, 0}, 0.5f, white, ImageNumberController::Align::Left);
    game->m_numberControlQuestionNumber = questionCounter;

    SceneObject* seconds = ui::rect(hud, "QuestionTime", {120, -30}, {160, 40});
    icon(seconds, "Icon", {-50, 0}, 32, "Sprites/Icons/clock");
    auto* timeCounter = seconds->addComponent<UINumber_Control>();
    timeCounter->m_number1 = digits(seconds, "Seconds", {0, 0}, 0.55f, gold, ImageNumberController::Align::Left);
    game->m_numberControlQuestionTime = timeCounter;
}

void buildSpeechBubble(SceneObject* canvas, BattleGameControlMgr* game) {
    SceneObject* bubble = ui::rect(canvas, "SpeechBubble", {-180, 190}, {300, 124});
    ui::image(bubble, "Sprites/Game/speech_bubble")->raycastTarget = false;
    game->m_goSpeechBubble = bubble;
    // The text is lifted 12 above the bubble's centre. With a height of 88 inside 124, that leaves
    // 6 units free above it and 30 below.
    game->m_textBubble = label(bubble, "Text", {0, 12}, {270, 88}, 26, kInk);
}

// --- Templates ---

SceneObject* panelRoot(SceneObject& root, glm::vec2 size) {
    // A template root arrives without a rectangle, so one is added here before the panel image and
    // the children that are placed relative to it.
    root.addComponent<engine::RectTransform>()->sizeDelta = size;
    ui::image(&root, "Sprites/UI/dialog_panel");
    return &root;
}

ButtonPointerDown* iconButton(SceneObject* parent, std::string name, glm::vec2 at, std::string_view face,
                              std::string_view iconSprite) {
    SceneObject* o = ui::rect(parent, std::move(name), at, {110, 90});
    auto* button = o->addComponent<ButtonPointerDown>();
    // The face is the graphic tied to the button, while the icon on top is decoration that lets
    // taps through.
    button->targetGraphic = ui::image(o, face);
    icon(o, "Icon", {0, 3}, 56, iconSprite);
    return button;
}

void buildExit(SceneObject& root) {
    panelRoot(root, {560, 340});
    auto* exit = root.addComponent<BattleExit>();
    exit->m_textDesc = label(&root, "Text", {0, 50}, {500, 150}, 34, kBrownInk);
    // Long messages shrink from size 34 down to 20 at the smallest, so the text keeps to its 500
    // by 150 box where possible.
    exit->m_textDesc.get()->fitDownTo(20);
    ButtonPointerDown* ok = iconButton(&root, "OK", {0, -100}, "Sprites/UI/button_green_normal", "Sprites/Icons/check");
    // The click handler holds a handle instead of the raw pointer, so a click that arrives after
    // the panel was destroyed finds nothing and does nothing.
    engine::Handle<BattleExit> handle(exit);
    ok->onClick.add([handle] {
        if (auto* e = handle.get()) e->OnClick_Exit();
    });
}

void buildMessage(SceneObject& root) {
    panelRoot(root, {560, 340});
    auto* message = root.addComponent<BattleMessage>();
    message->m_textDesc = label(&root, "Text", {0, 50}, {500, 150}, 32, kBrownInk);
    message->m_textDesc.get()->fitDownTo(20);
    ButtonPointerDown* ok = iconButton(&root, "OK", {0, -100}, "Sprites/UI/button_green_normal", "Sprites/Icons/check");
    engine::Handle<BattleMessage> handle(message);
    ok->onClick.add([handle] {
        if (auto* m = handle.get()) m->OnClick_Exit();
    });
}

// Builds one window for both outcomes. The victory and defeat titles share the same position, and
// the defeat point row overlaps the medal row, so the parts are alternatives and only one
// outcome's set should be active at a time.
void buildAward(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {600, 720};
    ui::image(&root, "Sprites/UI/popup_panel");
    auto* award = root.addComponent<GameModelBattleAward>();

    SceneObject* victory = ui::rect(&root, "BG_Victory", {0, 300}, {560, 112});
    ui::image(victory, "Sprites/UI/title_bar_green")->raycastTarget = false;
    icon(victory, "Trophy", {0, 6}, 80, "Sprites/Icons/trophy");
    SceneObject* defeat = ui::rect(&root, "BG_Defeat", {0, 300}, {560, 112});
    ui::image(defeat, "Sprites/UI/title_bar_red")->raycastTarget = false;
    icon(defeat, "Cross", {0, 6}, 80, "Sprites/Icons/cross");
    award->m_goBG_Victory = victory;
    award->m_goBG_Defeat = defeat;
    award->m_goCry = icon(&root, "Cry", {0, 150}, 140, "Sprites/Icons/heart");

    // Takes the count by reference, so the new label is written straight into the award's own
    // field while the row is returned for the matching object field. Rows are 90 high: centres at
    // 120 and 10 leave a gap of 20 between points and medals.
    auto part = [&](const char* name, glm::vec2 at, std::string_view sprite, engine::Handle<engine::Text>& count) {
        SceneObject* row = ui::rect(&root, name, at, {420, 90});
        ui::image(row, {}, kCreamDark)->raycastTarget = false;
        icon(row, "Icon", {-150, 0}, 64, sprite);
        count = label(row, "Count", {40, 0}, {240, 80}, 52, kGold);
        return row;
    };
    award->m_goPresent_Point = part("Present_Point", {0, 120}, "Sprites/Icons/point", award->m_textCount_Point);
    award->m_goPresent_Medal = part("Present_Medal", {0, 10}, "Sprites/Icons/medal", award->m_textCount_Medal);
    award->m_goPresent_Point_Defeat =
        part("Present_Point_Defeat", {0, 0}, "Sprites/Icons/point", award->m_textCount_Point_Defeat);

    SceneObject* character = ui::rect(&root, "Present_Character", {0, -130}, {180, 180});
    ui::image(character, {}, Color::rgba8(201, 240, 255))->raycastTarget = false;
    // The portrait is created without a picture; the award component gets its image so that one
    // can be set later.
    SceneObject* portrait = ui::rect(character, "Image", {0, 0}, {160, 160});
    award->m_imageCharacter = ui::image(portrait);
    award->m_imageCharacter.get()->raycastTarget = false;
    award->m_goPresent_Character = character;

    ButtonPointerDown* close = iconButton(&root, "Close", {0, -290}, "Sprites/UI/button_green_normal", "Sprites/Icons/check");
    engine::Handle<GameModelBattleAward> handle(award);
    close->onClick.add([handle] {
        if (auto* a = handle.get()) a->OnCloseClicked();
    });
}

}  // namespace

// Needed before the controller spawns any of these paths. The ready sign, go sign and black screen
// are not added here, so their paths depend on the solo game's registration.
void registerBattleMatchTemplates(engine::Templates& templates) {
    templates.add(kAward, buildAward);
    templates.add(kExit, buildExit);
    templates.add(kMessage, buildMessage);
    templates.add(kEffectAppear, [](SceneObject& root) { buildEffect(root, Color{1.0f, 0.95f, 0.6f, 1.0f}, 1.6f, 0.6f); });
    templates.add(kEffectAttack, [](SceneObject& root) { buildEffect(root, Color{1.0f, 0.55f, 0.2f, 1.0f}, 0.6f, 0.4f); });
    templates.add(kEffectHit, [](SceneObject& root) { buildEffect(root, Color{0.6f, 0.8f, 1.0f, 1.0f}, 1.2f, 0.5f); });
}

// Puts the battle's answer logic on the solo board's widgets. The picture button is created
// between head and tail, which fixes its place in the build order. The fields have to be filled
// before the component starts, and the tile, holder and choice entries are template paths rather
// than objects. The returned pointer is not an ownership transfer: the component belongs to the
// board object.
BattleWordControlMgr* buildBattleQuestionBoard(SceneObject& canvas) {
    const questionlayout::BoardHead head = questionlayout::buildBoardHead(canvas, "BattleQuestionBoard");
    ButtonPointerDown* wordImageButton =
        questionlayout::toolButton(head.board, "WordImageButton", {-242, kToolRowY},
                                   "Sprites/UI/button_square_purple_normal", "Sprites/Icons/picture");
    const questionlayout::BoardTail tail = questionlayout::buildBoardTail(head.board);

    auto* mgr = head.board->addComponent<BattleWordControlMgr>();
    mgr->m_panelAnswer = head.panel;
    mgr->m_prefab_alphabet_holder = questionlayout::kHolder;
    mgr->m_prefab_alphabet_button = questionlayout::kTile;
    mgr->m_prefab_answer_button = questionlayout::kChoice;
    mgr->m_goMean = head.prompt;
    mgr->m_text_Mean = head.meanText;
    mgr->m_goEraser = tail.eraser->sceneObject();
    mgr->m_goSpeaker = head.speaker->sceneObject();
    mgr->m_goButtonWordImage = wordImageButton->sceneObject();
    mgr->m_goPanelWordImage = tail.picturePanel;
    mgr->m_goWordImage = tail.picture;
    mgr->m_imageWord = tail.pictureImage;
    return mgr;
}

void buildMainBattleScene(engine::Scene& scene) {
    // The controller first: its creation lays the scenery.
    auto* game = SceneObject::create("BattleGameControlMgr")->addComponent<BattleGameControlMgr>();
    // Despite the go prefix on some of these fields, all nine receive template paths, not scene
    // objects.
    game->m_prefab_Ready = kReady;
    game->m_prefab_Go = kGo;
    game->m_goBlackScreen = kBlackScreen;
    game->m_goGameResult = kAward;
    game->m_goGameExit = kExit;
    game->m_goGameMessage = kMessage;
    game->m_prefabEffect_Appear = kEffectAppear;
    game->m_prefabEffect_Attack = kEffectAttack;
    game->m_prefabEffect_Hit = kEffectHit;
    buildRunnerWorld(scene);

    SceneObject* player = SceneObject::create("PlayerPosition");
    player->transform().localPosition = kPlayerAnchor;
    SceneObject* enemy = SceneObject::create("EnemyPosition");
    enemy->transform().localPosition = kEnemyAnchor;
    game->m_goPlayerPosition = player;
    game->m_goEnemyPosition = enemy;

    SceneObject* canvas = ui::canvas("Canvas", 0);
    buildBattleQuestionBoard(*canvas);
    buildHud(canvas, game);
    buildSpeechBubble(canvas, game);
    // Created after the board, HUD and bubble, with the popup parent last, so that the signs and
    // then the windows lie over everything else on the canvas. A new canvas element added below
    // these would cover the popups.
    game->m_goParentDisplayReadyGo = ui::stretched(canvas, "ReadyGo");
    game->m_goParentResult = ui::stretched(canvas, "PopupParent");
}

}  // namespace battle
