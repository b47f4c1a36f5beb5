#pragma once
// The platforms the backend tells apart; the game passes its own to every service that asks.

enum EPlatform
{
    PLATFORM_IOS = 0,
    PLATFORM_ANDROID = 1,
    PLATFORM_OSX = 2,
    PLATFORM_WINDOWS = 3,
    PLATFORM_LINUX = 4,
};
