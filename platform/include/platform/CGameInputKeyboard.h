#pragma once
// The keyboard device: once per update it hands the app's queued keys to the game, oldest
// first, and keeps which keys are held. A phone has only back and menu; the development keys
// are dropped here unless the host was started with them.

#include "core/platform/IInputKeyboard.h"

class CIosApp;

class CGameInputKeyboard : public IInputKeyboard
{
public:
    // Codes below this are tracked as held; every engine key code the host makes is.
    static constexpr int HELD_KEY_LIMIT = 128;

    // Both borrowed; a null callback still drains the queue.
    CGameInputKeyboard(CIosApp* app, IInputKeyboardCallback* callback, bool debugKeys);

    // The engine key code of an SDL key (SDL_Keycode), or -1 for a key the game has no use for.
    static int KeyCodeForSdlKey(int sdlKey);

    void Init() override {}
    void Release() override {}
    void ProcessInput() override;
    bool IsKeyDown(int key) const override;

private:
    CIosApp* app;
    IInputKeyboardCallback* callback;
    bool debugKeys;
    bool held[HELD_KEY_LIMIT] = {};
};
