/*
 * Builds the slots and tiles of a letter board, positions them and reports on what has been
 * placed. Slots and tiles travel as handles to an image and a button, and holderOf and tileOf
 * reach the component that carries the letter. Placement is recorded in the slot's
 * m_alphabet_button; PlaceTileInSlot changes only position and scale, so its caller has to set
 * that handle. LayoutTiles must run before a tile is placed, because TakeBackLastTile returns
 * tiles to the position and scale saved there.
 */
#include "game/question/LetterBoardLayout.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/question/LetterBoardWidgets.h"

namespace letterboard {

namespace {

engine::RectTransform* rectOf(engine::Component* c) {
    return c ? c->sceneObject()->getComponent<engine::RectTransform>() : nullptr;
}

constexpr float kSlotWidth = 50.0f;
constexpr float kSlotGap = 5.0f;
constexpr float kSlotY = 400.0f;
constexpr float kTileRowY = 250.0f;
constexpr float kTileGap = 10.0f;
constexpr int kTilesPerRow = 6;

}  // namespace

AlphabetHolder* holderOf(engine::Image* slot) { return slot ? slot->sceneObject()->getComponent<AlphabetHolder>() : nullptr; }
AlphabetButton* tileOf(ButtonPointerDown* b) { return b ? b->sceneObject()->getComponent<AlphabetButton>() : nullptr; }

void LayoutSlots(const Slots& slots) {
    const int n = static_cast<int>(slots.size());
    // Centre of the first slot, taking positions as slot centres: 3 slots span 3 * 50 + 2 * 5 =
    // 160, so x0 is 25 - 80 = -55 and the slots sit at -55, 0 and 55.
    const float x0 = kSlotWidth / 2.0f - (kSlotWidth * n + kSlotGap * (n - 1)) / 2.0f;
    for (int i = 0; i < n; ++i)
        if (auto* rt = rectOf(slots[static_cast<std::size_t>(i)].get()))
            rt->anchoredPosition = {x0 + (kSlotWidth + kSlotGap) * i, kSlotY};
}

void LayoutTiles(const Tiles& buttons) {
    std::vector<ButtonPointerDown*> tiles;
    for (auto& b : buttons)
        if (auto* t = b.get()) tiles.push_back(t);
    if (tiles.empty()) return;
    // The first live tile's size stands for all of them, so the tiles of one board are expected to
    // be equally large.
    engine::RectTransform* first = rectOf(tiles.front());
    const float w = first ? first->sizeDelta.x : 0.0f;
    const float h = first ? first->sizeDelta.y : 0.0f;
    const int m = static_cast<int>(tiles.size());

    // Both divisions drop the remainder. 12 tiles of height 100 give 250 + 100 * 1 = 350, and as
    // 12 / 6 is even, y falls by 50 to 300; the second row lies at 190.
    float y = kTileRowY + h * static_cast<float>(m / (2 * kTilesPerRow));
    if ((m / kTilesPerRow) % 2 == 0) y -= h / 2.0f;
    for (int rowStart = 0; rowStart < m; rowStart += kTilesPerRow) {
        ButtonPositionControl row;
        for (int i = rowStart; i < std::min(m, rowStart + kTilesPerRow); ++i)
            row.listButton().emplace_back(tiles[static_cast<std::size_t>(i)]);
        const int k = static_cast<int>(row.listButton().size());
        // Each row is centred by its own count, so a short last row stays in the middle: 2 tiles
        // of width 100 sit at -55 and 55.
        float x = w / 2.0f - (k * w + kTileGap * (k - 1)) / 2.0f;
        for (auto& handle : row.listButton()) {
            ButtonPointerDown* tile = handle.get();
            if (auto* rt = rectOf(tile)) rt->anchoredPosition = {x, y};
            if (auto* t = tileOf(tile)) {
                // Home is saved here because PlaceTileInSlot overwrites both values. The scale is
                // stored as it stands, so a tile still shrunk to a slot would take that size as
                // its home scale.
                t->SavePosition({x, y});
                t->SaveScale(tile->sceneObject()->transform().localScale);
            }
            x += w + kTileGap;
        }
        y -= h + kTileGap;
    }
}

void PlaceTileInSlot(ButtonPointerDown* tile, engine::Image* slot) {
    engine::RectTransform* tileRect = rectOf(tile);
    engine::RectTransform* slotRect = rectOf(slot);
    if (!tileRect || !slotRect) return;
    tileRect->anchoredPosition = slotRect->anchoredPosition;
    const glm::vec2 t = tileRect->sizeDelta;
    const glm::vec2 s = slotRect->sizeDelta;
    // A tile 100 wide on a slot 50 wide gets scale 0.5. A tile side of zero keeps 1, which avoids
    // a division by zero.
    tile->sceneObject()->transform().localScale = {t.x > 0 ? s.x / t.x : 1.0f, t.y > 0 ? s.y / t.y : 1.0f, 1.0f};
}

bool LockFixedTile(ButtonPointerDown* button, const Slots& slots) {
    AlphabetButton* tile = tileOf(button);
    if (!tile) return false;
    // The battle's fixed letters can come after the first taps: a tile may already sit in a
    // slot, and the slots of its letter may be taken.
    engine::Image* held = nullptr;
    engine::Image* target = nullptr;
    // The loop runs to the end even after a target is found, since the slot that already holds
    // this tile may come later.
    for (auto& slotHandle : slots) {
        AlphabetHolder* slot = holderOf(slotHandle.get());
        if (!slot) continue;
        ButtonPointerDown* in = slot->m_alphabet_button.get();
        if (in == button) held = slotHandle.get();
        if (!target && !in && slot->m_alphabet == tile->m_alphabet) target = slotHandle.get();
    }
    // A tile already on its own letter stays there, even if an earlier slot with the same letter
    // is empty.
    if (held && holderOf(held)->m_alphabet == tile->m_alphabet) target = held;
    // A locked tile with no slot could never be placed, and its letter never answered.
    if (!target) return false;
    // Without this the tile would be recorded in two slots, and PlacedLetters would read it twice.
    if (held && held != target) holderOf(held)->m_alphabet_button.reset();
    // Changes to the tile and its listeners start only once a target is certain, so a refused tile
    // can still be pressed.
    tile->m_isFixed = true;
    button->onPointerDown.clear();
    button->onClick.clear();
    holderOf(target)->m_alphabet_button = button;
    PlaceTileInSlot(button, target);
    return true;
}

Tiles FreeTiles(const Tiles& tiles) {
    Tiles free;
    for (auto& b : tiles)
        if (AlphabetButton* t = tileOf(b.get()); t && !t->m_isFixed) free.push_back(b);
    return free;
}

engine::Image* FirstFreeSlot(const Slots& slots) {
    // A slot whose image or holder is gone is passed over, not taken as free; FreeSlotCount counts
    // by the same rule.
    for (auto& slot : slots)
        if (AlphabetHolder* h = holderOf(slot.get()); h && !h->m_alphabet_button.get()) return slot.get();
    return nullptr;
}

int FreeSlotCount(const Slots& slots) {
    int free = 0;
    for (auto& slot : slots)
        if (AlphabetHolder* h = holderOf(slot.get()); h && !h->m_alphabet_button.get()) ++free;
    return free;
}

bool SpellsWord(const Slots& slots) {
    // Letters are compared, not tile identities, so two tiles with the same letter are
    // interchangeable. An empty slot list returns true.
    for (auto& slot : slots) {
        AlphabetHolder* h = holderOf(slot.get());
        if (!h) return false;
        AlphabetButton* tile = tileOf(h->m_alphabet_button.get());
        if (!tile || tile->m_alphabet != h->m_alphabet) return false;
    }
    return true;
}

void MarkPlacedTiles(const Slots& slots, bool right) {
    for (auto& slot : slots)
        if (AlphabetHolder* h = holderOf(slot.get()))
            if (AlphabetButton* tile = tileOf(h->m_alphabet_button.get())) right ? tile->Correct() : tile->Wrong();
}

std::string PlacedLetters(const Slots& slots) {
    std::string letters;
    for (auto& slot : slots) {
        AlphabetHolder* h = holderOf(slot.get());
        AlphabetButton* tile = h ? tileOf(h->m_alphabet_button.get()) : nullptr;
        // One gap discards the letters gathered so far, so the caller gets no partial word. An
        // empty slot list gives an empty string.
        if (!tile) return "error";
        letters += tile->m_alphabet;
    }
    return letters;
}

void AddSlots(const std::string& slotPath, engine::SceneObject* panel, const std::string& word, Slots& slots) {
    engine::Templates& templates = engine::Runtime::current().templates();
    for (char c : word) {
        engine::SceneObject* o = templates.instantiate(slotPath, panel);
        if (!o) continue;
        auto* holder = o->getComponent<AlphabetHolder>();
        auto* image = o->getComponent<engine::Image>();
        // A letter whose copy fails or lacks a part gets no entry, so slots can end up shorter
        // than word.
        if (!holder || !image) continue;
        holder->m_alphabet = std::string(1, c);
        holder->Reset();
        slots.emplace_back(image);
    }
}

void AddTiles(const std::string& tilePath, engine::SceneObject* panel, const std::string& letters, Tiles& tiles) {
    engine::Templates& templates = engine::Runtime::current().templates();
    for (char c : letters) {
        engine::SceneObject* o = templates.instantiate(tilePath, panel);
        if (!o) continue;
        auto* tile = o->getComponent<AlphabetButton>();
        auto* button = o->getComponent<ButtonPointerDown>();
        if (!tile || !button) continue;
        tile->m_alphabet = std::string(1, c);
        tile->Reset();
        SetLabel(button, tile->m_alphabet);
        tiles.emplace_back(button);
    }
}

ButtonPointerDown* TakeBackLastTile(const Slots& slots) {
    // Last means rightmost slot, not latest press: with a fixed C, a placed A and an empty third
    // slot, the A goes back and the C is never taken.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        AlphabetHolder* slot = holderOf(it->get());
        if (!slot) continue;
        ButtonPointerDown* button = slot->m_alphabet_button.get();
        AlphabetButton* tile = tileOf(button);
        if (!tile || tile->m_isFixed) continue;
        tile->ReturnSavePosition();
        tile->ReturnSaveScale();
        slot->m_alphabet_button.reset();
        return button;
    }
    return nullptr;
}

void SetLabel(ButtonPointerDown* button, const std::string& text) {
    if (!button) return;
    if (engine::SceneObject* label = button->sceneObject()->find("Text"))
        if (auto* t = label->getComponent<engine::Text>()) t->setText(text);
}

}  // namespace letterboard
