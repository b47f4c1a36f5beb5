#pragma once
// A mouse device and its receiver, for hosts that report a mouse rather than touches.

class IInputMouseCallback
{
public:
    virtual ~IInputMouseCallback() {}
    virtual void OnMouseDown(int x, int y, int button) = 0;
    virtual void OnMouseUp(int x, int y, int button) = 0;
    virtual void OnMouseMoved(int deltaX, int deltaY, int x, int y) = 0;
    virtual void OnMouseWheel(int x, int y, int delta) = 0;
};

class IInputMouse
{
public:
    virtual ~IInputMouse() {}
    virtual void Init() = 0;
    virtual void Release() = 0;
    virtual void ProcessInput() = 0;
};
