#pragma once
// The engine's key codes: what a keyboard device hands the game. A phone has only its back and
// menu buttons; every other code is a development key, delivered only when the host lets
// development keys through. Each key also has a name, used by scripted input.

class CKeyCodes
{
public:
    enum EKeyCode
    {
        KEY_DEBUG_RELOAD_ALL = 2,
        KEY_DEBUG_RECOMPILE_SHADERS = 3,
        KEY_DEBUG_ROTATE = 8,
        KEY_DEBUG_PREVIOUS_SIZE = 9,
        KEY_DEBUG_NEXT_SIZE = 10,
        // The device's buttons.
        KEY_BACK = 14,
        KEY_MENU = 15,
        KEY_DEBUG_NEXT_LANGUAGE = 16,
        KEY_DEBUG_TEXTURE_REPORT = 18,
        KEY_DEBUG_RELOAD_LOADING_SCREEN = 19,
        KEY_DEBUG_RELOAD_TEXTURES = 20,
        KEY_DEBUG_LOSE_CONTEXT = 23,
        KEY_DEBUG_OVERDRAW = 24,
        KEY_DEBUG_STATISTICS = 33,
        KEY_DEBUG_RESUME = 38,
        KEY_DEBUG_SCENE_SWITCH_3 = 47,
        KEY_DEBUG_SCENE_SWITCH_2 = 48,
        KEY_DEBUG_SCENE_SWITCH_1 = 49,
        // Held while a mouse button is down: the mouse also plays a second finger mirrored
        // through the screen centre.
        KEY_MIRROR_TOUCH = 56,
        // Another device family's menu button; the game takes it as menu too.
        KEY_MENU_ALTERNATIVE = 57,
        KEY_DEBUG_MODULE = 78,
        KEY_DEBUG_SWAP_SIZE = 88,
        // Back and menu as the game's input router hands them on.
        KEY_APP_BACK = 65281,
        KEY_APP_MENU = 65282,
    };

    // "back", "menu", "swap-size", …; null for a code without a name.
    static const char* GetName(int code);
    // The code of a name, or -1.
    static int FindCode(const char* name);
    // Every key but back and menu.
    static bool IsDebugKey(int code);
};
