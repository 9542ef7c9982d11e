#pragma once
// The one palette of the game's flat shape art. Bright, saturated fills with a
// darker edge of the same hue read well at phone size; every piece of game art
// takes its colours from here; the interface and water colours are the engine's
// defaults, so a control built with no colour of its own matches the game.
#include "engine/core/Color.h"
#include "engine/render/DefaultColors.h"

namespace pw::Palette {

using engine::Color;

// Wood, from its light face to its dark edge, and the alarming red a loaded bar turns.
inline constexpr Color WOOD = Color::Hex(0xD9A066);
inline constexpr Color WOOD_LIGHT = Color::Hex(0xF0C48A);
inline constexpr Color WOOD_DARK = Color::Hex(0x8F5A2E);
inline constexpr Color WOOD_GRAIN = Color::Hex(0xB97F47);
inline constexpr Color ALARM = Color::Hex(0xE8473B);
inline constexpr Color ALARM_LIGHT = Color::Hex(0xFF8A7A);
inline constexpr Color ALARM_DARK = Color::Hex(0x9C2119);

// Road planks and support beams are told apart by brightness and pattern, not hue
// alone: a pale deck between dark rails with tread slats, against a slimmer,
// darker beam with one pale groove.
inline constexpr Color DECK = Color::Hex(0xF2CC8F);
inline constexpr Color DECK_RAIL = Color::Hex(0x7A4622);
inline constexpr Color DECK_TREAD = Color::Hex(0xC08A50);
inline constexpr Color BEAM = Color::Hex(0x8E5E36);
inline constexpr Color BEAM_DARK = Color::Hex(0x54331A);
inline constexpr Color BEAM_GROOVE = Color::Hex(0xB98A5C);

// Portal pairs: blue, orange and purple differ in brightness as well as hue, and
// each pair also carries its number of dots.
inline constexpr Color PORTAL_A = Color::Hex(0x2F86EB);
inline constexpr Color PORTAL_A_LIGHT = Color::Hex(0xA9D4FF);
inline constexpr Color PORTAL_B = Color::Hex(0xF39A1E);
inline constexpr Color PORTAL_B_LIGHT = Color::Hex(0xFFE0A3);
inline constexpr Color PORTAL_C = Color::Hex(0x8E44C9);
inline constexpr Color PORTAL_C_LIGHT = Color::Hex(0xE1C2FA);
inline constexpr Color PORTAL_DEPTH = Color::Hex(0x1B1F3A);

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

inline constexpr Color WATER = engine::DefaultColors::WATER;
inline constexpr Color WATER_DEEP = engine::DefaultColors::WATER_DEEP;
inline constexpr Color FOAM = engine::DefaultColors::FOAM;
inline constexpr Color SKY = Color::Hex(0x9EDCF5);
inline constexpr Color SKY_LOW = Color::Hex(0xE5F7FC);
inline constexpr Color GRASS = Color::Hex(0x78C850);
inline constexpr Color STICKMAN = Color::Hex(0x2B2D42);

// Interface.
inline constexpr Color UI_PANEL = engine::DefaultColors::UI_PANEL;
inline constexpr Color UI_PANEL_EDGE = Color::Hex(0xE2C9A0);
inline constexpr Color UI_GREEN = Color::Hex(0x5CC96B);
inline constexpr Color UI_GREEN_DARK = Color::Hex(0x37944A);
inline constexpr Color UI_BLUE = engine::DefaultColors::UI_BLUE;
inline constexpr Color UI_BLUE_DARK = Color::Hex(0x2C6BC0);
inline constexpr Color UI_ORANGE = engine::DefaultColors::UI_ORANGE;
inline constexpr Color UI_GREY = Color::Hex(0xC4C9D0);
inline constexpr Color UI_TEXT = engine::DefaultColors::UI_TEXT;
inline constexpr Color UI_TEXT_LIGHT = engine::DefaultColors::UI_TEXT_LIGHT;
inline constexpr Color SHADOW = engine::DefaultColors::SHADOW;

}  // namespace pw::Palette
