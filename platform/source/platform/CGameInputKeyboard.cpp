/*
 * Translates SDL key codes into the game's own and delivers queued key events to a callback.
 * KeyCodeForSdlKey looks a code up in a fixed table; ProcessInput drains the key queue of CIosApp,
 * drops what may not pass, records which keys are held and then calls the callback. IsKeyDown
 * reads that record, so it is as fresh as the last ProcessInput.
 */
#include "platform/CGameInputKeyboard.h"

#include "core/platform/CKeyCodes.h"
#include "platform/CIosApp.h"

#include <SDL.h>

namespace
{
struct SSdlKey
{
    SDL_Keycode sdlKey;
    int key;
};

// Escape stands for the device's back button; the rest are the development keys the README
// lists.
const SSdlKey SDL_KEYS[] = {
    {SDLK_ESCAPE, CKeyCodes::KEY_BACK},
    {SDLK_AC_BACK, CKeyCodes::KEY_BACK},
    {SDLK_MENU, CKeyCodes::KEY_MENU},
    {SDLK_APPLICATION, CKeyCodes::KEY_MENU},
    {SDLK_F1, CKeyCodes::KEY_DEBUG_RELOAD_LOADING_SCREEN},
    {SDLK_F2, CKeyCodes::KEY_DEBUG_RELOAD_ALL},
    {SDLK_F3, CKeyCodes::KEY_DEBUG_RECOMPILE_SHADERS},
    {SDLK_F4, CKeyCodes::KEY_DEBUG_RELOAD_TEXTURES},
    {SDLK_F5, CKeyCodes::KEY_DEBUG_NEXT_LANGUAGE},
    {SDLK_F6, CKeyCodes::KEY_DEBUG_OVERDRAW},
    {SDLK_F7, CKeyCodes::KEY_DEBUG_STATISTICS},
    {SDLK_F8, CKeyCodes::KEY_DEBUG_TEXTURE_REPORT},
    {SDLK_F9, CKeyCodes::KEY_DEBUG_LOSE_CONTEXT},
    {SDLK_F10, CKeyCodes::KEY_DEBUG_RESUME},
    {SDLK_F12, CKeyCodes::KEY_DEBUG_MODULE},
    {SDLK_r, CKeyCodes::KEY_DEBUG_ROTATE},
    {SDLK_LEFTBRACKET, CKeyCodes::KEY_DEBUG_PREVIOUS_SIZE},
    {SDLK_RIGHTBRACKET, CKeyCodes::KEY_DEBUG_NEXT_SIZE},
    {SDLK_s, CKeyCodes::KEY_DEBUG_SWAP_SIZE},
    {SDLK_1, CKeyCodes::KEY_DEBUG_SCENE_SWITCH_1},
    {SDLK_2, CKeyCodes::KEY_DEBUG_SCENE_SWITCH_2},
    {SDLK_3, CKeyCodes::KEY_DEBUG_SCENE_SWITCH_3},
};
} // namespace

CGameInputKeyboard::CGameInputKeyboard(CIosApp* app, IInputKeyboardCallback* callback, bool debugKeys)
    : app(app), callback(callback), debugKeys(debugKeys)
{
}

int CGameInputKeyboard::KeyCodeForSdlKey(int sdlKey)
{
    for (const SSdlKey& entry : SDL_KEYS)
    {
        if (entry.sdlKey == sdlKey)
            return entry.key;
    }
    // ProcessInput drops negative codes, so an unmapped key may be queued as it is.
    return -1;
}

void CGameInputKeyboard::ProcessInput()
{
    if (app == nullptr)
        return;
    // Runs until null, because the call that finds the queue empty also rewinds it.
    while (const CIosApp::SKeyEvent* event = app->PollKeyEvents())
    {
        if (event->key < 0 || (!debugKeys && CKeyCodes::IsDebugKey(event->key)))
            continue;
        // The key is known to be non-negative here, so it can serve as an index. Keys from
        // HELD_KEY_LIMIT up still reach the callback but never count as held.
        if (event->key < HELD_KEY_LIMIT)
            held[event->key] = event->down;
        if (callback != nullptr)
            callback->OnKey(event->key, event->down);
    }
}

bool CGameInputKeyboard::IsKeyDown(int key) const { return key >= 0 && key < HELD_KEY_LIMIT && held[key]; }
