/*
 * Turns platform touches, mouse events and keys into the game's own touch records and key codes
 * and passes them to one callback. Mouse events are first rewritten as touches in screen pixels,
 * so all pointing goes through OnTouch, which scales it to game units and keeps a record per
 * finger until its up. Initialize has to supply the callback first; until then touches and keys
 * are dropped.
 */
#include "app/CAppInput.h"

#include "app/IAppInputCallback.h"
#include "core/platform/CKeyCodes.h"
#include "core/platform/CTouch.h"

namespace
{
int AppPhase(int platformPhase)
{
    switch (platformPhase)
    {
    case CTouch::PHASE_ENDED:
    // A cancelled touch counts as an up, so its record is removed like that of a lifted finger.
    case CTouch::PHASE_CANCELLED:
        return CAppTouch::PHASE_UP;
    case CTouch::PHASE_MOVED:
    case CTouch::PHASE_STATIONARY:
        return CAppTouch::PHASE_MOVED;
    default:
        return CAppTouch::PHASE_DOWN;
    }
}

// Game units per pixel; a side without pixels maps everything to 0 rather than to infinity.
float Scale(int gameSide, int screenSide)
{
    return screenSide > 0 ? static_cast<float>(gameSide) / static_cast<float>(screenSide) : 0.0f;
}
} // namespace

CAppInput::CAppInput(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize, EScreenRotation /*rotation*/,
                     bool multiTouch)
    : gameSize(gameSize)
    , screenSize(screenSize)
    , callback(nullptr)
    , touchInput(nullptr)
    , mouseInput(nullptr)
    , accelerometerInput(nullptr)
    , keyboardInput(nullptr)
    , mouseButtons{}
    , multiTouch(multiTouch)
{
}

void CAppInput::Initialize(IAppInputCallback* inputCallback, IInputTouch* touch, IInputMouse* mouse,
                           IInputAccelerometer* accelerometer, IInputKeyboard* keyboard)
{
    callback = inputCallback;
    touchInput = touch;
    mouseInput = mouse;
    accelerometerInput = accelerometer;
    keyboardInput = keyboard;
}

void CAppInput::OnScreenSizeUpdated(const Math::CVector2i& newGameSize, const Math::CVector2i& newScreenSize)
{
    // Records of fingers already down are not rescaled: their stored positions stay in the old
    // units, and the next event brings a position in the new ones.
    gameSize = newGameSize;
    screenSize = newScreenSize;
}

void CAppInput::OnTouch(const CTouch& touch)
{
    if (callback == nullptr)
        return;
    const int phase = AppPhase(touch.phase);
    // With a game 768 wide on a screen of 1536 pixels, pixel 400 becomes 200.
    const Math::CVector2f position(Scale(gameSize.x, screenSize.x) * touch.x,
                                   Scale(gameSize.y, screenSize.y) * touch.y);
    const int identifier = static_cast<int>(touch.identity);

    int index = -1;
    for (int i = 0; i < activeTouches.GetSize(); ++i)
    {
        if (activeTouches[i].identifier == identifier)
        {
            index = i;
            break;
        }
    }
    if (index >= 0)
    {
        // The last position moves to previousPosition before it is overwritten, so the receiver
        // can work out the movement; startPosition stays where the finger first appeared.
        CAppTouch& record = activeTouches[index];
        record.phase = phase;
        record.previousPosition = record.position;
        record.position = position;
    }
    else
    {
        // The oldest finger gives way, without an up of its own.
        if (activeTouches.GetSize() >= MAX_TOUCHES)
            activeTouches.RemoveElement(0);
        // With multi-touch off a second finger is not followed while the first is down.
        if (!multiTouch && activeTouches.GetSize() > 0)
            return;
        // An unknown finger gets a record whatever its phase, even a move or an up. All three
        // positions are equal, so its first event shows no movement.
        CAppTouch record;
        record.identifier = identifier;
        record.phase = phase;
        record.position = position;
        record.previousPosition = position;
        record.startPosition = position;
        index = activeTouches.PushBack(record);
    }

    // The receiver sees the up while the record still exists; afterwards the same identifier
    // starts a new touch.
    callback->OnTouch(activeTouches[index]);
    if (phase == CAppTouch::PHASE_UP)
        activeTouches.RemoveElement(index);
}

bool CAppInput::IsMirrorKeyHeld() const
{
    return keyboardInput != nullptr && keyboardInput->IsKeyDown(CKeyCodes::KEY_MIRROR_TOUCH);
}

void CAppInput::SendMouseTouch(int x, int y, int identifier, int phase)
{
    CTouch touch;
    touch.x = static_cast<float>(x);
    touch.y = static_cast<float>(y);
    touch.identity = identifier;
    touch.timestamp = 0.0;
    touch.phase = phase;
    OnTouch(touch);
}

void CAppInput::OnMouseDown(int x, int y, int button)
{
    if (button < 0 || button >= MOUSE_BUTTONS)
        return;
    mouseButtons[button] = true;
    // Holding the mirror key adds a second finger, identifier 1, at the point opposite through the
    // screen's centre: on a 1000 x 600 screen a press at 100, 50 also presses 900, 550. Marking
    // button 1 as down lets OnMouseUp know that this finger must be lifted.
    if (button == 0 && IsMirrorKeyHeld())
    {
        mouseButtons[1] = true;
        SendMouseTouch(screenSize.x - x, screenSize.y - y, 1, CTouch::PHASE_BEGAN);
    }
    SendMouseTouch(x, y, button, CTouch::PHASE_BEGAN);
}

void CAppInput::OnMouseUp(int x, int y, int button)
{
    if (button < 0 || button >= MOUSE_BUTTONS)
        return;
    mouseButtons[button] = false;
    // Goes by the button flag, not the key, so the mirrored finger is lifted even if the key was
    // let go first.
    if (button == 0 && mouseButtons[1])
    {
        mouseButtons[1] = false;
        SendMouseTouch(screenSize.x - x, screenSize.y - y, 1, CTouch::PHASE_ENDED);
    }
    SendMouseTouch(x, y, button, CTouch::PHASE_ENDED);
}

void CAppInput::OnMouseMoved(int /*deltaX*/, int /*deltaY*/, int x, int y)
{
    if (mouseButtons[0])
    {
        if (IsMirrorKeyHeld())
            SendMouseTouch(screenSize.x - x, screenSize.y - y, 1, CTouch::PHASE_MOVED);
        SendMouseTouch(x, y, 0, CTouch::PHASE_MOVED);
    }
    // With both buttons marked down, finger 1 moves only as the mirror of finger 0, above; here
    // button 1 drags alone. Movement with no button down sends nothing.
    if (mouseButtons[1] && !mouseButtons[0])
        SendMouseTouch(x, y, 1, CTouch::PHASE_MOVED);
}

void CAppInput::OnMouseWheel(int /*x*/, int /*y*/, int /*delta*/) {}

void CAppInput::AccelerometerUpdate(const float* /*acceleration*/) {}

void CAppInput::OnKey(int key, bool down)
{
    if (callback == nullptr)
        return;
    // Back and menu are translated to the app's own codes first, so both callbacks below get the
    // translated key; other keys pass unchanged.
    if (key == CKeyCodes::KEY_BACK)
        key = CKeyCodes::KEY_APP_BACK;
    else if (key == CKeyCodes::KEY_MENU)
        key = CKeyCodes::KEY_APP_MENU;
    callback->OnKey(key, down);
    callback->OnDebugKey(key, down);
}
