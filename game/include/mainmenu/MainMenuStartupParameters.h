#pragma once
// What the shell gives the main menu when it switches to it.

class GorvaneCameras;
class IAudioHandler;

struct MainMenuStartupParameters
{
    bool facebookConnected = false;
    bool facebookAuthenticated = false;
    // Borrowed from the shell; either may be null in a test.
    IAudioHandler* audioHandler = nullptr;
    GorvaneCameras* cameras = nullptr;
};
