#include "app/CAppUpdater.h"

#include "app/AppStatsView.h"
#include "app/AssetManager.h"
#include "app/CAppInput.h"
#include "app/CAppSounds.h"
#include "app/CGame.h"
#include "app/CoreSystems.h"
#include "app/DynamicAtlas.h"
#include "app/ILoadingScreen.h"
#include "app/IOnStepLoadLoaderListener.h"
#include "app/IRootContext.h"
#include "app/LoadingScreen.h"
#include "app/SResourcePaths.h"
#include "app/STextureAccess.h"
#include "app/SceneRegistry.h"
#include "app/Settings.h"
#include "app/SpriteTemplates.h"
#include "app/assetkit/EffectSceneObjectLoader.h"
#include "app/assetkit/LeftRightPanelLoader.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "app/assetkit/ProgressClockLoader.h"
#include "app/assetkit/TopBottomPanelLoader.h"
#include "app/assetkit/TutorialMeshContoursLoader.h"
#include "app/assetkit/TutorialPieceMeshLoader.h"
#include "app/assetkit/TutorialRegistry.h"
#include "core/animation/CSceneObjectAnimationLoader.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTransformationAnimationFilesLoader.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CCachedFileLocator.h"
#include "core/io/CHashProperties.h"
#include "core/io/CHashPropertiesLoader.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/localization/CLocalizationTableLoader.h"
#include "core/mesh/CModelCache.h"
#include "core/mesh/CModelLoader.h"
#include "core/particles/CEffects.h"
#include "core/particles/CEffectsLoader.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CKeyCodes.h"
#include "core/platform/COpenUrlSystem.h"
#include "core/platform/CTime.h"
#include "core/platform/ESystemEvent.h"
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
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/sound/CSounds.h"
#include "core/text/CFonts.h"
#include "core/text/CFontsLoader.h"
#include "core/text/CTextMeshLoader.h"
#include "core/texture/CTextureManagerUtil.h"
#include "core/texture/CTexturePropertiesLoader.h"
#include "derar/manager/CDerarManager.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/DebugKeyPressedEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shell/FirstLevelSettings.h"
#include "shell/GrellContext.h"
#include "shell/controller/ChangeToSwitcherModuleCommand.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"
#include "wexmoorcommon/utils/SequentialFilesLocator.h"
#include "wexmoorcommon/utils/TexturePreloader.h"

#include <string>

const Math::CVector2i CAppUpdater::DEBUG_SCREEN_SIZES[DEBUG_SCREEN_SIZE_COUNT] = {
    {320, 480},  {480, 800},  {480, 854},  {540, 960},   {600, 1024},  {768, 1024},  {640, 1136},
    {720, 1280}, {768, 1280}, {800, 1280}, {1080, 1920}, {1200, 1920}, {1536, 2048}, {1600, 2560},
};

namespace
{
// Preloaded before the atlases' textures.
const char* const CHARACTER_ATLASES[] = {
    "res/tex/atlas_characters/Atlas_boardType_001.png",
    "res/tex/atlas_characters/Atlas_eventType_001.png",
    "res/tex/atlas_characters/Atlas_mapType_001.png",
};

// The screens a player meets first: without their scenes the run would show the clear colour
// and nothing to touch.
const char* const FIRST_SCREENS[] = {"MainMenu", "MapView"};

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
    , gateWaitFrames(0)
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

void CAppUpdater::ConfigureResourceLocator(CMultiPathFileLocator& locator, EPlatform platform, bool pvrtc, bool etc1,
                                           CTextureManager::ETextureResolution resolution)
{
    switch (platform)
    {
    case PLATFORM_IOS:
        locator.AddPath("res-ios/");
        break;
    case PLATFORM_ANDROID:
        locator.AddPath("res-android/");
        locator.AddFavouredFileExtension(".mp3", ".ogg");
        break;
    case PLATFORM_OSX:
    case PLATFORM_WINDOWS:
    case PLATFORM_LINUX:
        locator.AddPath("res-win/");
        break;
    default:
        break;
    }
    const bool full = resolution == CTextureManager::TEXTURE_RESOLUTION_FULL;
    if (pvrtc)
    {
        if (full)
        {
            locator.AddFavouredFileExtension(".png", "_hd.vrz");
            locator.AddFavouredFileExtension(".png", "_hd.pvr");
        }
        locator.AddFavouredFileExtension(".png", ".vrz");
        locator.AddFavouredFileExtension(".png", ".pvr");
    }
    if (etc1)
    {
        if (full)
        {
            locator.AddFavouredFileExtension(".png", "_hd.pkm");
            locator.AddFavouredFileExtension(".png", "_hd.pvretc");
        }
        locator.AddFavouredFileExtension(".png", ".pkm");
        locator.AddFavouredFileExtension(".png", ".pvretc");
    }
    if (full)
    {
        locator.AddFavouredFileExtension(".png", "_rgb_hd.jpg");
        locator.AddFavouredFileExtension(".png", "_hd.png");
    }
    else if (resolution == CTextureManager::TEXTURE_RESOLUTION_REDUCED)
    {
        locator.AddFavouredFileExtension(".png", ".png");
        locator.AddFavouredFileExtension(".png", "_hd.png");
    }
    locator.AddPath("res/");
    locator.AddPath("");
}

bool CAppUpdater::IsGateClosed()
{
    if (loadingScreen == nullptr || loadingScreen->GetState() != ILoadingScreen::STATE_SHOWING ||
        !(loadingScreen->GetTextAlpha() < 1.0f))
        return false;
    // The text takes 19 frames to appear after the first step; a text that never does must not
    // hold loading forever.
    if (gateWaitFrames < MAX_GATE_WAIT_FRAMES)
    {
        ++gateWaitFrames;
        return true;
    }
    if (gateWaitFrames == MAX_GATE_WAIT_FRAMES)
    {
        ++gateWaitFrames;
        CLog::Error("Loading: the loading screen's text did not appear in %d frames; loading goes on",
                    MAX_GATE_WAIT_FRAMES);
    }
    return false;
}

void CAppUpdater::Load()
{
    if (loadFrames++ == 0)
        loadStartSeconds = CTime::GetSecs();
    if (IsGateClosed())
        return;

    const int stepsDone = stepRunner.GetNextStep();
    stepRunner.StartStep();
    if (stepRunner.StepLoad())
        LoadEngine();
    if (stepRunner.StepLoad())
    {
        spriteTemplates = new SpriteTemplates(textureManager, fileLocator, atlases);
        settings = new Settings(fileSystem);
        settings->Load();
    }
    if (stepRunner.StepLoad())
    {
        // Reads the sound tables and loads the music and the effects.
        appSounds = new CAppSounds(soundManager, fileLocator);
        sounds = appSounds->GetSounds();
    }
    if (stepRunner.StepLoad())
    {
        particleSystem = new CParticleSystem(256);
        particleEffects = new CParticleEffects(textureManager, particleSystem, fileLocator);
        const CStringId quality =
            textureResolution == CTextureManager::TEXTURE_RESOLUTION_LOW ? CStringId("Low") : CStringId("High");
        effects = new CEffects(quality, appRootObject, particleEffects, sounds);
        LoadEffects();
    }
    if (stepRunner.StepLoad())
    {
        if (CAppInput::mEnableDebugSystems && shaders != nullptr)
            statsView = new AppStatsView(appRootObject, fonts, CStringId("Raridu"),
                                         shaders->GetShaderProgram(CStringId("Color")), false, true);
        CreateDerarManager();
        // A URL that launched the application arrives from here on.
        openUrlSystem = new COpenUrlSystem(this);
    }
    if (stepRunner.StepLoad() && textureManager != nullptr)
        portraitAtlas = new DynamicAtlas(textureManager, Math::CVector2i(1024, 1024), 400);
    if (stepRunner.StepLoad())
        LoadCoreSystems();
    if (stepRunner.StepLoad())
    {
        assetManager = new AssetManager(*sceneLoader);
        SceneRegistry::Register(*assetManager);
        TutorialRegistry::AddTutorials(*assetManager);
    }
    // Steps 9 and 10: the scene files, then the layout files.
    if (assetManager != nullptr)
        assetManager->Load(stepRunner);
    if (stepRunner.StepLoad() && textureManager != nullptr)
    {
        WexmoorCommon::TexturePreloader preloader(*textureManager, *fileLocator);
        // Textures the bundle lacks are not preloaded: a placeholder would stand in the cache
        // for them.
        char path[IFileLocator::PATH_BUFFER_SIZE];
        for (const char* name : CHARACTER_ATLASES)
        {
            if (fileLocator->Locate(name, path))
                preloader.LoadTexture(name);
            else
                CLog::Debug("Loading: texture %s is not in the bundle; not preloaded", name);
        }
        preloader.LoadAtlases(*atlases);
        WexmoorCommon::SequentialFilesLocator maps(*fileLocator, "res/tex/pelmmapv1/map_%i.jpg", 1);
        preloader.LoadTextures(maps);
        preloader.Finish();
    }
    if (stepRunner.StepLoad() && CheckFirstScreens())
        LoadRootContext();
    // The bar moves once for the step this pass ran, not for each step the runner was asked about.
    if (stepRunner.GetNextStep() > stepsDone)
    {
        if (IOnStepLoadLoaderListener* progress = dynamic_cast<IOnStepLoadLoaderListener*>(loadingScreen))
            progress->OnStep();
    }
}

bool CAppUpdater::CheckFirstScreens()
{
    std::string missing;
    for (const char* name : FIRST_SCREENS)
    {
        const CStringId id(name);
        if (assetManager != nullptr && assetManager->IsSceneReadable(id))
            continue;
        missing += missing.empty() ? "" : ", ";
        missing += assetManager != nullptr ? assetManager->GetSceneFile(id) : name;
    }
    if (missing.empty())
        return true;
    const char* bundle = CFileFolders::GetBundleDirectory();
    failure = std::string("the game cannot start: the bundle ") + (bundle != nullptr ? bundle : "") +
              " cannot show its first screens (" + missing +
              " missing or unreadable); --res names the game's resource folder";
    CLog::Error("Loading: %s", failure.c_str());
    return false;
}

void CAppUpdater::LoadEngine()
{
    localizationSystem = new CLocalizationSystem(2048);
    tweakData = new CHashProperties(283);
    CHashPropertiesLoader::Load(tweakData, SResourcePaths::TWEAK_DATA);

    ConfigureResourceLocator(resourceLocator, platform, oglContext != nullptr && oglContext->IsPVRTCSupported(),
                             oglContext != nullptr && oglContext->IsETC1Supported(), textureResolution);
    fileLocator = new CCachedFileLocator(&resourceLocator);

    CDefaultShaderProgram* sceneProgram = nullptr;
    if (openGLVersion == OPENGL_ES_2_0 && oglContext != nullptr)
    {
        shaders = new CShaders(oglContext, fileLocator);
        CShadersLoader::Load(*shaders, SResourcePaths::SHADERS);
        renderer = new CCachingShaderMeshRenderer(shaders->GetShaderProgram(CStringId("TextureColor")), false);
        sceneProgram = shaders->GetShaderProgram(CStringId("Color"));
    }
    if (oglContext != nullptr)
    {
        textureManager = new CTextureManager(oglContext, textureResolution, true);
        textureAccess = new STextureAccess{fileLocator, textureManager};
        CTexturePropertiesLoader::LoadTextureProperties(textureManager, SResourcePaths::TEXTURES);
    }
    scene = new CScene(sceneProgram, true, CAppInput::mEnableDebugSystems, 288, 2048);
    clippedCamera.Initialize(&cameras->mClippedCamera);
    topClippedCamera.Initialize(&cameras->mTopCamera);
    appRootObject = new CSceneObject(scene->GetRootObject(), -1, 0);
    appRootObject->SetLayerFlags(GorvaneCameras::LAYER_BASE);

    modelCache = new CModelCache();
    atlases = new CAtlases();
    CAtlasesLoader::LoadAtlases(atlases, SResourcePaths::ATLASES, *fileLocator);
    sceneLoader = new CSceneLoader(textureManager, shaders, fileLocator, modelCache, atlases);

    LoadLocalizationTable();

    fonts = new CFonts(textureManager, shaders, fileLocator);
    CFontsLoader::Load(*fonts, SResourcePaths::FONTS);

    textMeshLoader = new CTextMeshLoader(fonts, CStringId("American"), localizationSystem, nullptr);
    transformationAnimations = new CTransformationAnimations(137, true);
    CTransformationAnimationFilesLoader::Load(*transformationAnimations, SResourcePaths::ANIMATIONS, fileLocator);
    sceneObjectAnimationLoader = new CSceneObjectAnimationLoader(transformationAnimations);
    // Object tags see an object once it is complete; mesh tags are tried before the built-in
    // sprite, model and panel readers.
    sceneLoader->objectTagLoaders.PushBack(
        CSceneLoader::CTagLoader(CStringId("Animations"), sceneObjectAnimationLoader));
    sceneLoader->meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Text"), textMeshLoader));
    ISceneObjectLoader* pieceMeshLoader = new TutorialPieceMeshLoader();
    ISceneObjectLoader* contoursLoader = new TutorialMeshContoursLoader();
    assetKitLoaders.PushBack(pieceMeshLoader);
    assetKitLoaders.PushBack(contoursLoader);
    sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialPieceMesh"), pieceMeshLoader));
    sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialMeshContours"), contoursLoader));

    LoadingScreen* screen = new LoadingScreen(appRootObject, sceneLoader, LOAD_STEP_COUNT);
    screen->ScreenSizeChanged(gameSize);
    loadingScreen = screen;
}

void CAppUpdater::CreateDerarManager()
{
    if (system == nullptr || system->GetFileSystem() == nullptr)
    {
        CLog::Info("Loading: no system with a file system; the game plays without the backend");
        return;
    }
    // Builds the client only: nothing is sent until the services connect.
    derarManager = new CDerarManager(system, gameSize, platform, DERAR_APP_ID, platformProxy);
    connectionManager = derarManager->GetConnectionManager();
}

void CAppUpdater::LoadCoreSystems()
{
    CoreSystems::SSystems systems;
    systems.renderer = renderer;
    systems.textureAccess = textureAccess;
    systems.sounds = sounds;
    systems.fonts = fonts;
    systems.screenSize = gameSize;
    systems.shaders = shaders;
    systems.scene = scene;
    systems.modelCache = modelCache;
    systems.particleSystem = particleSystem;
    systems.particleEffects = particleEffects;
    systems.fileLocator = fileLocator;
    systems.appInput = appInput;
    systems.sceneLoader = sceneLoader;
    systems.effects = effects;
    systems.oglContext = oglContext;
    systems.localizationSystem = localizationSystem;
    systems.atlases = atlases;
    systems.portraitAtlas = portraitAtlas;
    systems.spriteTemplates = spriteTemplates;
    systems.tweakData = tweakData;
    systems.settings = settings;
    systems.transformationAnimations = transformationAnimations;
    systems.sceneObjectInputManager = &hitTester;
    systems.clippedCamera = &clippedCamera;
    systems.topClippedCamera = &topClippedCamera;
    systems.fileSystem = fileSystem;
    systems.derarManager = derarManager;
    coreSystems = new CoreSystems(systems);
    RegisterAssetKitTags();
}

void CAppUpdater::RegisterAssetKitTags()
{
    struct STag
    {
        const char* name;
        ISceneObjectLoader* loader;
    };
    const STag tags[] = {
        {"TopBottomPanel", new TopBottomPanelLoader(coreSystems)},
        {"LeftRightPanel", new LeftRightPanelLoader(coreSystems)},
        {"MultiSprite", new MultiSpriteLoader(coreSystems)},
        {"Effect", new EffectSceneObjectLoader(coreSystems)},
        {"ProgressClock", new ProgressClockLoader(textureManager, shaders, fileLocator, modelCache, atlases)},
    };
    for (const STag& tag : tags)
    {
        assetKitLoaders.PushBack(tag.loader);
        if (sceneLoader != nullptr)
            sceneLoader->meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId(tag.name), tag.loader));
    }
}

void CAppUpdater::LoadRootContext()
{
    serviceLocator = new Robotlegs::ServiceLocator();
    rootDispatcher = new Flash::EventDispatcher();
    // The locator only points to these; the updater keeps them.
    serviceLocator->RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(rootDispatcher);
    serviceLocator->RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(coreSystems);
    serviceLocator->RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assetManager);
    serviceLocator->RegisterUnmanagedSingleton<GorvaneCameras, GorvaneCameras>(cameras);
    serviceLocator->RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&Flash::TimerManager::Get());

    GrellContext* context = new GrellContext(*serviceLocator, coreSystems);
    // The root context is made here; one given earlier (by a test) gives way.
    delete rootContext;
    rootContext = context;
    context->Startup();
    if (CSceneObject* contextObject = context->GetSceneObject())
    {
        if (appRootObject != nullptr)
            appRootObject->AddSceneObject(contextObject, -1);
        const Math::CVector2i size = coreSystems != nullptr ? coreSystems->GetScreenSize() : gameSize;
        contextObject->GetTransformation().translation =
            Math::CVector3f(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2), 0.0f);
        contextObject->GetTransformation().changed = true;
    }
    // Loading leads into the main menu, which the shell's start-up has shown, or straight into
    // the level file the host named.
    if (FirstLevelSettings::IsLevelFileGiven())
    {
        ChangeToSwitcherModuleCommand command(*serviceLocator, FirstLevelSettings::GetLevelFile(),
                                              FirstLevelSettings::HasSeed(), FirstLevelSettings::GetSeed());
        command.Execute();
    }
    if (loadingScreen != nullptr)
        loadingScreen->FadeOut();
    loaded = 1;
    CLog::Info("Loading done in frame %d after %.2f s", loadFrames, CTime::GetSecs() - loadStartSeconds);
}

void CAppUpdater::LoadLocalizationTable()
{
    if (localizationSystem == nullptr)
        return;
    CLanguageCodeFileEndings endings;
    const char* language = deviceLocale != nullptr ? deviceLocale->GetLanguage() : "";
    CLocalizationTableLoader::Load(*localizationSystem, endings, SResourcePaths::LANGUAGES, language,
                                   debugLanguageIndex);
}

void CAppUpdater::LoadEffects()
{
    if (particleEffects != nullptr)
        CParticleEffectsLoader::Load(*particleEffects, SResourcePaths::PARTICLES, fileLocator);
    if (effects != nullptr)
        CEffectsLoader::Load(*effects, SResourcePaths::EFFECTS);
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

    // The backend first: answers that arrived since the last frame reach their listeners
    // before anything of this frame runs on them.
    if (derarManager != nullptr)
        derarManager->Update(timer);
    // The timer manager is advanced twice per frame with the same timer, once before and once
    // after the screens' update: the game's delays are tuned to it, so a delayed action may
    // run on either side of the context's update.
    Flash::TimerManager::Get().Update(timer);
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
    Flash::TimerManager::Get().Update(timer);

    if (scene != nullptr)
    {
        CSceneObjectAnimations::UpdateTransformation(scene->GetRootObject());
        if (appRootObject != nullptr)
            scene->UpdateAnimation(appRootObject, dt);
        scene->GetRootObject()->Update(false);
    }
    return rootContext == nullptr || !rootContext->GetAppExitRequested();
}

bool CAppUpdater::NeedsRender()
{
    digestTaken = false;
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
    digest.Begin(seed);
    digest.AddCamera(cameras->mBaseCamera);
    digest.AddCamera(cameras->mInterleavedCamera);
    digest.AddCamera(cameras->mClippedCamera);
    digest.AddCamera(cameras->mTopCamera);
    digest.AddObjects(scene->GetRootObject());
    digestTaken = true;
    return renderRequested || !drawnDigestKnown || digest.IsTimeDependent() || digest.GetValue() != drawnDigest;
}

void CAppUpdater::Render()
{
    // A frame drawn without the question asked first leaves the picture unknown.
    drawnDigestKnown = digestTaken;
    drawnDigest = digest.GetValue();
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
                                     touch.previousPosition, touch.startPosition);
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
    case CKeyCodes::KEY_DEBUG_RELOAD_LOADING_SCREEN:
        if (LoadingScreen* screen = dynamic_cast<LoadingScreen*>(loadingScreen))
            screen->Reload();
        break;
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
    case CKeyCodes::KEY_DEBUG_NEXT_LANGUAGE:
        ++debugLanguageIndex;
        LoadLocalizationTable();
        break;
    case CKeyCodes::KEY_DEBUG_RELOAD_ALL:
        if (fonts != nullptr)
        {
            fonts->ClearFonts();
            CFontsLoader::Load(*fonts, SResourcePaths::FONTS);
        }
        if (shaders != nullptr)
            CShadersLoader::Load(*shaders, SResourcePaths::SHADERS);
        if (transformationAnimations != nullptr)
            CTransformationAnimationFilesLoader::Load(*transformationAnimations, SResourcePaths::ANIMATIONS,
                                                      fileLocator);
        ReloadGameData();
        break;
    case CKeyCodes::KEY_DEBUG_RECOMPILE_SHADERS:
        if (shaders != nullptr)
            shaders->Reload();
        break;
    case CKeyCodes::KEY_DEBUG_SWAP_SIZE:
        if (game != nullptr)
            game->SetScreenSize(Math::CVector2i(screenSize.y, screenSize.x));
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
    case CKeyCodes::KEY_DEBUG_OVERDRAW:
        ToggleOverrideMaterial();
        break;
    case CKeyCodes::KEY_DEBUG_RELOAD_TEXTURES:
        ReloadTexturesAndAtlases();
        break;
    case CKeyCodes::KEY_DEBUG_STATISTICS:
        if (statsView != nullptr)
            statsView->ToggleVisible();
        break;
    case CKeyCodes::KEY_DEBUG_RESUME:
        AppResume();
        break;
    case CKeyCodes::KEY_DEBUG_MODULE:
        if (rootContext != nullptr)
            rootContext->DispatchEventInCurrentModuleContext(
                DebugKeyPressedEvent(DebugKeyPressedEvent::DEBUG_KEY_PRESSED, key));
        break;
    case CKeyCodes::KEY_DEBUG_TEXTURE_REPORT:
        WriteTextureReport();
        break;
    case CKeyCodes::KEY_DEBUG_LOSE_CONTEXT:
        if (game != nullptr)
            game->OnSystemEvent(SYSTEM_EVENT_CONTEXT_LOST);
        break;
    default:
        break;
    }
}

void CAppUpdater::UpdateStatsView()
{
    if (statsView == nullptr || !statsView->IsVisible())
        return;
    sceneStats.sceneObjects = scene != nullptr ? scene->GetNumSceneObjects() : 0;
    const int activeEffects = particleEffects != nullptr ? particleEffects->GetNumActiveParticleEffects() : 0;
    const CTextureManager::CStats textureStats =
        textureManager != nullptr ? textureManager->GetStats() : CTextureManager::CStats{0, 0};
    statsView->Update(timer, sceneStats, activeEffects, textureStats);
}

void CAppUpdater::ToggleOverrideMaterial()
{
    if (scene == nullptr)
        return;
    overrideMaterial = !overrideMaterial;
    if (!overrideMaterial)
    {
        scene->SetOverrideMaterial(nullptr);
        return;
    }
    if (debugMaterial == nullptr)
    {
        // Faint additive colour: the brighter a pixel, the more often it was drawn. Every layer
        // counts, hidden ones too, so depth takes no part.
        debugMaterial = new CMaterial();
        debugMaterial->program = shaders != nullptr ? shaders->GetShaderProgram(CStringId("Overdraw")) : nullptr;
        debugMaterial->color = CColorf(0.1f, 0.04f, 0.02f, 0.0f);
        debugMaterial->blend = CBlendState(CBlendState::FACTOR_ONE, CBlendState::FACTOR_ONE, true);
        debugMaterial->depth.SetTestEnabled(false);
        debugMaterial->depth.SetWriteEnabled(false);
    }
    scene->SetOverrideMaterial(debugMaterial);
}

void CAppUpdater::ReloadTexturesAndAtlases()
{
    if (fonts != nullptr)
        fonts->ClearFonts();
    if (textureManager != nullptr)
        textureManager->ReloadTextureCache();
    if (atlases != nullptr && fileLocator != nullptr)
    {
        atlases->Clear();
        CAtlasesLoader::LoadAtlases(atlases, SResourcePaths::ATLASES, *fileLocator);
    }
    if (portraitAtlas != nullptr)
        portraitAtlas->Recreate();
    ReloadScene();
    if (textureManager != nullptr)
        textureManager->ClearTextureCache();
}

void CAppUpdater::WriteTextureReport()
{
    // An installed game's working folder is not ours to write; the documents folder is.
    const char* documents = CFileFolders::GetDocumentsDirectory();
    if (textureManager == nullptr || documents == nullptr)
        return;
    const std::string path = std::string(documents) + TEXTURE_REPORT;
    CTextureManagerUtil::DumpLoadedTextureInfoToCSVFile(textureManager, path.c_str());
    CLog::Info("Texture report written to %s", path.c_str());
}

void CAppUpdater::ReloadGameData()
{
    if (tweakData != nullptr)
    {
        tweakData->Clear();
        CHashPropertiesLoader::Load(tweakData, SResourcePaths::TWEAK_DATA);
    }
    LoadEffects();
    LoadLocalizationTable();
}

void CAppUpdater::ReloadScene()
{
    if (fonts != nullptr)
    {
        fonts->ClearFonts();
        CFontsLoader::Load(*fonts, SResourcePaths::FONTS);
    }
    if (LoadingScreen* screen = dynamic_cast<LoadingScreen*>(loadingScreen))
        screen->Reload();
}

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

bool CAppUpdater::FindTapPoint(const char* name, float& x, float& y) const
{
    x = y = 0.0f;
    if (name == nullptr || appRootObject == nullptr || gameSize.x <= 0 || gameSize.y <= 0)
        return false;
    CSceneObject* found = CSceneObjectUtil::FindShown(appRootObject, CStringId(name));
    if (found == nullptr)
        return false;
    const CAABB3D box = CSceneObjectUtil::GetWorldBoundRecursive(found);
    if (box.minX > box.maxX || box.minY > box.maxY)
        return false;
    Math::CVector2f point;
    if (!ScreenPointOf(*found, Math::CVector2f((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f), point))
        return false;
    x = point.x;
    y = point.y;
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
