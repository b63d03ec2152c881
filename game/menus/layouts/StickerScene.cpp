#include "game/menus/layouts/StickerScene.h"

#include <string>

#include "data/money/QVMoneyManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "game/menus/Sticker.h"
#include "game/menus/StickerControlMgr.h"
#include "game/menus/UISystemButton.h"
#include "game/menus/layouts/MenuBar.h"

namespace {

using engine::SceneObject;
namespace ui = engine::ui;
using namespace menulayout;

static_assert(kStickerCells == QVMoneyManager::kMaxStarCount);

constexpr int kColumns = 6;
constexpr float kCellSize = 96.0f;
constexpr float kCellPitch = 104.0f;

void buildStickerCell(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {kCellSize, kCellSize};
    auto* cell = root.addComponent<Sticker>();
    SceneObject* empty = ui::stretched(&root, "Empty");
    ui::image(empty, "Sprites/UI/sticker_cell_empty")->raycastTarget = false;
    SceneObject* star = ui::stretched(&root, "Star");
    ui::image(star, "Sprites/UI/sticker_cell_filled")->raycastTarget = false;
    star->setActive(false);
    cell->m_goStar_Empty = empty;
    cell->m_goStar = star;
}

// The board "Board": six cells to a row, five rows, in reading order.
std::vector<engine::Handle<SceneObject>> buildBoard(SceneObject* canvas) {
    const int rows = (kStickerCells + kColumns - 1) / kColumns;
    SceneObject* board = ui::rect(canvas, "Board", {0, 60}, {kColumns * kCellPitch + 24, rows * kCellPitch + 24});
    ui::image(board, {}, kBarPanel);
    std::vector<engine::Handle<SceneObject>> anchors;
    for (int i = 0; i < kStickerCells; ++i) {
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCellPitch;
        const float y = ((rows - 1) / 2.0f - static_cast<float>(i / kColumns)) * kCellPitch;
        anchors.emplace_back(ui::rect(board, "Anchor" + std::to_string(i), {x, y}, {kCellSize, kCellSize}));
    }
    return anchors;
}

void buildReward(SceneObject* canvas, StickerControlMgr* screen) {
    SceneObject* desc = ui::rect(canvas, "Desc", {0, 376}, {640, 80});
    screen->textDesc = ui::text(desc, "", 26, kInk);
    auto* reward = ui::button(canvas, "Reward", {0, -320}, {320, 90}, "Sprites/UI/button_yellow_normal", "", 32, kInk);
    SceneObject* icon = ui::rect(reward->sceneObject(), "Icon", {-124, 4}, {48, 48});
    ui::image(icon, "Sprites/Icons/medal")->raycastTarget = false;
    screen->textReward = labelOf(reward);
    if (auto* label = screen->textReward.get())
        label->sceneObject()->getComponent<engine::RectTransform>()->anchoredPosition = {22, 0};
    screen->m_btnReward = reward;
    bind(reward, screen, &StickerControlMgr::OnClick_Reward);
}

}  // namespace

void registerStickerTemplates(engine::Templates& templates) { templates.add(kStickerCellPath, buildStickerCell); }

void buildStickerScene(engine::Scene&) {
    auto* screen = SceneObject::create("StickerControlMgr")->addComponent<StickerControlMgr>();

    SceneObject* canvas = ui::canvas("Canvas", 0);
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/menu_sky");
    auto* menu = canvas->addComponent<UISystemButton>();
    buildSceneTopBar(canvas, menu);
    screen->textTitle = buildSceneTitle(canvas, "Sprites/UI/title_bar_red", "Sprites/Icons/sticker");
    screen->m_anchorStickers = buildBoard(canvas);
    screen->m_prefabSticker = kStickerCellPath;
    buildReward(canvas, screen);
    auto* prev = buildPrevButton(canvas);
    screen->textPrev = labelOf(prev);
    bind(prev, screen, &StickerControlMgr::OnClick_Prev);
    buildSceneMenuBar(canvas, menu, screen->m_extraCaptions);
}
