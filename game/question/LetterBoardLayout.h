#pragma once
// The letter-tile board's geometry and tile handling, shared by the solo board and the battle
// board so both lay slots and tile rows out the same way and lock a fixed tile the same way.
// Positions are the answer panel's anchored coordinates.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

class ButtonPointerDown;
class AlphabetButton;
class AlphabetHolder;

namespace letterboard {

using Slots = std::vector<engine::Handle<engine::Image>>;
using Tiles = std::vector<engine::Handle<ButtonPointerDown>>;

AlphabetHolder* holderOf(engine::Image* slot);
AlphabetButton* tileOf(ButtonPointerDown* button);

// One slot a letter of word, copied from the template slotPath under panel, appended to slots.
void AddSlots(const std::string& slotPath, engine::SceneObject* panel, const std::string& word, Slots& slots);
// One labelled tile a letter of letters, in their order, appended to tiles.
void AddTiles(const std::string& tilePath, engine::SceneObject* panel, const std::string& letters, Tiles& tiles);

// Slots 50 wide with a gap of 5, centred on the panel at y 400.
void LayoutSlots(const Slots& slots);
// Centred rows of six from y 250; stores each tile's home position and scale.
void LayoutTiles(const Tiles& tiles);
// Moves a tile onto a slot and scales it to the slot's size.
void PlaceTileInSlot(ButtonPointerDown* tile, engine::Image* slot);
// Locks a tile as a fixed letter: no more presses, placed in the first empty slot (left to
// right) whose letter is its own, or kept in the slot of its letter it already sits in (and
// out of any other). False when there is no such slot: the tile is left as it was.
bool LockFixedTile(ButtonPointerDown* tile, const Slots& slots);
// Takes the last placed tile that is not a fixed letter back home and empties its slot; the
// tile, or null when there is none (its press listener is the caller's to restore).
ButtonPointerDown* TakeBackLastTile(const Slots& slots);
// The tiles not locked as fixed letters, in list order.
Tiles FreeTiles(const Tiles& tiles);

engine::Image* FirstFreeSlot(const Slots& slots);
int FreeSlotCount(const Slots& slots);
// Every slot holds a tile of its own letter.
bool SpellsWord(const Slots& slots);
// The placed tiles' right or wrong marks.
void MarkPlacedTiles(const Slots& slots, bool right);
// The letters of the slots' tiles in slot order, or "error" when a slot is empty.
std::string PlacedLetters(const Slots& slots);
// Sets a button's label (its child "Text").
void SetLabel(ButtonPointerDown* button, const std::string& text);

// Destroys the objects of a board's tiles, slots or buttons and forgets them.
template <class T>
void destroyAll(std::vector<engine::Handle<T>>& list) {
    for (auto& handle : list)
        if (T* part = handle.get()) part->sceneObject()->destroy();
    list.clear();
}

}  // namespace letterboard
