#pragma once
// Turns the host's raw input into the game's touches and keys: positions from render-buffer
// pixels into game units, one record per tracked finger (only one finger unless multi-touch
// is on), a mouse played as fingers, and back and menu into the game's own key codes.

#include "core/containers/CStaticVector.h"
#include "core/math/CVector2i.h"
#include "core/platform/EScreenRotation.h"
#include "core/platform/IInputAccelerometer.h"
#include "core/platform/IInputKeyboard.h"
#include "core/platform/IInputMouse.h"
#include "core/platform/IInputTouch.h"
#include "wexmoorcommon/touch/CAppTouch.h"

class IAppInputCallback;

class CAppInput : public IInputTouchCallback,
                  public IInputAccelerometerCallback,
                  public IInputMouseCallback,
                  public IInputKeyboardCallback
{
public:
    // Switches the statistics overlay and the scene's debug support.
    static constexpr bool mEnableDebugSystems = false;
    // Records kept at once; a finger past them pushes out the oldest.
    static constexpr int MAX_TOUCHES = 16;
    static constexpr int MOUSE_BUTTONS = 8;

    // The rotation is not kept.
    CAppInput(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize, EScreenRotation rotation,
              bool multiTouch);

    // All borrowed; any may be null. Input before this call is dropped.
    void Initialize(IAppInputCallback* callback, IInputTouch* touch, IInputMouse* mouse,
                    IInputAccelerometer* accelerometer, IInputKeyboard* keyboard);
    void OnScreenSizeUpdated(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize);

    void OnTouch(const CTouch& touch) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseMoved(int deltaX, int deltaY, int x, int y) override;
    void OnMouseWheel(int x, int y, int delta) override;
    void AccelerometerUpdate(const float* acceleration) override;
    void OnKey(int key, bool down) override;

    const CVector<CAppTouch>& GetActiveTouches() const { return activeTouches; }
    const Math::CVector2i& GetGameSize() const { return gameSize; }
    const Math::CVector2i& GetScreenSize() const { return screenSize; }

private:
    void SendMouseTouch(int x, int y, int identifier, int phase);
    bool IsMirrorKeyHeld() const;

    Math::CVector2i gameSize;
    Math::CVector2i screenSize;
    IAppInputCallback* callback;
    IInputTouch* touchInput;
    IInputMouse* mouseInput;
    IInputAccelerometer* accelerometerInput;
    IInputKeyboard* keyboardInput;
    bool mouseButtons[MOUSE_BUTTONS];
    CStaticVector<CAppTouch, MAX_TOUCHES> activeTouches;
    bool multiTouch;
};
