#pragma once
// The colours the engine falls back on when a game sets none: interface text and
// controls, the soft shadow under shape art, and water. A game's own palette may
// alias them so its defaults and its art agree.
#include "engine/core/Color.h"

namespace engine::DefaultColors {

inline constexpr Color UI_PANEL = Color::Hex(0xFFF6E6);
inline constexpr Color UI_BLUE = Color::Hex(0x4A9FF5);
inline constexpr Color UI_ORANGE = Color::Hex(0xFF9F1C);
inline constexpr Color UI_TEXT = Color::Hex(0x3D3A4B);
inline constexpr Color UI_TEXT_LIGHT = Color::Hex(0xFFFFFF);
inline constexpr Color SHADOW = Color(0.0f, 0.0f, 0.1f, 0.22f);

inline constexpr Color WATER = Color::Hex(0x3BA7E0, 0.92f);
inline constexpr Color WATER_DEEP = Color::Hex(0x1C5FA8, 0.97f);
inline constexpr Color FOAM = Color::Hex(0xD8F4FF);

}  // namespace engine::DefaultColors
