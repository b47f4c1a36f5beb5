#pragma once
// The host's services as the game reaches them: input devices, sound, folders, device facts,
// locale, window size and the development command line. Objects made here are released here,
// in pairs; releasing null does nothing.

#include "core/math/CVector2i.h"

class IDevice;
class IDeviceLocale;
class IFileSystem;
class IInputAccelerometer;
class IInputAccelerometerCallback;
class IInputKeyboard;
class IInputKeyboardCallback;
class IInputMouse;
class IInputMouseCallback;
class IInputTouch;
class IInputTouchCallback;
class IPlatformProxy;
class ISoundManager;
class ITextInput;
class ITextInputCallback;

class ISystem
{
public:
    virtual ~ISystem() {}

    // Null where the host has no such device.
    virtual IInputTouch* CreateTouchInput(IInputTouchCallback* callback) = 0;
    virtual void ReleaseTouchInput(IInputTouch* input) = 0;
    virtual IInputMouse* CreateMouseInput(IInputMouseCallback* callback) = 0;
    virtual void ReleaseMouseInput(IInputMouse* input) = 0;
    virtual IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback* callback) = 0;
    virtual void ReleaseAccelerometerInput(IInputAccelerometer* input) = 0;
    virtual IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback* callback) = 0;
    virtual void ReleaseKeyboardInput(IInputKeyboard* input) = 0;
    // Typed text from the on-screen (here: the real) keyboard; null where the host has none.
    virtual ITextInput* CreateTextInput(ITextInputCallback* /*callback*/) { return nullptr; }
    virtual void ReleaseTextInput(ITextInput* /*input*/) {}

    virtual ISoundManager* CreateSoundManager(bool effects, bool music, bool streaming) = 0;
    virtual void ReleaseSoundManager(ISoundManager* soundManager) = 0;

    virtual IFileSystem* GetFileSystem() = 0;
    virtual IDevice* GetDevice() = 0;
    virtual IDeviceLocale* GetDeviceLocale() = 0;

    // Asks for a new render-buffer size; a host that honours it reports the size it got
    // through IApp::UpdateScreenSize.
    virtual void SetScreenSize(const Math::CVector2i& size) = 0;
    virtual IPlatformProxy* GetPlatformProxy() = 0;
    // The development command line ("-w 320 -h 480"), or null.
    virtual const char* GetCommandLine() = 0;
    // Whether the player or the system has asked to end the run (a closed window, a signal).
    // Work that holds a frame long (loading) asks between its pieces and stops, so that the run
    // ends at once rather than after it.
    virtual bool IsQuitRequested() { return false; }
};
