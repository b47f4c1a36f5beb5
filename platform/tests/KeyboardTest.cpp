/*
 * Feeds key events into a CIosApp and checks what CGameInputKeyboard makes of them. OnKey only
 * queues an event; ProcessInput hands the queue to the callback, so the checks come after that
 * call. One test records the callback's calls as text, the other follows a key on through
 * CAppInput and CAppUpdater to a root context.
 */
#include "app/CAppInput.h"
#include "core/platform/CKeyCodes.h"
#include "gametest/AppUpdaterTestAccess.h"
#include "platform/CGameInputKeyboard.h"
#include "platform/CIosApp.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingKeys : public IInputKeyboardCallback
{
public:
    // Code and direction go into one string, such as "14 down", so one comparison covers the keys,
    // their order and their direction.
    void OnKey(int key, bool down) override { keys.push_back(std::to_string(key) + (down ? " down" : " up")); }

    std::vector<std::string> keys;
};
} // namespace

TEST(Keyboard, DevelopmentKeysPassOnlyWhenEnabled)
{
    struct SCase
    {
        bool debugKeys;
        std::vector<std::string> keys;
    };
    // The five events below carry the codes 14 (back), 88 (swap size) and 15 (menu). With debug
    // keys off, both 88 events go missing and the other three keep their order.
    const SCase cases[] = {
        {false, {"14 down", "15 down", "15 up"}},
        {true, {"14 down", "88 down", "88 up", "15 down", "15 up"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.debugKeys);
        CIosApp app;
        RecordingKeys callback;
        CGameInputKeyboard keyboard(&app, &callback, test.debugKeys);
        app.OnKey(CKeyCodes::KEY_BACK, true);
        app.OnKey(CKeyCodes::KEY_DEBUG_SWAP_SIZE, true);
        app.OnKey(CKeyCodes::KEY_DEBUG_SWAP_SIZE, false);
        app.OnKey(CKeyCodes::KEY_MENU, true);
        app.OnKey(CKeyCodes::KEY_MENU, false);
        keyboard.ProcessInput();
        EXPECT_EQ(callback.keys, test.keys);
        // Back is still held; the queue is empty now.
        EXPECT_TRUE(keyboard.IsKeyDown(CKeyCodes::KEY_BACK));
        EXPECT_FALSE(keyboard.IsKeyDown(CKeyCodes::KEY_MENU));
        // A code outside the key range must answer false, and KEY_APP_BACK must not be mistaken
        // for the held KEY_BACK.
        EXPECT_FALSE(keyboard.IsKeyDown(-1));
        EXPECT_FALSE(keyboard.IsKeyDown(CKeyCodes::KEY_APP_BACK));
        // A second pass without new events delivers nothing, so a held key is not repeated.
        keyboard.ProcessInput();
        EXPECT_EQ(callback.keys.size(), test.keys.size());
    }
}

TEST(Keyboard, EscapeReachesTheRootContextAsBack)
{
    CIosApp app;
    CAppInput input(Math::CVector2i(1080, 1920), Math::CVector2i(540, 960), SCREEN_ROTATION_0, false);
    CGameInputKeyboard keyboard(&app, &input, false);
    CAppUpdater updater(nullptr, &input, Math::CVector2i(1080, 1920), Math::CVector2i(540, 960), nullptr,
                        CTextureManager::TEXTURE_RESOLUTION_LOW, OPENGL_ES_2_0, nullptr, PLATFORM_LINUX, 60, nullptr,
                        nullptr, nullptr, nullptr);
    AppUpdaterTestAccess::SetLoaded(updater);
    // The pointer is kept because the context's log is read at the end of the test.
    RecordingRootContext* context = new RecordingRootContext();
    AppUpdaterTestAccess::GiveRootContext(updater, context);
    context->ListenOnRoot(Flash::ButtonPressedEvent::BACK_BUTTON);
    input.Initialize(&updater, nullptr, nullptr, nullptr, &keyboard);

    // OnKey takes the game's own key codes, so the SDL key is translated first.
    const int escape = CGameInputKeyboard::KeyCodeForSdlKey(SDLK_ESCAPE);
    app.OnKey(escape, true);
    app.OnKey(escape, false);
    keyboard.ProcessInput();
    // One press must give exactly these two entries, the root before the module; the release adds
    // none.
    const std::vector<std::string> expected = {"root back", "module back"};
    EXPECT_EQ(context->log, expected);
}
