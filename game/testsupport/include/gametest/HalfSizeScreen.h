#pragma once
// Frames of the game's portrait screen, 1080 by 1920 units, drawn at half size and read back top
// row first, as the screenshot tests look at them: points are in game units from the screen's
// centre, y downwards.

#include "coretest/GLTestContext.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace HalfSizeScreen
{
constexpr int GAME_WIDTH = 1080;
constexpr int GAME_HEIGHT = 1920;
constexpr int WIDTH = GAME_WIDTH / 2;
constexpr int HEIGHT = GAME_HEIGHT / 2;

inline SRgba At(const std::vector<uint8_t>& frame, int x, int y)
{
    const int px = (GAME_WIDTH / 2 + x) / 2;
    const int py = (GAME_HEIGHT / 2 + y) / 2;
    const size_t i = (static_cast<size_t>(py) * WIDTH + static_cast<size_t>(px)) * 4;
    return SRgba{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

// Points within tolerance of colour in red, green and blue, every second unit of a box.
inline int Count(const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1, const SRgba& colour, int tolerance)
{
    int count = 0;
    for (int y = y0; y < y1; y += 2)
    {
        for (int x = x0; x < x1; x += 2)
        {
            const SRgba p = At(frame, x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && p[c] + tolerance >= colour[c] && p[c] <= colour[c] + tolerance;
            count += near ? 1 : 0;
        }
    }
    return count;
}
} // namespace HalfSizeScreen
