#pragma once
// The touch device: once per update it hands the app's queued touches to the game, oldest
// first, which empties the queue.

#include "core/platform/IInputTouch.h"

class CIosApp;

class CGameInputTouch : public IInputTouch
{
public:
    // Both borrowed; a null callback still drains the queue.
    CGameInputTouch(CIosApp* app, IInputTouchCallback* callback);

    void Init() override {}
    void Release() override {}
    void ProcessInput() override;

private:
    CIosApp* app;
    IInputTouchCallback* callback;
};
