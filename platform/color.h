#pragma once

#include <cstdint>

// A color as the game's files and controls hold it: a 32-bit signed value in 0x00BBGGRR order.
// Kept as the exact integer so that what is written reads back to the same number.
using Color = int32_t;

namespace colors {
constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;
constexpr Color Red = 0x0000FF;
constexpr Color Green = 0x00FF00;
} // namespace colors

// White text on a color of exactly 0, black on anything else: no brightness test.
constexpr Color textOnColor(Color background)
{
    return background == colors::Black ? colors::White : colors::Black;
}
