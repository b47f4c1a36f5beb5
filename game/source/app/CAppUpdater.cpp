#include "app/CAppUpdater.h"

#include "app/AppStatsView.h"
#include "app/AssetManager.h"
#include "app/CAppInput.h"
#include "app/CAppSounds.h"
#include "app/CGame.h"
#include "app/CoreSystems.h"
#include "app/DynamicAtlas.h"
#include "app/ILoadingScreen.h"
#include "app/IRootContext.h"
#include "app/LoadingScreen.h"
#include "app/STextureAccess.h"
#include "app/Settings.h"
#include "app/SpriteTemplates.h"
#include "core/animation/CSceneObjectAnimationLoader.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/io/CCachedFileLocator.h"
#include "core/io/CHashProperties.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/mesh/CModelCache.h"
#include "core/mesh/CModelLoader.h"
#include "core/particles/CEffects.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CKeyCodes.h"
#include "core/platform/COpenUrlSystem.h"
#include "core/platform/CTime.h"
#include "core/platform/IDeviceLocale.h"
#include "core/platform/IFileSystem.h"
#include "core/platform/ISystem.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/render/CMaterial.h"
#include "core/render/CRenderQueue.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/sound/CSounds.h"
#include "core/text/CFonts.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CTextMeshLoader.h"
#include "derar/manager/CDerarManager.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shell/model/ModuleModel.h"
#include "shell/model/OnScreen.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "switcher/event/PlayerSwapQueryEvent.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <algorithm>
#include <string>
#include <utility>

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
                         IFileSystem* fileSystem, IDevice* /*device*/, IDeviceLocale* deviceLocale, ISystem* system)
    : appInput(appInput)
    , system(system)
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
    , digestIndex(0)
    , changedRegionKnown(false)
    , pictureKept(false)
    , frameUnseen(false)
    , pictureStale(false)
    , partialFrames(0)
    , drawnDigest(0)
    , drawnDigestKnown(false)
    , digestTaken(false)
    , renderRequested(true)
    , screenSizePending(false)
    , nextRecoveryStep(0)
    , rootContext(nullptr)
    , soundManager(soundManager)
    , targetFps(targetFps)
    , localizationSystem(nullptr)
    , tweakData(nullptr)
    , modelCache(nullptr)
    , atlases(nullptr)
    , portraitAtlas(nullptr)
    , sceneLoader(nullptr)
    , fonts(nullptr)
    , textMeshLoader(nullptr)
    , transformationAnimations(nullptr)
    , sceneObjectAnimationLoader(nullptr)
    , spriteTemplates(nullptr)
    , settings(nullptr)
    , appSounds(nullptr)
    , sounds(nullptr)
    , particleSystem(nullptr)
    , particleEffects(nullptr)
    , effects(nullptr)
    , statsView(nullptr)
    , connectionManager(nullptr)
    , debugMaterial(nullptr)
    , overrideMaterial(false)
    , derarManager(nullptr)
    , openUrlSystem(nullptr)
    , assetManager(nullptr)
    , serviceLocator(nullptr)
    , rootDispatcher(nullptr)
    , debugLanguageIndex(-1)
    , languageUsesBitmapFonts(true)
    , gateWaitFrames(0)
    , firstFramePicturesAhead(false)
    , loadFrames(0)
    , loadStartSeconds(0.0)
{
    // Hit-testing asks the cameras in this order.
    GenericSwitcher::SceneObjectInput::SetSceneObjectInputManager(&hitTester);
    hitTester.AddCamera(&cameras->mBaseCamera);
    hitTester.AddCamera(&cameras->mClippedCamera);
    hitTester.AddCamera(&cameras->mInterleavedCamera);
    hitTester.AddCamera(&cameras->mTopCamera);
    CModelLoader::SetAllowModelNormals(false);
    stepRunner.SetQuitCheck([this]() { return this->system != nullptr && this->system->IsQuitRequested(); });
}

CAppUpdater::~CAppUpdater()
{
    // Users before what they use: the context, its locator, then the engine systems after
    // everything made from them, the scene after the objects hung into it. The context goes
    // before the locator: its screen modules and open dialogs reach the locator's models as they
    // go, and the models hold nothing of the context. The dispatcher, which both use, goes last.
    delete rootContext;
    rootContext = nullptr;
    delete serviceLocator;
    serviceLocator = nullptr;
    delete rootDispatcher;
    delete fileLocator;
    delete tweakData;
    delete settings;
    delete textMeshLoader;
    for (ISceneObjectLoader* loader : assetKitLoaders)
        delete loader;
    delete sceneLoader;
    delete sceneObjectAnimationLoader;
    delete loadingScreen;
    // The overlay takes its object out of the application root, so it goes first.
    delete statsView;
    delete localizationSystem;
    delete assetManager;
    delete appRootObject;
    if (scene != nullptr && overrideMaterial)
        scene->SetOverrideMaterial(nullptr);
    delete scene;
    delete modelCache;
    // The sound service, then the registry it plays through.
    delete appSounds;
    delete spriteTemplates;
    delete atlases;
    delete portraitAtlas;
    delete textureAccess;
    delete textureManager;
    delete fonts;
    delete transformationAnimations;
    delete cameras;
    delete shaders;
    delete particleSystem;
    delete particleEffects;
    delete effects;
    delete debugMaterial;
    delete renderer;
    delete openUrlSystem;
    delete derarManager;
    delete coreSystems;
    if (GenericSwitcher::SceneObjectInput::mSceneObjectInputManager == &hitTester)
        GenericSwitcher::SceneObjectInput::SetSceneObjectInputManager(nullptr);
}

bool CAppUpdater::Update(const CTimer& hostTimer)
{
    // What the frame will show is asked after its update.
    digestTaken = false;
    const float dt = ClampedFrameTime(hostTimer.GetFrameTime());
    timer.Advance(dt);

    if (contextLost)
    {
        RecreateContext();
        return true;
    }
    if (loaded == 0 && failure.empty())
        Load();
    if (!failure.empty())
        return false;
    // A quit asked while loading ends the run where loading stands, without waiting for the
    // steps left.
    if (loaded == 0 && stepRunner.IsQuitAsked())
    {
        CLog::Info("Loading: a quit was asked; the run ends with %d of %d loading steps begun",
                   stepRunner.GetNextStep(), LOAD_STEP_COUNT);
        return false;
    }

    // The backend first: answers that arrived since the last frame reach their listeners
    // before anything of this frame runs on them.
    if (derarManager != nullptr)
        derarManager->Update(timer);
    // The timer managers are advanced twice per frame with the same timer, once before and once
    // after the screens' update: the game's delays are tuned to it, so a delayed action may
    // run on either side of the context's update.
    UpdateTimers();
    if (scene != nullptr)
    {
        // The objects' tracks and the tweens the level's steps play on them, then the board's
        // animation controllers, which report finished animations to the steps.
        CSceneObjectAnimations::Update(scene->GetRootObject(), dt);
        GenericSwitcher::AnimationController::Update(scene->GetRootObject(), dt);
    }
    UpdateStatsView();
    if (scene != nullptr)
        sceneStats.Clear();
    if (loadingScreen != nullptr)
        loadingScreen->Update(timer);
    if (appSounds != nullptr && appSounds->GetSoundService() != nullptr)
        appSounds->GetSoundService()->Update(timer);
    if (rootContext != nullptr && loaded != 0)
        rootContext->Update(timer);
    if (particleSystem != nullptr && cameras != nullptr)
        particleSystem->Update(timer, &cameras->mBaseCamera);
    UpdateTimers();

    if (scene != nullptr)
    {
        CSceneObjectAnimations::UpdateTransformation(scene->GetRootObject());
        if (appRootObject != nullptr)
            scene->UpdateAnimation(appRootObject, dt);
        scene->GetRootObject()->Update(false);
    }
    // Last: a screen left during the frame may have been on the stack until now.
    if (rootContext != nullptr && loaded != 0)
        rootContext->EndFrame();
    return rootContext == nullptr || !rootContext->GetAppExitRequested();
}

void CAppUpdater::UpdateTimers()
{
    Flash::TimerManager::Get().Update(timer);
    if (rootContext != nullptr && loaded != 0)
        rootContext->UpdateScreenTimers(timer);
}

bool CAppUpdater::NeedsRender()
{
    digestTaken = false;
    // A run ending at a quit asked while loading draws nothing more.
    if (loaded == 0 && stepRunner.IsQuitAsked())
        return false;
    if (contextLost || scene == nullptr || cameras == nullptr || renderer == nullptr || oglContext == nullptr)
        return true;
    // Outside the scene: the textures' pixels, and the debug views' switches.
    const uint64_t seed =
        static_cast<uint64_t>(oglContext->GetTextureChanges()) ^
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(scene->GetRenderQueue()->GetOverrideMaterial())) << 1 ^
        static_cast<uint64_t>(scene->drawMeshes) << 61 ^ static_cast<uint64_t>(scene->drawDebugBoxes) << 62 ^
        static_cast<uint64_t>(scene->drawDebugLines) << 63;
    // The passes set these themselves (and a touch changes one): as the last pass leaves them,
    // they count as unchanged.
    cameras->mBaseCamera.clearData.clearColor = true;
    cameras->mBaseCamera.clearData.clearDepth = true;
    cameras->mBaseCamera.layerMask = GorvaneCameras::LAYER_BASE;
    cameras->mInterleavedCamera.layerMask = GorvaneCameras::LAYER_INTERLEAVED_HIGH;
    CSceneDigest& digest = digests[digestIndex];
    digest.Begin(seed);
    digest.AddCamera(cameras->mBaseCamera);
    digest.AddCamera(cameras->mInterleavedCamera);
    digest.AddCamera(cameras->mClippedCamera);
    digest.AddCamera(cameras->mTopCamera);
    // Each object's place on screen, through the passes that draw its layers.
    if (pictureKept)
    {
        const std::pair<CSceneCamera*, int> passes[] = {
            {&cameras->mBaseCamera, GorvaneCameras::LAYER_BASE},
            {&cameras->mInterleavedCamera, GorvaneCameras::LAYER_INTERLEAVED_BOTH},
            {&cameras->mClippedCamera, cameras->mClippedCamera.layerMask},
            {&cameras->mTopCamera, cameras->mTopCamera.layerMask}};
        for (const auto& pass : passes)
        {
            Math::CMatrix4f viewProjection = pass.first->GetViewMatrix();
            viewProjection *= pass.first->projection;
            digest.AddScreen(viewProjection, pass.first->viewport, pass.second);
        }
    }
    digest.AddObjects(scene->GetRootObject());
    digestTaken = true;
    changedRegionKnown = false;
    const bool changed = !drawnDigestKnown || digest.IsTimeDependent() || digest.GetValue() != drawnDigest;
    if (renderRequested || !changed)
        return renderRequested;
    if (pictureKept && digest.GetChangedRegion(digests[1 - digestIndex], changedRegion))
    {
        changedRegionKnown = true;
        // Nothing drawn moved: the picture on the surface is still the right one.
        if (changedRegion.x1 <= changedRegion.x0 || changedRegion.y1 <= changedRegion.y0)
            return false;
    }
    return true;
}

void CAppUpdater::SetFrameUnseen(bool unseen)
{
    frameUnseen = unseen;
    if (!unseen && pictureStale)
        renderRequested = true;
}

void CAppUpdater::Render()
{
    // A frame drawn without the question asked first leaves the picture unknown.
    drawnDigestKnown = digestTaken;
    drawnDigest = digests[digestIndex].GetValue();
    const bool partial = digestTaken && changedRegionKnown && !frameUnseen && !pictureStale;
    changedRegionKnown = false;
    if (digestTaken)
        digestIndex = 1 - digestIndex;
    digestTaken = false;
    renderRequested = false;
    if (contextLost || scene == nullptr || cameras == nullptr || renderer == nullptr)
    {
        drawnDigestKnown = false;
        return;
    }
    const float time = static_cast<float>(timer.GetTime());
    // Layers are drawn in the order 1, 4, 2, 8, 16; only the first pass clears, so each later
    // pass draws over what the earlier ones left.
    pictureStale = frameUnseen;
    if (frameUnseen)
    {
        renderer->SetFrameClip(CScissorState(true, 0, 0, 0, 0));
    }
    else if (partial)
    {
        renderer->SetFrameClip(changedRegion);
        ++partialFrames;
    }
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
    if (partial || frameUnseen)
        renderer->SetFrameClip(CScissorState());
}

void CAppUpdater::UpdateProjection(const Math::CVector2i& newGameSize, const Math::CVector2i& newScreenSize)
{
    renderRequested = true;
    gameSize = newGameSize;
    screenSize = newScreenSize;
    if (coreSystems != nullptr)
        coreSystems->SetScreenSize(gameSize);
    // The overlay draws in screen pixels whatever the game size.
    if (statsView != nullptr)
        statsView->SetScreenSize(gameSize, screenSize);
    if (cameras != nullptr)
        cameras->UpdateProjection(gameSize, screenSize);
    clippedCamera.SetScreenSize(screenSize);
    topClippedCamera.SetScreenSize(screenSize);
}

void CAppUpdater::ScreenSizeChanged(const Math::CVector2i& newGameSize)
{
    renderRequested = true;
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
    renderRequested = true;
    if (contextLost || loaded == 0 || IsLoadingScreenUp())
        return false;
    // Hit-testing looks through the interleaved camera at both of its layers.
    if (cameras != nullptr)
        cameras->mInterleavedCamera.layerMask = GorvaneCameras::LAYER_INTERLEAVED_BOTH;
    // Every touch goes to the scene's inputs (the hit test takes only those under the root it
    // is given, or under a dialog that holds the input); screens hear only of a finger going down.
    hitTester.HitSortedSceneObjects(touch, scene != nullptr ? scene->GetRootObject() : nullptr);
    if (rootContext != nullptr && touch.phase == CAppTouch::PHASE_DOWN)
    {
        const ScreenTouchEvent event(ScreenTouchEvent::TOUCH, touch.identifier, CAppTouch::PHASE_DOWN, touch.position,
                                     touch.previousPosition, touch.startPosition, hitTester.WasTakenByControl());
        rootContext->DispatchEventInCurrentModuleContext(event);
    }
    return false;
}

void CAppUpdater::OnKey(int key, bool down)
{
    renderRequested = true;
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

bool CAppUpdater::FindTapPoint(const char* name, float& x, float& y, const char*& refusal) const
{
    x = y = 0.0f;
    refusal = nullptr;
    float box[4];
    if (!FindScreenBox(name, box))
    {
        refusal = "it is not shown";
        return false;
    }
    // Where a player would put a finger: the middle of what the window shows of it.
    const float width = static_cast<float>(screenSize.x);
    const float height = static_cast<float>(screenSize.y);
    const float left = std::max(std::min(box[0], box[2]), 0.0f);
    const float right = std::min(std::max(box[0], box[2]), width);
    const float top = std::max(std::min(box[1], box[3]), 0.0f);
    const float bottom = std::min(std::max(box[1], box[3]), height);
    const float middleX = (left + right) * 0.5f;
    const float middleY = (top + bottom) * 0.5f;
    if (!(left <= right && top <= bottom && middleX >= 0.0f && middleX < width && middleY >= 0.0f && middleY < height))
    {
        refusal = "it is outside the window";
        return false;
    }
    // While a dialog holds the input, a touch reaches nothing outside it (see
    // SceneObjectInputManager::HitSortedSceneObjects), but may reach the dialog's own buttons.
    const CSceneObject* modal = hitTester.GetCurrentHierarchyRoot();
    if (modal != nullptr && (static_cast<unsigned int>(modal->GetLayerFlags()) & hitTester.GetLayerMask()) != 0)
    {
        const CSceneObject* found = FindShownPath(name);
        while (found != nullptr && found != modal)
            found = found->GetParent();
        if (found == nullptr)
        {
            refusal = "it is under a modal layer";
            return false;
        }
    }
    x = middleX;
    y = middleY;
    return true;
}

CSceneObject* CAppUpdater::FindShownPath(const char* name) const
{
    if (name == nullptr || appRootObject == nullptr)
        return nullptr;
    CSceneObject* found = appRootObject;
    const std::string path(name);
    for (size_t start = 0; found != nullptr && start <= path.size();)
    {
        const size_t end = std::min(path.find('/', start), path.size());
        found = CSceneObjectUtil::FindShown(found, CStringId(path.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return found;
}

bool CAppUpdater::FindPlayerSwap(float (&from)[2], float (&to)[2]) const
{
    from[0] = from[1] = to[0] = to[1] = 0.0f;
    // A dialog holding the input keeps touches off the board (as in FindTapPoint).
    const CSceneObject* modal = hitTester.GetCurrentHierarchyRoot();
    if (rootContext == nullptr ||
        (modal != nullptr && (static_cast<unsigned int>(modal->GetLayerFlags()) & hitTester.GetLayerMask()) != 0))
        return false;
    const PlayerSwapQueryEvent query;
    rootContext->DispatchEventInCurrentModuleContext(query);
    if (query.piece == nullptr || query.neighbour == nullptr)
        return false;
    // Where the pieces are drawn: the middle of each one's bound, as the cameras show it.
    CSceneObject* const pieces[2] = {query.piece, query.neighbour};
    float* const points[2] = {from, to};
    for (int i = 0; i < 2; ++i)
    {
        const CAABB3D bound = CSceneObjectUtil::GetWorldBoundRecursive(pieces[i]);
        Math::CVector2f point;
        if (bound.minX > bound.maxX || bound.minY > bound.maxY ||
            !ScreenPointOf(*pieces[i],
                           Math::CVector2f((bound.minX + bound.maxX) * 0.5f, (bound.minY + bound.maxY) * 0.5f), point))
            return false;
        points[i][0] = point.x;
        points[i][1] = point.y;
    }
    return true;
}

const char* CAppUpdater::GetScreenName() const
{
    const OnScreen* onScreen = serviceLocator != nullptr ? serviceLocator->Resolve<OnScreen>() : nullptr;
    switch (onScreen != nullptr ? onScreen->Screen() : EScreen::NONE)
    {
    case EScreen::MAIN_MENU:
        return "main-menu";
    case EScreen::MAP:
        return "map";
    case EScreen::LEVEL:
        return "level";
    case EScreen::BOSS:
        return "boss";
    default:
        return nullptr;
    }
}

int CAppUpdater::CountLeftScreens() const
{
    const ModuleModel* modules = serviceLocator != nullptr ? serviceLocator->Resolve<ModuleModel>() : nullptr;
    return modules != nullptr ? modules->CountLeftModules() : 0;
}

std::string CAppUpdater::DescribePanels() const
{
    std::string panels;
    const OnScreen* onScreen = serviceLocator != nullptr ? serviceLocator->Resolve<OnScreen>() : nullptr;
    for (int kind = 1; onScreen != nullptr && kind < static_cast<int>(ELessonPanel::COUNT); ++kind)
    {
        for (int i = onScreen->Count(static_cast<ELessonPanel>(kind)); i > 0; --i)
            panels += (panels.empty() ? "" : ";") + std::string(LessonPanel::Name(static_cast<ELessonPanel>(kind)));
    }
    return panels;
}

bool CAppUpdater::FindScreenBox(const char* name, float (&box)[4]) const
{
    box[0] = box[1] = box[2] = box[3] = 0.0f;
    if (gameSize.x <= 0 || gameSize.y <= 0)
        return false;
    CSceneObject* found = FindShownPath(name);
    if (found == nullptr)
        return false;
    const CAABB3D bound = CSceneObjectUtil::GetWorldBoundRecursive(found);
    if (bound.minX > bound.maxX || bound.minY > bound.maxY)
        return false;
    Math::CVector2f topLeft;
    Math::CVector2f bottomRight;
    if (!ScreenPointOf(*found, Math::CVector2f(bound.minX, bound.minY), topLeft) ||
        !ScreenPointOf(*found, Math::CVector2f(bound.maxX, bound.maxY), bottomRight))
        return false;
    box[0] = topLeft.x;
    box[1] = topLeft.y;
    box[2] = bottomRight.x;
    box[3] = bottomRight.y;
    return true;
}

bool CAppUpdater::FindTextHeight(const char* name, float& pixels) const
{
    pixels = 0.0f;
    if (name == nullptr || appRootObject == nullptr || gameSize.y <= 0)
        return false;
    const CSceneObject* found = CSceneObjectUtil::FindShown(appRootObject, CStringId(name));
    const CSceneObjectText* text = found != nullptr ? found->GetComponent<CSceneObjectText>() : nullptr;
    if (text == nullptr)
        return false;
    // The size is in the object's own units; its parents' scales (the layouts) apply on the way.
    const Math::CVector3f drawn =
        found->GetWorldMatrix().TransformVector(Math::CVector3f(0.0f, text->GetProperties().size.y, 0.0f));
    pixels = drawn.GetLength() * static_cast<float>(screenSize.y) / static_cast<float>(gameSize.y);
    return true;
}

namespace
{
void VisitTextsUnder(const CAppUpdater& updater, CSceneObject* object, IApp::ITextVisitor& visitor)
{
    if (object == nullptr || object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return;
    if (const CSceneObjectText* text = object->GetComponent<CSceneObjectText>())
    {
        const CAABB3D bound = CSceneObjectUtil::GetWorldBoundRecursive(object);
        Math::CVector2f topLeft;
        Math::CVector2f bottomRight;
        // A text printed empty has no glyphs, so no box.
        if (bound.minX <= bound.maxX && bound.minY <= bound.maxY &&
            updater.ScreenPointOf(*object, Math::CVector2f(bound.minX, bound.minY), topLeft) &&
            updater.ScreenPointOf(*object, Math::CVector2f(bound.maxX, bound.maxY), bottomRight))
        {
            const float box[4] = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
            // A text printed as it stands over its scene's key (a count over "hud_number") is named
            // by what it shows: the key no longer says what is drawn.
            const char* key = text->GetKeyId().IsNull() ? nullptr : text->GetKey();
            const char* source = key != nullptr && key[0] != '\0' ? key : text->GetSourceText();
            if (source == nullptr)
                source = text->GetKey();
            visitor.VisitText(box, source != nullptr ? source : "");
        }
    }
    for (CSceneObject* child : object->GetChildren())
        VisitTextsUnder(updater, child, visitor);
}
} // namespace

bool CAppUpdater::VisitShownTexts(IApp::ITextVisitor& visitor, const char* under) const
{
    if (gameSize.x <= 0 || gameSize.y <= 0)
        return false;
    CSceneObject* root = under != nullptr ? FindShownPath(under) : appRootObject;
    if (root == nullptr)
        return false;
    VisitTextsUnder(*this, root, visitor);
    return true;
}

bool CAppUpdater::ScreenPointOf(const CSceneObject& object, const Math::CVector2f& gamePoint,
                                Math::CVector2f& point) const
{
    if (gameSize.x <= 0 || gameSize.y <= 0)
        return false;
    const Math::CVector3f camera = cameras != nullptr ? cameras->CameraDrawing(object).transformation.translation
                                                      : Math::CVector3f(0.0f, 0.0f, 0.0f);
    point.x = (gamePoint.x - camera.x) * static_cast<float>(screenSize.x) / static_cast<float>(gameSize.x);
    point.y = (gamePoint.y - camera.y) * static_cast<float>(screenSize.y) / static_cast<float>(gameSize.y);
    return true;
}
