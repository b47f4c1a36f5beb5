/*
 * Supplies the game with its input, text and sound objects and passes its requests on to the host.
 * Each Create has a matching Release, and the touch and keyboard objects are given app so that
 * they can drain its queues. There is no mouse, so its Create returns null and its Release has
 * nothing to free.
 */
#include "platform/CIosSystem.h"

#include "platform/CApplication.h"
#include "platform/CGameInputAccelerometer.h"
#include "platform/CGameInputKeyboard.h"
#include "platform/CGameInputTouch.h"
#include "platform/CIosApp.h"
#include "platform/CSoundManagerFactory.h"
#include "platform/CTextInputIos.h"

CIosSystem::CIosSystem(CIosApp* app, const char* commandLine) : app(app), commandLine(commandLine), device(&fileSystem)
{
}

IInputTouch* CIosSystem::CreateTouchInput(IInputTouchCallback* callback) { return new CGameInputTouch(app, callback); }

// Deleting through the interface pointer relies on the interface having a virtual destructor.
void CIosSystem::ReleaseTouchInput(IInputTouch* input) { delete input; }

IInputMouse* CIosSystem::CreateMouseInput(IInputMouseCallback* /*callback*/) { return nullptr; }

void CIosSystem::ReleaseMouseInput(IInputMouse* /*input*/) {}

IInputAccelerometer* CIosSystem::CreateAccelerometerInput(IInputAccelerometerCallback* callback)
{
    return new CGameInputAccelerometer(callback);
}

void CIosSystem::ReleaseAccelerometerInput(IInputAccelerometer* input) { delete input; }

IInputKeyboard* CIosSystem::CreateKeyboardInput(IInputKeyboardCallback* callback)
{
    // The setting is read once, here; a keyboard that already exists does not notice a later
    // change.
    return new CGameInputKeyboard(app, callback, app != nullptr && app->AreDebugKeysEnabled());
}

void CIosSystem::ReleaseKeyboardInput(IInputKeyboard* input) { delete input; }

ITextInput* CIosSystem::CreateTextInput(ITextInputCallback* callback) { return new CTextInputIos(callback); }

void CIosSystem::ReleaseTextInput(ITextInput* input) { delete input; }

ISoundManager* CIosSystem::CreateSoundManager(bool effects, bool music, bool streaming)
{
    return CSoundManagerFactory::Create(effects, music, streaming);
}

// Goes back to the factory that made it, not through a plain delete.
void CIosSystem::ReleaseSoundManager(ISoundManager* soundManager) { CSoundManagerFactory::Release(soundManager); }

IDeviceLocale* CIosSystem::GetDeviceLocale() { return &locale; }

bool CIosSystem::IsQuitRequested() { return CApplication::PollQuit(); }

void CIosSystem::SetScreenSize(const Math::CVector2i& size)
{
    if (app != nullptr)
        app->RequestLayerSize(size);
}
