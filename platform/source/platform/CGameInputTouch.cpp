/*
 * Drains the touch queue of CIosApp into a callback; without a callback the touches are read and
 * dropped.
 */
#include "platform/CGameInputTouch.h"

#include "platform/CIosApp.h"

CGameInputTouch::CGameInputTouch(CIosApp* app, IInputTouchCallback* callback) : app(app), callback(callback) {}

void CGameInputTouch::ProcessInput()
{
    if (app == nullptr)
        return;
    while (const CTouch* touch = app->PollEvents())
    {
        if (callback != nullptr)
            callback->OnTouch(*touch);
    }
}
