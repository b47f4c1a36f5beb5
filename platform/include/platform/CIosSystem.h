#pragma once
// The host's services as the game reaches them. Touch, keyboard and accelerometer devices exist
// (the mouse is a finger, so there is no mouse device); the locale is read from the environment;
// sound plays through OpenAL Soft.

#include "core/platform/ISystem.h"
#include "core/strings/CString.h"
#include "platform/CDeviceIos.h"
#include "platform/CDeviceLocaleIos.h"
#include "platform/CFileSystemIos.h"

class CIosApp;

class CIosSystem : public ISystem
{
public:
    // The app is borrowed: touches are drained from it and size requests go to it.
    CIosSystem(CIosApp* app, const char* commandLine);

    IInputTouch* CreateTouchInput(IInputTouchCallback* callback) override;
    void ReleaseTouchInput(IInputTouch* input) override;
    IInputMouse* CreateMouseInput(IInputMouseCallback* callback) override;
    void ReleaseMouseInput(IInputMouse* input) override;
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback* callback) override;
    void ReleaseAccelerometerInput(IInputAccelerometer* input) override;
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback* callback) override;
    void ReleaseKeyboardInput(IInputKeyboard* input) override;
    ITextInput* CreateTextInput(ITextInputCallback* callback) override;
    void ReleaseTextInput(ITextInput* input) override;
    ISoundManager* CreateSoundManager(bool effects, bool music, bool streaming) override;
    void ReleaseSoundManager(ISoundManager* soundManager) override;
    IFileSystem* GetFileSystem() override { return &fileSystem; }
    IDevice* GetDevice() override { return &device; }
    IDeviceLocale* GetDeviceLocale() override;
    void SetScreenSize(const Math::CVector2i& size) override;
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return commandLine.Get(); }
    // A signal, or in a window its close waiting among the events.
    bool IsQuitRequested() override;

private:
    CIosApp* app;
    CString commandLine;
    CFileSystemIos fileSystem;
    CDeviceIos device;
    CDeviceLocaleIos locale;
};
