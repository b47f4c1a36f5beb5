#pragma once
// A keyboard device and its receiver, for hosts that have keys; keys are CKeyCodes codes.

class IInputKeyboardCallback
{
public:
    virtual ~IInputKeyboardCallback() {}
    virtual void OnKey(int key, bool down) = 0;
};

class IInputKeyboard
{
public:
    virtual ~IInputKeyboard() {}
    virtual void Init() = 0;
    virtual void Release() = 0;
    virtual void ProcessInput() = 0;
    // Whether the key (a CKeyCodes code) is held, as of the last ProcessInput.
    virtual bool IsKeyDown(int key) const = 0;
};
