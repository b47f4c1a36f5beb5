#pragma once
// Rotations of the screen as bits, so that a mask of them lists the rotations a game supports.

enum EScreenRotation
{
    SCREEN_ROTATION_0 = 1,   // portrait
    SCREEN_ROTATION_90 = 2,  // landscape, home button on the left
    SCREEN_ROTATION_180 = 4, // portrait upside down
    SCREEN_ROTATION_270 = 8, // landscape, home button on the right
    SCREEN_ROTATION_ALL = 15,
};
