#pragma once
// The colours of the screens built in code: one palette for the popups, menus, the road and the
// battle, so a shade changed here changes everywhere it is meant to.

#include "engine/render/Color.h"

namespace palette {

using engine::Color;

// Inks.
inline constexpr Color kInk = Color::rgba8(43, 45, 66);           // slate: labels, buttons, frames
inline constexpr Color kBrownInk = Color::rgba8(60, 44, 30);      // titles and text on cream and the story pages
inline constexpr Color kBodyInk = Color::rgba8(70, 60, 52);       // running text of dialogs and lists
inline constexpr Color kSoftInk = Color::rgba8(92, 74, 58);       // meanings and second lines
inline constexpr Color kGreyInk = Color::rgba8(107, 116, 135);    // captions on the road's panels
inline constexpr Color kGold = Color::rgba8(244, 168, 29);

// Faces.
inline constexpr Color kCream = Color::rgba8(255, 248, 231);
inline constexpr Color kCreamDark = Color::rgba8(240, 223, 184);  // bars, rows and tracks on cream
inline constexpr Color kWell = Color::rgba8(226, 206, 160);       // sunken areas: lists, input wells
inline constexpr Color kBarPanel = Color{1.0f, 0.97f, 0.9f, 0.92f};
inline constexpr Color kCreamPanel = Color{1.0f, 0.97f, 0.9f, 0.88f};
inline constexpr Color kDimPanel = Color{0.17f, 0.18f, 0.26f, 0.55f};  // behind the money counters

}  // namespace palette
