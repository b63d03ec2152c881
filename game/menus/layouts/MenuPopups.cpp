/*
 * Builds the quest, option, language and how-to-play popups, and the rows of the two list popups,
 * as templates registered by path. Each popup builder starts with buildFrame for the panel, title
 * bar and close icon, adds the popup's model component to the root, creates the controls and
 * finally fills the model's fields and binds the clicks. The builders hold no game state: the
 * models receive the controls and act on them. Fixed labels get their words from StringCaption
 * when they start, while other texts are left empty for the model or row that receives them.
 */
#include "game/menus/layouts/MenuPopups.h"

#include <string>
#include <vector>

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
#include "game/menus/popups/PopupSupport.h"
#include "game/menus/popups/ContentLanguage.h"
#include "game/menus/popups/ContentQuest.h"
#include "game/menus/popups/GameModelGameExplain.h"
#include "game/menus/popups/GameModelLanguageList.h"
#include "game/menus/popups/GameModelQuestList.h"
#include "game/menus/popups/GameOption.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
namespace ui = engine::ui;

// These paths are the names the templates are registered under at the end. The two content paths
// are also given to the list models as their row templates, so both uses must stay the same
// string.
constexpr const char* kQuestPopup = "Prefabs/Popup/Popup Quest";
constexpr const char* kContentQuest = "Prefabs/Popup/Content Quest";
constexpr const char* kOptionPopup = "Prefabs/GameOption/GameOption";
constexpr const char* kLanguagePopup = "Prefabs/Popup/Popup LanguageList";
constexpr const char* kContentLanguage = "Prefabs/Popup/Content Language";
constexpr const char* kExplainPopup = "Prefabs/Popup/Popup Explain";

using palette::kCream;
using palette::kCreamDark;
using palette::kInk;
using palette::kSoftInk;
using palette::kWell;

// Language rows keep their fixed spacing of 30 units; their content is drawn this much larger
// so that a row is a comfortable touch target.
constexpr float kLanguageRowScale = 2.6f;
// Scaled by 2.6, a row of 196 by 28 appears as about 510 by 73 units, which fits the 556 wide
// view. The spacing of 30 becomes 78, leaving about 5 units between rows.
constexpr float kLanguageRowWidth = 196.0f;
constexpr float kLanguageRowHeight = 28.0f;

using menulayout::bind;
using menulayout::labelOf;

// A fixed label in the current language, set when the popup starts.
class StringCaption : public engine::Component {
public:
    // Runs once per component, so this class does not follow a language change made while the
    // label is already on screen. It does nothing on an object without a Text.
    void start() override {
        if (auto* t = sceneObject()->getComponent<engine::Text>()) t->setText(menupopup::stringOf(key));
    }
    std::string key;
};

// Stores the key for later instead of setting the text now, because a template is built before it
// is known which language will be current when the popup starts. Returns the same label so that
// calls can be chained.
engine::Text* caption(engine::Text* label, const char* key) {
    label->sceneObject()->addComponent<StringCaption>()->key = key;
    return label;
}

// The panel, the title bar with its icon and title, and the round close button of a popup.
struct PopupFrame {
    // The title is left without words: a builder either gives it a key through caption or hands it
    // to the model as m_textTitle. The close button likewise comes without a click handler.
    engine::Text* title;
    engine::Button* close;
};

PopupFrame buildFrame(SceneObject& root, glm::vec2 size, const char* bar, const char* icon) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    ui::image(&root, "Sprites/UI/popup_panel");
    // Positions are measured from the panel's centre, so `top` is its upper edge. For a 600 by 860
    // panel it is 430: the title bar is centred at y = 360 and the close button at {262, 390}.
    const float top = size.y / 2.0f;
    SceneObject* titleBar = ui::rect(&root, "TitleBar", {0, top - 70}, {size.x - 40, 112});
    ui::image(titleBar, bar);
    ui::image(ui::rect(titleBar, "Icon", {-(size.x / 2.0f) + 95, 6}, {64, 64}), icon);
    // The width left for the title depends on the panel. At 600 wide the text gets 330 units, from
    // -165 to 165, which clears the icon ending at -173; longer titles shrink from 40 down to 26.
    auto* title = ui::text(ui::rect(titleBar, "Title", {0, 6}, {size.x - 270, 80}), "", 40);
    title->fitDownTo(26);
    auto* close = ui::button(&root, "BtnCloseIcon", {size.x / 2.0f - 38, top - 40}, {80, 80}, "Sprites/UI/close", "");
    return {title, close};
}

// --- Quests ---

void buildContentQuest(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {540, 136};
    auto* row = root.addComponent<ContentQuest>();
    SceneObject* back1 = ui::stretched(&root, "Back_type_1");
    ui::image(back1, {}, kCream);
    SceneObject* back2 = ui::stretched(&root, "Back_type_2");
    ui::image(back2, {}, kCreamDark);
    // Both backgrounds fill the whole row, so one has to be hidden for the other to count. The
    // first is the one shown until the row changes it.
    back2->setActive(false);

    auto* content = ui::text(ui::rect(&root, "Content", {-84, 22}, {352, 80}), "", 24, kInk, TextAlign::MiddleLeft);
    content->fitDownTo(16);
    auto* value = ui::text(ui::rect(&root, "Value", {-84, -40}, {352, 36}), "", 22, kSoftInk, TextAlign::MiddleLeft);
    auto* reward = ui::text(ui::rect(&root, "Reward", {140, 48}, {100, 28}), "", 18, kSoftInk);
    ui::image(ui::rect(&root, "Medal", {194, 48}, {30, 30}), "Sprites/Icons/medal")->raycastTarget = false;
    auto* rewardCount =
        ui::text(ui::rect(&root, "RewardCount", {236, 48}, {56, 30}), "", 22, kInk, TextAlign::MiddleLeft);

    // The grey and the green reward button share one place and size, so just one of them should be
    // active at a time. The row starts with the grey one, which takes no clicks; the green one
    // stays hidden until there is something to collect.
    auto* off = ui::button(&root, "BtnRewardDeactive", {176, -22}, {176, 64}, "Sprites/UI/button_grey_normal", "", 26);
    off->setInteractable(false);
    auto* on = ui::button(&root, "BtnRewardActive", {176, -22}, {176, 64}, "Sprites/UI/button_green_normal", "", 26);
    on->sceneObject()->setActive(false);

    row->m_textContent = content;
    row->m_textValue = value;
    row->m_textReward = reward;
    row->m_textRewardCount = rewardCount;
    row->m_textRewardButton_Deactive = labelOf(off);
    row->m_textRewardButton_Active = labelOf(on);
    row->m_goRewardButton_Deactive = off->sceneObject();
    row->m_goRewardButton_Active = on->sceneObject();
    row->m_goBack_type_1 = back1;
    row->m_goBack_type_2 = back2;
    // The click is bound to the green button alone, so a reward can't be requested through the
    // grey one.
    bind(on, row, &ContentQuest::OnClickReward);
}

void buildQuestPopup(SceneObject& root) {
    PopupFrame frame = buildFrame(root, {600, 860}, "Sprites/UI/title_bar_green", "Sprites/Icons/quest");
    auto* model = root.addComponent<GameModelQuestList>();
    SceneObject* list = ui::rect(&root, "List", {0, -20}, {556, 612});
    ui::image(list, {}, kWell);
    // The four anchors stand at y = 228, 76, -76 and -228. Rows 136 high at steps of 152 leave
    // gaps of 16, and the outer rows reach 296 of the list's half height of 306, so a fifth would
    // not fit.
    for (int i = 0; i < 4; ++i) {
        SceneObject* anchor =
            ui::rect(list, "Anchor_" + std::to_string(i), {0, 228.0f - 152.0f * static_cast<float>(i)}, {540, 136});
        model->m_arrayAnchorQuest.emplace_back(anchor);
    }
    auto* close = ui::button(&root, "BtnClose", {0, -376}, {220, 80}, "Sprites/UI/button_grey_normal", "", 30);
    caption(labelOf(close), "STR_CLOSE");
    model->m_textTitle = frame.title;
    // The model gets the path of the row template and the anchors, not finished rows.
    model->m_goContentQuest = kContentQuest;
    // The icon in the corner and the button at the bottom run the same handler, so closing behaves
    // alike from both.
    bind(frame.close, model, &GameModelQuestList::OnCloseClicked);
    bind(close, model, &GameModelQuestList::OnCloseClicked);
}

// --- Options ---

// A label on the left of a settings row.
void rowLabel(SceneObject* parent, const std::string& name, float y, const char* key) {
    // Left-aligned, starting clear of a row's icon.
    auto* label = ui::text(ui::rect(parent, name + "Label", {-120, y}, {220, 48}), "", 26, kInk, TextAlign::MiddleLeft);
    // The label runs from -230 to -10. It begins 6 units after a toggle row's icon and ends 20
    // before a slider's track, so a long translation has to shrink rather than grow wider.
    label->fitDownTo(16);
    caption(label, key);
}

engine::Toggle* toggleRow(SceneObject* parent, const std::string& name, float y, const char* key, const char* icon) {
    ui::image(ui::rect(parent, name + "Icon", {-256, y}, {40, 40}), icon)->raycastTarget = false;
    rowLabel(parent, name, y, key);
    SceneObject* box = ui::rect(parent, name, {170, y}, {120, 60});
    auto* toggle = box->addComponent<engine::Toggle>();
    // The off picture belongs to the box and receives the tap. The on picture covers it and lets
    // taps through, and as the toggle's graphic it stands for the on state.
    toggle->targetGraphic = ui::image(box, "Sprites/UI/toggle_off");
    SceneObject* check = ui::stretched(box, "On");
    ui::image(check, "Sprites/UI/toggle_on")->raycastTarget = false;
    toggle->graphic = check;
    return toggle;
}

engine::Slider* sliderRow(SceneObject* parent, const std::string& name, float y, const char* key) {
    rowLabel(parent, name, y, key);
    SceneObject* track = ui::rect(parent, name, {130, y}, {240, 36});
    auto* slider = track->addComponent<engine::Slider>();
    slider->targetGraphic = ui::image(track, "Sprites/UI/slider_track");
    SceneObject* fill = ui::stretched(track, "Fill");
    ui::image(fill, "Sprites/UI/slider_fill")->raycastTarget = false;
    // The fill begins as the full track. The slider is given this rect and the handle's rect so
    // that it can move both with its value; fill and handle let the pointer through to the track,
    // the slider's target graphic.
    auto* fillRect = fill->getComponent<engine::RectTransform>();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    SceneObject* handle = ui::rect(track, "Handle", {0, 0}, {44, 44});
    ui::image(handle, "Sprites/UI/slider_handle")->raycastTarget = false;
    slider->fillRect = fillRect;
    slider->handleRect = handle->getComponent<engine::RectTransform>();
    return slider;
}

engine::Button* serviceButton(SceneObject* parent, const char* name, glm::vec2 at, const char* face, const char* key) {
    auto* button = ui::button(parent, name, at, {250, 72}, face, "", 24);
    // The button's width is fixed at 250, so a long caption may shrink from 24 to 14 before it
    // runs out of room.
    labelOf(button)->fitDownTo(14);
    caption(labelOf(button), key);
    return button;
}

void buildOptionPopup(SceneObject& root) {
    PopupFrame frame = buildFrame(root, {620, 1020}, "Sprites/UI/title_bar_blue", "Sprites/Icons/option");
    caption(frame.title, "STR_OPTION");
    auto* model = root.addComponent<GameOption>();

    SceneObject* settings = ui::rect(&root, "Settings", {0, 170}, {576, 400});
    ui::image(settings, {}, kWell);
    auto* sound = toggleRow(settings, "Sound", 160, "STR_OPTION_SOUND", "Sprites/Icons/speaker");
    auto* vibrate = toggleRow(settings, "Vibrate", 84, "STR_OPTION_VIBRATE", "Sprites/Icons/vibrate");
    auto* background = sliderRow(settings, "BackgroundVolume", 4, "STR_OPTION_BACKGROUND_VOLUME");
    auto* effect = sliderRow(settings, "EffectVolume", -76, "STR_OPTION_EFFECT_VOLUME");
    auto* word = sliderRow(settings, "WordVolume", -156, "STR_OPTION_WORD_VOLUME");

    SceneObject* services = ui::rect(&root, "Services", {0, -250}, {576, 400});
    // The centres of the two columns are 272 apart and the buttons 250 wide, which leaves a gap of
    // 22 and keeps both columns inside the 576 units of the area.
    const float left = -136, right = 136;
    auto* level = serviceButton(services, "BtnSelectLevel", {left, 150}, "Sprites/UI/button_purple_normal",
                                "STR_OPTION_SELECT_LEVEL");
    auto* language = serviceButton(services, "BtnLanguage", {right, 150}, "Sprites/UI/button_purple_normal",
                                   "STR_OPTION_LANGUAGE");
    auto* board = serviceButton(services, "BtnLeaderboard", {left, 66}, "Sprites/UI/button_yellow_normal",
                                "STR_LEADERBOARD_LIST");
    auto* achievement = serviceButton(services, "BtnAchievement", {right, 66}, "Sprites/UI/button_yellow_normal",
                                      "STR_ACHIEVEMENT_LIST");
    auto* review =
        serviceButton(services, "BtnGameReview", {left, -18}, "Sprites/UI/button_green_normal", "STR_GAME_REVIEW");
    auto* other = serviceButton(services, "BtnOtherGame", {right, -18}, "Sprites/UI/button_green_normal",
                                "STR_OPTION_OTHER_GAME");
    auto* kakao =
        serviceButton(services, "BtnKakao", {0, -102}, "Sprites/UI/button_orange_normal", "STR_OPTION_SHARE");
    auto* close = ui::button(&root, "BtnClose", {0, -446}, {220, 80}, "Sprites/UI/button_grey_normal", "", 30);
    caption(labelOf(close), "STR_CLOSE");

    model->m_toggleSound = sound;
    model->m_toggleVibrate = vibrate;
    model->m_backgroundVolume = background;
    model->m_effectVolume = effect;
    model->m_wordVolume = word;
    model->m_goKakaoButton = kakao->sceneObject();

    // The listeners drop the new value they receive and call handlers without arguments, so the
    // model has to read the state from the controls stored above. The handle turns a late event
    // into a no-op once the model is gone.
    engine::Handle<GameOption> target(model);
    sound->onValueChanged.add([target](bool) {
        if (auto* m = target.get()) m->OnSoundClicked();
    });
    vibrate->onValueChanged.add([target](bool) {
        if (auto* m = target.get()) m->OnVibrateClicked();
    });
    // Pairs each slider with its own handler, so that one loop can connect all three. A new volume
    // slider needs a line here as well as a field in the model.
    const std::pair<engine::Slider*, void (GameOption::*)()> changes[] = {
        {background, &GameOption::OnChangedBackgroundVolume},
        {effect, &GameOption::OnChangedEffectVolume},
        {word, &GameOption::OnChangedWordVolume},
    };
    // The listener must copy the member pointer, as the table is gone when this function returns.
    // The form `method = method` is used because a structured binding can't be captured directly
    // before C++20.
    for (const auto& [slider, method] : changes)
        slider->onValueChanged.add([target, method = method](float) {
            if (auto* m = target.get()) (m->*method)();
        });
    // Effect and word volume also report the release of the pointer, which comes once at the end
    // of a drag, while the change events can come many times during it. The background slider has
    // no such handler.
    effect->onPointerUpEvent.add([target] {
        if (auto* m = target.get()) m->OnPointerUp_EffectVolume();
    });
    word->onPointerUpEvent.add([target] {
        if (auto* m = target.get()) m->OnPointerUp_WordVolume();
    });
    bind(level, model, &GameOption::OnSelectLevelClicked);
    bind(language, model, &GameOption::OnLanguageClicked);
    bind(board, model, &GameOption::OnViewBoardClicked);
    bind(achievement, model, &GameOption::OnViewAchievementClicked);
    bind(review, model, &GameOption::OnGameReviewClicked);
    bind(other, model, &GameOption::OnOtherGameClicked);
    bind(kakao, model, &GameOption::OnKakaoClicked);
    bind(frame.close, model, &GameOption::OnCloseClicked);
    bind(close, model, &GameOption::OnCloseClicked);
}

// --- Languages ---

void buildContentLanguage(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    // The row hangs from the middle of its parent's top edge, so its vertical position counts down
    // from the top of the list's content.
    rt->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->sizeDelta = {kLanguageRowWidth, kLanguageRowHeight};
    auto* row = root.addComponent<ContentLanguage>();
    auto* tap = root.addComponent<engine::Button>();
    SceneObject* back = ui::stretched(&root, "Back");
    ui::image(back, {}, kCream);
    SceneObject* flash = ui::stretched(&root, "BackClick");
    auto* highlight = ui::image(flash, {}, Color::rgba8(255, 210, 63, 200));
    highlight->raycastTarget = false;
    // A fully transparent image over the whole row serves as the button's target. The highlight
    // and the name have raycastTarget off, so a tap anywhere on the row, on the letters too,
    // reaches it.
    tap->targetGraphic = ui::image(ui::stretched(&root, "Touch"), {}, Color{1, 1, 1, 0});
    auto* name = ui::text(ui::rect(&root, "Name", {0, 0}, {180, 26}), "", 12, kInk);
    name->raycastTarget = false;
    row->m_textLanguageName = name;
    row->m_back = back;
    row->m_back_click = highlight;
    bind(tap, row, &ContentLanguage::OnClick_Content);
}

void buildLanguagePopup(SceneObject& root) {
    PopupFrame frame = buildFrame(root, {600, 800}, "Sprites/UI/title_bar_blue", "Sprites/Icons/language");
    auto* model = root.addComponent<GameModelLanguageList>();
    SceneObject* view = ui::rect(&root, "ScrollView", {0, -10}, {556, 520});
    ui::image(view, {}, kWell);
    // Clips the rows to the view; without it, rows scrolled out would be drawn over the title bar
    // and the close button.
    view->addComponent<engine::RectMask>();
    auto* scroll = view->addComponent<engine::ScrollRect>();
    // Rows sit 10 units left of the content's centre; the content makes up for it.
    SceneObject* content =
        ui::rect(view, "Content", {10.0f * kLanguageRowScale, -4}, {kLanguageRowWidth, 0}, {0.5f, 1.0f});
    auto* contentRect = content->getComponent<engine::RectTransform>();
    // The content starts with no height. With its pivot at the top edge, any height it is given
    // extends downwards and the first row stays at the top of the view.
    contentRect->pivot = {0.5f, 1.0f};
    // The scale also enlarges the rows' own offset, from 10 units to 26, which is the distance the
    // content was moved to the right above. Changing one without the other would put the rows off
    // centre.
    content->transform().localScale = {kLanguageRowScale, kLanguageRowScale, 1.0f};
    scroll->content = contentRect;
    scroll->viewport = view->getComponent<engine::RectTransform>();
    auto* close = ui::button(&root, "BtnClose", {0, -326}, {220, 80}, "Sprites/UI/button_grey_normal", "", 30);
    caption(labelOf(close), "STR_CLOSE");

    model->m_textTitle = frame.title;
    model->m_goScrollView_Content = content;
    // Rows are not built here: the model gets the template's path and the content object they
    // belong under.
    model->m_goContentLanguage = kContentLanguage;
    bind(frame.close, model, &GameModelLanguageList::OnClickClose);
    bind(close, model, &GameModelLanguageList::OnClickClose);
}

// --- How to play ---

void buildExplainPopup(SceneObject& root) {
    PopupFrame frame = buildFrame(root, {600, 800}, "Sprites/UI/title_bar_green", "Sprites/Icons/book");
    caption(frame.title, "STR_GAME_EXPLAIN");
    // This popup is left through its own close button below. The icon in the frame has no handler
    // here, so it would have to be bound before being shown again.
    frame.close->sceneObject()->setActive(false);
    auto* model = root.addComponent<GameModelGameExplain>();
    // Three pages: the letter tiles, the four answers, and the runner's energy.
    const char* pictures[] = {"Sprites/Icons/eraser", "Sprites/Icons/check", "Sprites/Icons/energy"};
    // Key i describes picture i, and the loop runs to a literal 3. Another page needs an entry in
    // both arrays and a higher limit.
    const char* keys[] = {"STR_LOADING_INFO_MSG_1", "STR_LOADING_INFO_MSG_2", "STR_LOADING_INFO_MSG_3"};
    for (int i = 0; i < 3; ++i) {
        // The pages lie on the same spot, so they are meant to be seen one by one. m_arrayExplain
        // holds them in reading order.
        SceneObject* page = ui::rect(&root, "Page_" + std::to_string(i), {0, -10}, {556, 520});
        ui::image(page, {}, kWell);
        ui::image(ui::rect(page, "Picture", {0, 90}, {220, 220}), pictures[i])->raycastTarget = false;
        auto* text = ui::text(ui::rect(page, "Text", {0, -150}, {500, 160}), "", 26, kInk);
        text->fitDownTo(16);
        caption(text, keys[i]);
        model->m_arrayExplain.emplace_back(page);
    }
    // Next and close occupy the same place as well. Both are created active, and the model
    // receives their objects so that it can switch between them.
    auto* next = ui::button(&root, "BtnNext", {0, -326}, {220, 80}, "Sprites/UI/button_blue_normal", "", 30);
    auto* close = ui::button(&root, "BtnClose", {0, -326}, {220, 80}, "Sprites/UI/button_grey_normal", "", 30);
    model->m_goBtnNext = next->sceneObject();
    model->m_goBtnClose = close->sceneObject();
    model->m_textNext = labelOf(next);
    model->m_textClose = labelOf(close);
    bind(next, model, &GameModelGameExplain::OnClick_Next);
    bind(close, model, &GameModelGameExplain::OnClick_Close);
}

}  // namespace

// Registers builder functions under their paths. The two content rows are listed next to the
// popups because the list models know their rows by path alone and could not find a row template
// that was left out here.
void registerMenuPopupTemplates(engine::Templates& templates) {
    templates.add(kQuestPopup, buildQuestPopup);
    templates.add(kContentQuest, buildContentQuest);
    templates.add(kOptionPopup, buildOptionPopup);
    templates.add(kLanguagePopup, buildLanguagePopup);
    templates.add(kContentLanguage, buildContentLanguage);
    templates.add(kExplainPopup, buildExplainPopup);
}
