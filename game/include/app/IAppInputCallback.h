#pragma once
// What receives the game's touches and keys from the input router: the application driver.

struct CAppTouch;

class IAppInputCallback
{
public:
    virtual ~IAppInputCallback() {}

    // Every change of a tracked touch, in game units. The result is not used.
    virtual bool OnTouch(const CAppTouch& touch) = 0;
    // Keys as CKeyCodes codes, back and menu already turned into the game's own codes.
    virtual void OnKey(int key, bool down) = 0;
    // The same key again, for the development actions.
    virtual void OnDebugKey(int key, bool down) = 0;
};
