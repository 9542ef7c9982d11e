#pragma once
// The one palette of the game's flat shape art. Bright, saturated fills with a
// darker edge of the same hue read well at phone size; every built-in shape and
// interface default takes its colours from here.
#include "engine/core/Color.h"

namespace engine::Palette {

// Wood, from its light face to its dark edge, and the alarming red a loaded bar turns.
inline constexpr Color WOOD = Color::Hex(0xD9A066);
inline constexpr Color WOOD_LIGHT = Color::Hex(0xF0C48A);
inline constexpr Color WOOD_DARK = Color::Hex(0x8F5A2E);
inline constexpr Color WOOD_GRAIN = Color::Hex(0xB97F47);
inline constexpr Color ALARM = Color::Hex(0xE8473B);
inline constexpr Color ALARM_LIGHT = Color::Hex(0xFF8A7A);
inline constexpr Color ALARM_DARK = Color::Hex(0x9C2119);

inline constexpr Color METAL = Color::Hex(0xAEB8C4);
inline constexpr Color METAL_DARK = Color::Hex(0x56616F);
inline constexpr Color BALLOON = Color::Hex(0xF25C7A);
inline constexpr Color BALLOON_DARK = Color::Hex(0xB5324F);
inline constexpr Color GEM = Color::Hex(0x35D0E8);
inline constexpr Color GEM_LIGHT = Color::Hex(0xA8F2FF);
inline constexpr Color GEM_DARK = Color::Hex(0x1A87B8);
inline constexpr Color GOLD = Color::Hex(0xFFC531);
inline constexpr Color GOLD_DARK = Color::Hex(0xC98A12);
inline constexpr Color CHEST = Color::Hex(0xA4623A);
inline constexpr Color CHEST_DARK = Color::Hex(0x6B3A20);

inline constexpr Color WATER = Color::Hex(0x3BA7E0, 0.92f);
inline constexpr Color WATER_DEEP = Color::Hex(0x1C5FA8, 0.97f);
inline constexpr Color FOAM = Color::Hex(0xD8F4FF);
inline constexpr Color SKY = Color::Hex(0x9EDCF5);
inline constexpr Color SKY_LOW = Color::Hex(0xE5F7FC);
inline constexpr Color GRASS = Color::Hex(0x78C850);
inline constexpr Color STICKMAN = Color::Hex(0x2B2D42);

// Interface.
inline constexpr Color UI_PANEL = Color::Hex(0xFFF6E6);
inline constexpr Color UI_PANEL_EDGE = Color::Hex(0xE2C9A0);
inline constexpr Color UI_GREEN = Color::Hex(0x5CC96B);
inline constexpr Color UI_GREEN_DARK = Color::Hex(0x37944A);
inline constexpr Color UI_BLUE = Color::Hex(0x4A9FF5);
inline constexpr Color UI_BLUE_DARK = Color::Hex(0x2C6BC0);
inline constexpr Color UI_ORANGE = Color::Hex(0xFF9F1C);
inline constexpr Color UI_GREY = Color::Hex(0xC4C9D0);
inline constexpr Color UI_TEXT = Color::Hex(0x3D3A4B);
inline constexpr Color UI_TEXT_LIGHT = Color::Hex(0xFFFFFF);
inline constexpr Color SHADOW = Color(0.0f, 0.0f, 0.1f, 0.22f);

}  // namespace engine::Palette
