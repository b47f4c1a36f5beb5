// The app's life cycle as the host reports it: focus, suspension, the GL context lost and made
// again, and what the system hands over.
#include "app/CAppSounds.h"
#include "app/CAppUpdater.h"
#include "app/DynamicAtlas.h"
#include "core/base/CLog.h"
#include "core/gl/CShaders.h"
#include "core/platform/ISystem.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/text/CFonts.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "wexmoorcommon/sound/SoundService.h"

// No HUD message list is kept, so a notification's text has nowhere to show.
void CAppUpdater::OnPushNotificationReceived(const char* /*text*/) {}

void CAppUpdater::OnDeviceIdRegistered(const char* /*deviceId*/) {}

// Opened URLs are for the backend connection; without one they are dropped.
void CAppUpdater::OnOpenUrl(const char* url)
{
    if (connectionManager == nullptr || url == nullptr)
    {
        // Not the text: it may carry a token.
        CLog::Info("app: an opened URL is dropped: no backend connection");
        return;
    }
    connectionManager->HandleUrl(url);
}

void CAppUpdater::AppLostFocus()
{
    if (appSounds != nullptr && appSounds->GetSoundService() != nullptr)
        appSounds->GetSoundService()->Suspend();
    if (connectionManager != nullptr)
        connectionManager->HandleLostFocus();
}

void CAppUpdater::AppGotFocus()
{
    if (appSounds != nullptr && appSounds->GetSoundService() != nullptr)
        appSounds->GetSoundService()->Resume();
    if (connectionManager != nullptr)
        connectionManager->HandleGotFocus();
}

void CAppUpdater::AppWillTerminate()
{
    if (connectionManager != nullptr)
        connectionManager->HandleWillTerminate();
}

void CAppUpdater::AppSuspend() {}

// The host has no platform object to hand the frame rate to.
void CAppUpdater::AppResume() {}

void CAppUpdater::AppReleaseContext()
{
    renderRequested = true;
    if (textureManager != nullptr)
    {
        textureManager->ClearTextureCache();
        textureManager->DestroyTextures();
    }
    if (shaders != nullptr)
        shaders->Release();
}

void CAppUpdater::AppRecreateContext()
{
    renderRequested = true;
    // A second loss during recovery starts it again.
    nextRecoveryStep = 0;
    contextLost = true;
}

void CAppUpdater::RecreateContext()
{
    // One step per frame; a step whose system is missing still takes its frame.
    switch (nextRecoveryStep)
    {
    case 0:
        if (shaders != nullptr)
            shaders->Reload();
        break;
    case 1:
        if (textureManager != nullptr)
            textureManager->ClearTextureCache();
        break;
    case 2:
        if (textureManager != nullptr)
            textureManager->RecreateTextures();
        break;
    case 3:
        if (textureManager != nullptr)
            textureManager->ReloadTextureCache();
        break;
    case 4:
        if (portraitAtlas != nullptr)
            portraitAtlas->Recreate();
        break;
    case 6:
        if (renderer != nullptr)
            renderer->InvalidateCache();
        break;
    case 7:
        if (fonts != nullptr)
            fonts->ReloadVolatileFonts();
        break;
    case RECOVERY_STEPS - 1:
        contextLost = false;
        renderRequested = true;
        if (screenSizePending)
        {
            screenSizePending = false;
            ScreenSizeChanged(gameSize);
        }
        break;
    default:
        // Step 5 has no work of its own but still takes its frame.
        break;
    }
    ++nextRecoveryStep;
}
