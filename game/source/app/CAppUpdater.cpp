#include "app/CAppUpdater.h"

#include "app/CAppInput.h"
#include "app/CGame.h"
#include "app/CoreSystems.h"
#include "app/ILoadingScreen.h"
#include "app/IRootContext.h"
#include "app/STextureAccess.h"
#include "core/base/CLog.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CCachedFileLocator.h"
#include "core/platform/CKeyCodes.h"
#include "core/platform/ESystemEvent.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

const Math::CVector2i CAppUpdater::DEBUG_SCREEN_SIZES[DEBUG_SCREEN_SIZE_COUNT] = {
    {320, 480},  {480, 800},  {480, 854},  {540, 960},   {600, 1024},  {768, 1024},  {640, 1136},
    {720, 1280}, {768, 1280}, {800, 1280}, {1080, 1920}, {1200, 1920}, {1536, 2048}, {1600, 2560},
};

namespace
{
// A clock set back, or a host stepping back, gives a step of 0, never a negative one; a stall
// gives at most the longest step.
float ClampedFrameTime(float seconds)
{
    if (!(seconds > 0.0f))
        return 0.0f;
    return seconds < CAppUpdater::MAX_FRAME_SECONDS ? seconds : CAppUpdater::MAX_FRAME_SECONDS;
}
} // namespace

CAppUpdater::CAppUpdater(CGame* game, CAppInput* appInput, const Math::CVector2i& gameSize,
                         const Math::CVector2i& screenSize, ISoundManager* soundManager,
                         CTextureManager::ETextureResolution textureResolution, EOpenGLVersion openGLVersion,
                         COglContext* oglContext, EPlatform platform, int targetFps, IPlatformProxy* platformProxy,
                         IFileSystem* fileSystem, IDevice* /*device*/, IDeviceLocale* deviceLocale)
    : appInput(appInput)
    , platformProxy(platformProxy)
    , fileSystem(fileSystem)
    , deviceLocale(deviceLocale)
    , textureManager(nullptr)
    , textureAccess(nullptr)
    , openGLVersion(openGLVersion)
    , oglContext(oglContext)
    , renderer(nullptr)
    , shaders(nullptr)
    , clippedCamera(screenSize)
    , topClippedCamera(screenSize)
    , cameras(new GorvaneCameras(screenSize))
    , scene(nullptr)
    , appRootObject(nullptr)
    , fileLocator(nullptr)
    , loadingScreen(nullptr)
    , coreSystems(nullptr)
    , loaded(0)
    , platform(platform)
    , gameSize(gameSize)
    , screenSize(screenSize)
    , game(game)
    , debugScreenSizeIndex(3)
    , debugPortrait(true)
    , textureResolution(textureResolution)
    , contextLost(false)
    , screenSizePending(false)
    , nextRecoveryStep(0)
    , rootContext(nullptr)
    , soundManager(soundManager)
    , targetFps(targetFps)
{
}

CAppUpdater::~CAppUpdater()
{
    delete rootContext;
    delete fileLocator;
    delete loadingScreen;
    delete appRootObject;
    delete scene;
    delete textureAccess;
    delete textureManager;
    delete cameras;
    delete shaders;
    delete renderer;
    delete coreSystems;
}

void CAppUpdater::Load()
{
    // Loading is, for now, the drawing core in one step: the resource folders ("res/", then
    // the bare name), shaders and renderer, textures, the scene and the application's root
    // object, and the core systems over them.
    resourceLocator.AddPath("res/");
    resourceLocator.AddPath("");
    fileLocator = new CCachedFileLocator(&resourceLocator);

    CDefaultShaderProgram* sceneProgram = nullptr;
    if (openGLVersion == OPENGL_ES_2_0 && oglContext != nullptr)
    {
        shaders = new CShaders(oglContext, fileLocator);
        CShadersLoader::Load(*shaders, "res/shaders.xml");
        renderer = new CCachingShaderMeshRenderer(shaders->GetShaderProgram(CStringId("TextureColor")), false);
        sceneProgram = shaders->GetShaderProgram(CStringId("Color"));
    }
    if (oglContext != nullptr)
    {
        textureManager = new CTextureManager(oglContext, textureResolution, true);
        textureAccess = new STextureAccess{fileLocator, textureManager};
    }
    scene = new CScene(sceneProgram, true, CAppInput::mEnableDebugSystems, 288, 2048);
    clippedCamera.Initialize(&cameras->mClippedCamera);
    topClippedCamera.Initialize(&cameras->mTopCamera);
    appRootObject = new CSceneObject(scene->GetRootObject(), -1, 0);
    appRootObject->SetLayerFlags(GorvaneCameras::LAYER_BASE);

    CoreSystems::SSystems systems;
    systems.renderer = renderer;
    systems.textureAccess = textureAccess;
    systems.screenSize = gameSize;
    systems.shaders = shaders;
    systems.scene = scene;
    systems.fileLocator = fileLocator;
    systems.appInput = appInput;
    systems.oglContext = oglContext;
    systems.clippedCamera = &clippedCamera;
    systems.topClippedCamera = &topClippedCamera;
    systems.fileSystem = fileSystem;
    coreSystems = new CoreSystems(systems);

    loaded = 1;
}

bool CAppUpdater::Update(const CTimer& hostTimer)
{
    const float dt = ClampedFrameTime(hostTimer.GetFrameTime());
    timer.Advance(dt);

    if (contextLost)
    {
        RecreateContext();
        return true;
    }
    if (loaded == 0)
        Load();

    // The timer manager is advanced twice per frame with the same timer, once before and once
    // after the screens' update: the game's delays are tuned to it, so a delayed action may
    // run on either side of the context's update.
    Flash::TimerManager::Get().Update(timer);
    if (scene != nullptr)
        sceneStats.Clear();
    if (loadingScreen != nullptr)
        loadingScreen->Update(timer);
    if (rootContext != nullptr && loaded != 0)
        rootContext->Update(timer);
    Flash::TimerManager::Get().Update(timer);

    if (scene != nullptr)
    {
        if (appRootObject != nullptr)
            scene->UpdateAnimation(appRootObject, dt);
        scene->GetRootObject()->Update(false);
    }
    return rootContext == nullptr || !rootContext->GetAppExitRequested();
}

void CAppUpdater::Render()
{
    if (contextLost || scene == nullptr || cameras == nullptr || renderer == nullptr)
        return;
    const float time = static_cast<float>(timer.GetTime());
    // Layers are drawn in the order 1, 4, 2, 8, 16; only the first pass clears, so each later
    // pass draws over what the earlier ones left.
    CSceneCamera& base = cameras->mBaseCamera;
    base.clearData.clearColor = true;
    base.clearData.clearDepth = true;
    base.layerMask = GorvaneCameras::LAYER_BASE;
    scene->Render(renderer, time, &base, false, &sceneStats);
    cameras->mInterleavedCamera.layerMask = GorvaneCameras::LAYER_INTERLEAVED_LOW;
    scene->Render(renderer, time, &cameras->mInterleavedCamera, false, &sceneStats);
    scene->Render(renderer, time, &cameras->mClippedCamera, false, &sceneStats);
    cameras->mInterleavedCamera.layerMask = GorvaneCameras::LAYER_INTERLEAVED_HIGH;
    scene->Render(renderer, time, &cameras->mInterleavedCamera, false, &sceneStats);
    scene->Render(renderer, time, &cameras->mTopCamera, false, &sceneStats);
}

void CAppUpdater::UpdateProjection(const Math::CVector2i& newGameSize, const Math::CVector2i& newScreenSize)
{
    gameSize = newGameSize;
    screenSize = newScreenSize;
    if (coreSystems != nullptr)
        coreSystems->SetScreenSize(gameSize);
    if (cameras != nullptr)
        cameras->UpdateProjection(gameSize, screenSize);
    clippedCamera.SetScreenSize(screenSize);
    topClippedCamera.SetScreenSize(screenSize);
}

void CAppUpdater::ScreenSizeChanged(const Math::CVector2i& newGameSize)
{
    // Recovery replays the change at its end, with the game size stored then.
    if (contextLost)
    {
        screenSizePending = true;
        return;
    }
    if (coreSystems != nullptr)
        coreSystems->SetScreenSize(newGameSize);
    if (loadingScreen != nullptr)
        loadingScreen->ScreenSizeChanged(newGameSize);
    if (rootContext == nullptr)
        return;
    if (CSceneObject* contextObject = rootContext->GetSceneObject())
    {
        contextObject->GetTransformation().translation =
            Math::CVector3f(static_cast<float>(newGameSize.x / 2), static_cast<float>(newGameSize.y / 2), 0.0f);
        contextObject->GetTransformation().changed = true;
    }
    const GenericSwitcher::ScreenSizeChangedEvent event(newGameSize);
    if (Flash::IEventDispatcher* dispatcher = rootContext->GetEventDispatcher())
        dispatcher->DispatchEvent(event);
    rootContext->DispatchEventInCurrentModuleContext(event);
}

bool CAppUpdater::IsLoadingScreenUp() const
{
    if (loadingScreen == nullptr)
        return false;
    const int state = loadingScreen->GetState();
    return state >= 1 && state <= 3;
}

bool CAppUpdater::OnTouch(const CAppTouch& touch)
{
    if (contextLost || loaded == 0 || IsLoadingScreenUp())
        return false;
    // Hit-testing looks through the interleaved camera at both of its layers.
    if (cameras != nullptr)
        cameras->mInterleavedCamera.layerMask = GorvaneCameras::LAYER_INTERLEAVED_BOTH;
    // Screens hear of a finger going down; moves and lifts reach only the scene's inputs.
    if (rootContext != nullptr && touch.phase == CAppTouch::PHASE_DOWN)
    {
        const ScreenTouchEvent event(ScreenTouchEvent::TOUCH, touch.identifier, CAppTouch::PHASE_DOWN, touch.position,
                                     touch.previousPosition, touch.startPosition);
        rootContext->DispatchEventInCurrentModuleContext(event);
    }
    return false;
}

void CAppUpdater::OnKey(int key, bool down)
{
    if (contextLost || !down || loaded == 0 || IsLoadingScreenUp())
        return;
    DispatchButton(key);
}

void CAppUpdater::DispatchButton(int key)
{
    // Events keep the address of their type, so the type is one of the static constants.
    const CStringId* type = nullptr;
    if (key == CKeyCodes::KEY_BACK || key == CKeyCodes::KEY_APP_BACK)
        type = &Flash::ButtonPressedEvent::BACK_BUTTON;
    else if (key == CKeyCodes::KEY_MENU_ALTERNATIVE || key == CKeyCodes::KEY_APP_MENU)
        type = &Flash::ButtonPressedEvent::MENU_BUTTON;
    if (type == nullptr || rootContext == nullptr)
        return;
    // The shell hears the button first; the screen only when no dialog of the shell is open.
    const Flash::ButtonPressedEvent event(*type);
    if (Flash::IEventDispatcher* dispatcher = rootContext->GetEventDispatcher())
        dispatcher->DispatchEvent(event);
    if (!rootContext->AreModalsActive())
    {
        const Flash::ButtonPressedEvent moduleEvent(*type);
        rootContext->DispatchEventInCurrentModuleContext(moduleEvent);
    }
}

void CAppUpdater::RequestDebugScreenSize(const Math::CVector2i& portraitSize)
{
    if (game == nullptr)
        return;
    game->SetScreenSize(debugPortrait ? portraitSize : Math::CVector2i(portraitSize.y, portraitSize.x));
}

void CAppUpdater::OnDebugKey(int key, bool down)
{
    if (loaded == 0 || !down)
        return;
    switch (key)
    {
    case CKeyCodes::KEY_DEBUG_ROTATE:
        debugPortrait = !debugPortrait;
        RequestDebugScreenSize(DEBUG_SCREEN_SIZES[debugScreenSizeIndex]);
        break;
    case CKeyCodes::KEY_DEBUG_NEXT_SIZE:
        debugScreenSizeIndex = (debugScreenSizeIndex + 1) % DEBUG_SCREEN_SIZE_COUNT;
        RequestDebugScreenSize(DEBUG_SCREEN_SIZES[debugScreenSizeIndex]);
        break;
    case CKeyCodes::KEY_DEBUG_PREVIOUS_SIZE:
        debugScreenSizeIndex = (debugScreenSizeIndex + DEBUG_SCREEN_SIZE_COUNT - 1) % DEBUG_SCREEN_SIZE_COUNT;
        RequestDebugScreenSize(DEBUG_SCREEN_SIZES[debugScreenSizeIndex]);
        break;
    case CKeyCodes::KEY_DEBUG_SWAP_SIZE:
        if (game != nullptr)
            game->SetScreenSize(Math::CVector2i(screenSize.y, screenSize.x));
        break;
    case CKeyCodes::KEY_DEBUG_RECOMPILE_SHADERS:
        if (shaders != nullptr)
            shaders->Reload();
        break;
    case CKeyCodes::KEY_DEBUG_SCENE_SWITCH_3:
        if (scene != nullptr)
            scene->drawDebugLines = !scene->drawDebugLines;
        break;
    case CKeyCodes::KEY_DEBUG_SCENE_SWITCH_2:
        if (scene != nullptr)
            scene->drawDebugBoxes = !scene->drawDebugBoxes;
        break;
    case CKeyCodes::KEY_DEBUG_SCENE_SWITCH_1:
        if (scene != nullptr)
            scene->drawMeshes = !scene->drawMeshes;
        break;
    case CKeyCodes::KEY_DEBUG_LOSE_CONTEXT:
        if (game != nullptr)
            game->OnSystemEvent(SYSTEM_EVENT_CONTEXT_LOST);
        break;
    default:
        break;
    }
}

// No HUD message list is kept, so a notification's text has nowhere to show.
void CAppUpdater::OnPushNotificationReceived(const char* /*text*/) {}

void CAppUpdater::OnDeviceIdRegistered(const char* /*deviceId*/) {}

// Opened URLs are for the backend connection, which this build does not keep.
void CAppUpdater::OnOpenUrl(const char* url) { CLog::Debug("app: opened URL %s dropped", url != nullptr ? url : ""); }

// Focus and termination concern the sound service and the backend connection; neither runs
// in this build, so there is nothing to suspend or tell.
void CAppUpdater::AppLostFocus() {}

void CAppUpdater::AppGotFocus() {}

void CAppUpdater::AppWillTerminate() {}

void CAppUpdater::AppSuspend() {}

void CAppUpdater::AppResume() {}

void CAppUpdater::AppReleaseContext()
{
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
    case 6:
        if (renderer != nullptr)
            renderer->InvalidateCache();
        break;
    case RECOVERY_STEPS - 1:
        contextLost = false;
        if (screenSizePending)
        {
            screenSizePending = false;
            ScreenSizeChanged(gameSize);
        }
        break;
    default:
        // The portrait atlas (4) and the fonts (7) are rebuilt here once the game keeps them.
        break;
    }
    ++nextRecoveryStep;
}
