#pragma once
// Easing curves of the board's animation steps.

namespace WexmoorTweenFunctions
{
// sin(t * pi / 2): eases out from 0 at t = 0 to 1 at t = 1.
float Sine(float t);
} // namespace WexmoorTweenFunctions
