#pragma once
// What the shell gives the main menu when it switches to it.

class GorvaneCameras;
class IAudioHandler;
class OnScreen;

struct MainMenuStartupParameters
{
    bool facebookConnected = false;
    bool facebookAuthenticated = false;
    // Borrowed from the shell; either may be null in a test.
    IAudioHandler* audioHandler = nullptr;
    GorvaneCameras* cameras = nullptr;
    // What stands on screen: the menu's dialogs hold their place on it.
    OnScreen* onScreen = nullptr;
};
