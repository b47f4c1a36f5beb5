#pragma once
// The fade of an animation in a blend, as transformation tracks and bone animations both keep
// it: a strength from 0 to 1 that changes by a speed per second.

class CAnimationFade
{
public:
    // Moves fade by dt x fadeSpeed. A fade that rises past 1 holds at 1 and stops changing;
    // true when it fell below 0, where its owner stops the animation.
    static bool Update(float& fade, float& fadeSpeed, float dt);
};
