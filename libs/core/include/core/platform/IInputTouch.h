#pragma once
// The host's touch device and the receiver it hands touches to, once per update.

class CTouch;

class IInputTouchCallback
{
public:
    virtual ~IInputTouchCallback() {}
    virtual void OnTouch(const CTouch& touch) = 0;
};

class IInputTouch
{
public:
    virtual ~IInputTouch() {}
    virtual void Init() = 0;
    virtual void Release() = 0;
    // Delivers what arrived since the last call.
    virtual void ProcessInput() = 0;
};
