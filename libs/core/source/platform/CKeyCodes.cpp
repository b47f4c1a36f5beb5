/*
 * Turns key codes into text names and back through one fixed table, which both lookups search from
 * the front. A code or name that is not in the table gives a null name or -1, so callers have to
 * test for these. The test for debug keys does not use the table.
 */
#include "core/platform/CKeyCodes.h"

#include <cstring>

namespace
{
struct SKeyName
{
    int code;
    const char* name;
};

// The first match wins in both directions, so a repeated code or name would hide the later entry.
const SKeyName KEY_NAMES[] = {
    {CKeyCodes::KEY_BACK, "back"},
    {CKeyCodes::KEY_MENU, "menu"},
    {CKeyCodes::KEY_DEBUG_RELOAD_ALL, "reload-all"},
    {CKeyCodes::KEY_DEBUG_RECOMPILE_SHADERS, "recompile-shaders"},
    {CKeyCodes::KEY_DEBUG_ROTATE, "rotate"},
    {CKeyCodes::KEY_DEBUG_PREVIOUS_SIZE, "previous-size"},
    {CKeyCodes::KEY_DEBUG_NEXT_SIZE, "next-size"},
    {CKeyCodes::KEY_DEBUG_NEXT_LANGUAGE, "next-language"},
    {CKeyCodes::KEY_DEBUG_TEXTURE_REPORT, "texture-report"},
    {CKeyCodes::KEY_DEBUG_RELOAD_LOADING_SCREEN, "reload-loading-screen"},
    {CKeyCodes::KEY_DEBUG_RELOAD_TEXTURES, "reload-textures"},
    {CKeyCodes::KEY_DEBUG_LOSE_CONTEXT, "lose-context"},
    {CKeyCodes::KEY_DEBUG_OVERDRAW, "overdraw"},
    {CKeyCodes::KEY_DEBUG_STATISTICS, "statistics"},
    {CKeyCodes::KEY_DEBUG_RESUME, "resume"},
    {CKeyCodes::KEY_DEBUG_SCENE_SWITCH_3, "scene-switch-3"},
    {CKeyCodes::KEY_DEBUG_SCENE_SWITCH_2, "scene-switch-2"},
    {CKeyCodes::KEY_DEBUG_SCENE_SWITCH_1, "scene-switch-1"},
    {CKeyCodes::KEY_MIRROR_TOUCH, "mirror-touch"},
    {CKeyCodes::KEY_DEBUG_MODULE, "module"},
    {CKeyCodes::KEY_DEBUG_SWAP_SIZE, "swap-size"},
};
} // namespace

const char* CKeyCodes::GetName(int code)
{
    for (const SKeyName& key : KEY_NAMES)
    {
        if (key.code == code)
            return key.name;
    }
    return nullptr;
}

// The comparison is exact and minds case: "back" finds KEY_BACK, while "Back" gives -1.
int CKeyCodes::FindCode(const char* name)
{
    if (name == nullptr)
        return -1;
    for (const SKeyName& key : KEY_NAMES)
    {
        if (std::strcmp(key.name, name) == 0)
            return key.code;
    }
    return -1;
}

// Works by exclusion, so a code outside the table gives true as well, and so does
// KEY_MIRROR_TOUCH.
bool CKeyCodes::IsDebugKey(int code) { return code != KEY_BACK && code != KEY_MENU; }
