// The app's loading: the resource paths, the engine, the backend managers, the root context and
// what the first screens need, a step a frame.
#include "app/AppStatsView.h"
#include "app/AssetManager.h"
#include "app/CAppInput.h"
#include "app/CAppSounds.h"
#include "app/CAppUpdater.h"
#include "app/CGame.h"
#include "app/CoreSystems.h"
#include "app/DynamicAtlas.h"
#include "app/ILoadingScreen.h"
#include "app/IOnStepLoadLoaderListener.h"
#include "app/IRootContext.h"
#include "app/LanguageFonts.h"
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
#include "core/animation/CTransformationAnimationFilesLoader.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CCachedFileLocator.h"
#include "core/io/CFile.h"
#include "core/io/CHashProperties.h"
#include "core/io/CHashPropertiesLoader.h"
#include "core/io/CLocatedPath.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/localization/CLocalizationTableLoader.h"
#include "core/mesh/CModelCache.h"
#include "core/particles/CEffects.h"
#include "core/particles/CEffectsLoader.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/COpenUrlSystem.h"
#include "core/platform/CTime.h"
#include "core/platform/IDeviceLocale.h"
#include "core/platform/IFileSystem.h"
#include "core/platform/ISystem.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/sound/CSounds.h"
#include "core/text/CFonts.h"
#include "core/text/CFontsLoader.h"
#include "core/text/CTextMeshLoader.h"
#include "core/texture/CTexturePropertiesLoader.h"
#include "derar/manager/CDerarManager.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/FirstLevelSettings.h"
#include "shell/GrellContext.h"
#include "shell/controller/ChangeToSwitcherModuleCommand.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/utils/SequentialFilesLocator.h"
#include "wexmoorcommon/utils/TexturePreloader.h"

#include <cstring>
#include <string>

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

// The scenes the root context builds for the menu's first frame: the menu and the shell's bars.
const char* const FIRST_FRAME_SCENES[] = {"MainMenu", "TopBarView", "BottomBarView"};
} // namespace

// The calls run from the most specific choice to the most general: the platform's folder before
// res/ and the bare path, compressed pictures before plain ones and, at full resolution, the _hd
// names before the smaller ones. Keep that order when adding an entry. A platform the switch does
// not name gets the two shared paths alone.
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
        // At full resolution with PVRTC, .png is given _hd.vrz, _hd.pvr, .vrz and .pvr here, then
        // _rgb_hd.jpg and _hd.png from the resolution block below. At any other resolution the two
        // _hd names are left out here.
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
        // Mapping .png to itself lets the plain picture be listed ahead of the _hd one, the
        // reverse of the full case. The low resolution enters neither branch, so it gets no
        // picture entries beyond the compressed ones above.
        locator.AddFavouredFileExtension(".png", ".png");
        locator.AddFavouredFileExtension(".png", "_hd.png");
    }
    locator.AddPath("res/");
    locator.AddPath("");
}

// Holds loading back while the loading screen is showing and its text is not yet fully opaque.
// This is not a plain query: a closed answer uses up one frame of the wait, so ask once per pass.
// Before LoadEngine has made the loading screen the gate is open, which lets the first step run at
// once.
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
    // Moving the counter one past the limit makes the error appear once. With a limit of 3, calls
    // one to three return true, the fourth logs and returns false, and the fifth finds the counter
    // at 4 and returns false without a word.
    if (gateWaitFrames == MAX_GATE_WAIT_FRAMES)
    {
        ++gateWaitFrames;
        CLog::Error("Loading: the loading screen's text did not appear in %d frames; loading goes on",
                    MAX_GATE_WAIT_FRAMES);
    }
    return false;
}

// Each pass walks the blocks from the top and stepRunner.StepLoad() tells which one is due, so a
// block's position is its step number. Later blocks use what earlier ones made; moving one can
// hand a null pointer on, and adding one changes the total that LoadEngine gives the loading
// screen as LOAD_STEP_COUNT.
void CAppUpdater::Load()
{
    // The counter goes up before the gate is asked, so it counts frames spent waiting as well as
    // frames that load. The old value is compared, which makes this branch run on the first call
    // only.
    if (loadFrames++ == 0)
    {
        loadStartSeconds = CTime::GetSecs();
        // A bundle that cannot show the first screens says so before every other file it lacks.
        if (!CheckFirstScreens())
            return;
    }
    // Asked before StartStep, so a frame spent waiting leaves the step runner untouched and the
    // same step is still due next time.
    if (IsGateClosed())
        return;

    // Taken before any step runs; the comparison at the end of the method needs it to tell whether
    // this pass moved on.
    const int stepsDone = stepRunner.GetNextStep();
    stepRunner.StartStep();
    if (stepRunner.StepLoad())
        LoadEngine();
    if (stepRunner.StepLoad())
    {
        // Needs the locator and the atlases that LoadEngine makes, so it cannot move ahead of the
        // engine step.
        spriteTemplates = new SpriteTemplates(textureManager, fileLocator, atlases);
        settings = new Settings(fileSystem);
        settings->Load();
    }
    if (stepRunner.StepLoad())
    {
        // Reads the sound tables and loads the music and the effects.
        appSounds = new CAppSounds(soundManager, fileLocator);
        // Taken from appSounds and passed on to CEffects in the next step and to the core systems
        // later, which is why the sounds load before both.
        sounds = appSounds->GetSounds();
    }
    if (stepRunner.StepLoad())
    {
        particleSystem = new CParticleSystem(256);
        particleEffects = new CParticleEffects(textureManager, particleSystem, fileLocator);
        // Only the low resolution selects the "Low" effects; the reduced one still gets "High".
        const CStringId quality =
            textureResolution == CTextureManager::TEXTURE_RESOLUTION_LOW ? CStringId("Low") : CStringId("High");
        effects = new CEffects(quality, appRootObject, particleEffects, sounds);
        LoadEffects();
    }
    if (stepRunner.StepLoad())
    {
        // The view takes the "Color" program in its constructor, so without shaders it is not made
        // even when the debug systems are on.
        if (CAppInput::mEnableDebugSystems && shaders != nullptr)
            statsView = new AppStatsView(appRootObject, fonts, CStringId("Raridu"),
                                         shaders->GetShaderProgram(CStringId("Color")), false, true);
        // Must come before the URL system below: OnOpenUrl drops a URL while connectionManager is
        // null, so a launch URL handed over any earlier would be lost.
        CreateDerarManager();
        // A URL that launched the application arrives from here on.
        openUrlSystem = new COpenUrlSystem(this);
    }
    // StepLoad() stands first in the condition so that the runner is asked even without a texture
    // manager. Swapped round, the step would not be taken and the numbers of the later ones would
    // shift.
    if (stepRunner.StepLoad() && textureManager != nullptr)
        portraitAtlas = new DynamicAtlas(textureManager, Math::CVector2i(1024, 1024), 400);
    // Comes after the sounds, effects, backend and portrait atlas because LoadCoreSystems copies
    // their pointers as they are at that moment.
    if (stepRunner.StepLoad())
        LoadCoreSystems();
    if (stepRunner.StepLoad())
    {
        // The asset manager works on the scene loader, whose tag loaders were completed by the
        // core systems step just before. Scenes and tutorials are registered here so that the next
        // two steps have a list to read.
        assetManager = new AssetManager(*sceneLoader);
        SceneRegistry::Register(*assetManager);
        TutorialRegistry::AddTutorials(*assetManager);
    }
    // Steps 9 and 10: the scene files, then the layout files.
    if (assetManager != nullptr)
    {
        // Called in every pass once the manager exists, with the runner passed in so that the
        // manager can take its own two steps. The decoding call after it is repeated too, and
        // relies on its own flag to do its work once.
        assetManager->Load(stepRunner);
        if (!stepRunner.IsQuitAsked())
            DecodeFirstFramePicturesAhead();
    }
    if (stepRunner.StepLoad() && textureManager != nullptr)
    {
        WexmoorCommon::TexturePreloader preloader(*textureManager, *fileLocator);
        GatherPreloads(preloader);
        // Uploads the list that LoadEngine already sent to be decoded. The callback lets a quit
        // cut the work short between textures instead of waiting for the whole list.
        preloader.Finish([this]() { return stepRunner.IsQuitAsked(); });
    }
    // The second check is stricter than the one in the first frame: the asset manager now exists,
    // so the scenes must have been read, not merely found. If it fails, the root context is not
    // built and loaded stays unset.
    if (stepRunner.StepLoad() && CheckFirstScreens())
        LoadRootContext();
    // The bar moves once for the step this pass ran, not for each step the runner was asked about.
    if (stepRunner.GetNextStep() > stepsDone)
    {
        // The cast yields null when there is no loading screen or when it does not listen for
        // steps; either way loading goes on without a moving bar.
        if (IOnStepLoadLoaderListener* progress = dynamic_cast<IOnStepLoadLoaderListener*>(loadingScreen))
            progress->OnStep();
    }
}

// Shared by LoadEngine, which only decodes the list ahead, and by the preloading step, which
// finishes it. Filling both from here keeps the two lists alike; a texture added in one place only
// would be decoded for nothing or decoded late.
void CAppUpdater::GatherPreloads(WexmoorCommon::TexturePreloader& preloader)
{
    // Textures the bundle lacks are not preloaded: a placeholder would stand in the cache for
    // them.
    char path[IFileLocator::PATH_BUFFER_SIZE];
    for (const char* name : CHARACTER_ATLASES)
    {
        // Only the result of Locate matters; the path it writes is not used, and the preloader
        // gets the original name.
        if (fileLocator->Locate(name, path))
            preloader.LoadTexture(name);
        else
            CLog::Debug("Loading: texture %s is not in the bundle; not preloaded", name);
    }
    preloader.LoadAtlases(*atlases);
    WexmoorCommon::SequentialFilesLocator maps(*fileLocator, "res/tex/pelmmapv1/map_%i.jpg", 1);
    preloader.LoadTextures(maps);
}

// Starts decoding the pictures of the menu and the shell's bars before the root context asks for
// them. It returns without setting the flag until the first scene, MainMenu, is readable, so Load
// can call it in each pass and the work still happens once.
void CAppUpdater::DecodeFirstFramePicturesAhead()
{
    if (firstFramePicturesAhead || textureManager == nullptr || assetManager == nullptr ||
        !assetManager->IsSceneReadable(CStringId(FIRST_FRAME_SCENES[0])))
        return;
    firstFramePicturesAhead = true;
    CVector<CString> files;
    for (const char* scene : FIRST_FRAME_SCENES)
        assetManager->GatherPictureFiles(CStringId(scene), files);
    // Named as the scene loader will ask for them.
    CVector<CString> paths;
    for (const CString& file : files)
        paths.PushBack(CString(CLocatedPath(fileLocator, file.Get()).Get()));
    textureManager->DecodeAhead(paths);
}

// Returns true when all the first screens can be shown. Otherwise it puts one message in failure,
// logs it and returns false, leaving it to the caller to stop. It works both before and after the
// asset manager exists, with a different test for each case.
bool CAppUpdater::CheckFirstScreens()
{
    std::string missing;
    for (const char* name : FIRST_SCREENS)
    {
        const CStringId id(name);
        // Before the scenes are read, the files are only looked for.
        const std::string file =
            assetManager != nullptr ? assetManager->GetSceneFile(id) : SceneRegistry::GetSceneFile(name);
        // With an asset manager the parsed scene is asked for; without one the file is opened for
        // reading, and the temporary CFile goes away at the end of the expression.
        if (assetManager != nullptr ? assetManager->IsSceneReadable(id)
                                    : CFile(file.c_str(), CFile::FILE_MODE_READ).IsOpen())
            continue;
        missing += missing.empty() ? "" : ", ";
        // A scene with no known file is listed by its own name, so the message does not show an
        // empty entry. Two missing screens come out separated by a comma.
        missing += file.empty() ? name : file;
    }
    if (missing.empty())
        return true;
    // The directory may be null, and building a std::string from a null pointer is undefined,
    // hence the test inside the message.
    const char* bundle = CFileFolders::GetBundleDirectory();
    failure = std::string("the game cannot start: the bundle ") + (bundle != nullptr ? bundle : "") +
              " cannot show its first screens (" + missing +
              " missing or unreadable); --res names the game's resource folder";
    CLog::Error("Loading: %s", failure.c_str());
    return false;
}

// Builds the base that the later steps rest on, in order of need: locator, shaders and textures,
// atlases, fonts, scene, scene loader, texts and finally the loading screen. A quit during the
// shaders or the texts returns early and leaves everything after that point unmade.
void CAppUpdater::LoadEngine()
{
    localizationSystem = new CLocalizationSystem(2048);
    tweakData = new CHashProperties(283);
    CHashPropertiesLoader::Load(tweakData, SResourcePaths::TWEAK_DATA);

    // Without a GL context both compressed formats count as unsupported. The paths are in place
    // before the cached locator is wrapped round them, because the loads that follow go through
    // fileLocator.
    ConfigureResourceLocator(resourceLocator, platform, oglContext != nullptr && oglContext->IsPVRTCSupported(),
                             oglContext != nullptr && oglContext->IsETC1Supported(), textureResolution);
    fileLocator = new CCachedFileLocator(&resourceLocator);

    if (openGLVersion == OPENGL_ES_2_0 && oglContext != nullptr)
        shaders = new CShaders(oglContext, fileLocator);
    // textureManager and textureAccess stay unmade without a context, which is why later steps
    // test textureManager before using it.
    if (oglContext != nullptr)
    {
        textureManager = new CTextureManager(oglContext, textureResolution, true);
        textureAccess = new STextureAccess{fileLocator, textureManager};
        CTexturePropertiesLoader::LoadTextureProperties(textureManager, SResourcePaths::TEXTURES);
    }
    modelCache = new CModelCache();
    atlases = new CAtlases();
    CAtlasesLoader::LoadAtlases(atlases, SResourcePaths::ATLASES, *fileLocator);
    fonts = new CFonts(textureManager, shaders, fileLocator);
    // Pictures decode on worker threads from here on, the fonts' first: while the shaders
    // compile and the loading screen shows, the fonts and the preloading step then only upload.
    CFontsLoader::DecodeAhead(*fonts, SResourcePaths::FONTS);
    // The atlases must be loaded by now, since GatherPreloads takes their textures from them.
    if (textureManager != nullptr)
    {
        WexmoorCommon::TexturePreloader ahead(*textureManager, *fileLocator);
        GatherPreloads(ahead);
        ahead.DecodeAhead();
    }

    CDefaultShaderProgram* sceneProgram = nullptr;
    if (shaders != nullptr)
    {
        // The programs' compiling is most of this step: a quit asked meanwhile stops it there.
        CShadersLoader::Load(*shaders, SResourcePaths::SHADERS, [this]() { return stepRunner.IsQuitAsked(); });
        // Tested before the programs are fetched: a load that was cut short may not have made
        // "TextureColor" or "Color".
        if (stepRunner.IsQuitAsked())
            return;
        renderer = new CCachingShaderMeshRenderer(shaders->GetShaderProgram(CStringId("TextureColor")), false);
        sceneProgram = shaders->GetShaderProgram(CStringId("Color"));
    }
    scene = new CScene(sceneProgram, true, CAppInput::mEnableDebugSystems, 288, 2048);
    clippedCamera.Initialize(&cameras->mClippedCamera);
    topClippedCamera.Initialize(&cameras->mTopCamera);
    appRootObject = new CSceneObject(scene->GetRootObject(), -1, 0);
    appRootObject->SetLayerFlags(GorvaneCameras::LAYER_BASE);

    sceneLoader = new CSceneLoader(textureManager, shaders, fileLocator, modelCache, atlases);

    // Has to run before LoadFonts, which reads languageUsesBitmapFonts, the flag set here from the
    // chosen language.
    LoadLocalizationTable();
    if (stepRunner.IsQuitAsked())
        return;
    LoadFonts();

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
    // Each loader goes into two lists: assetKitLoaders keeps it with the updater, and the scene
    // loader's list ties it to its tag. These two need no core systems and can be registered now;
    // the others wait for RegisterAssetKitTags.
    assetKitLoaders.PushBack(pieceMeshLoader);
    assetKitLoaders.PushBack(contoursLoader);
    sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialPieceMesh"), pieceMeshLoader));
    sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialMeshContours"), contoursLoader));

    // Made last because it is given the scene loader, whose text and animation tags are registered
    // just above. Once loadingScreen is set, IsGateClosed can start to hold the later steps.
    LoadingScreen* screen = new LoadingScreen(appRootObject, sceneLoader, LOAD_STEP_COUNT);
    screen->ScreenSizeChanged(gameSize);
    loadingScreen = screen;
}

// Without a file system both backend pointers are left as they are, and the focus, termination and
// URL callbacks skip a null connectionManager. That makes playing without a backend a normal case,
// not an error.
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
    // These three are addresses of the updater's own members, not separate objects, so whoever
    // uses them through the core systems must not outlive the updater.
    systems.sceneObjectInputManager = &hitTester;
    systems.clippedCamera = &clippedCamera;
    systems.topClippedCamera = &topClippedCamera;
    systems.fileSystem = fileSystem;
    systems.derarManager = derarManager;
    coreSystems = new CoreSystems(systems);
    // Must follow the line above, as most of the loaders made there take coreSystems in their
    // constructor.
    RegisterAssetKitTags();
}

void CAppUpdater::RegisterAssetKitTags()
{
    struct STag
    {
        const char* name;
        ISceneObjectLoader* loader;
    };
    // All five loaders are made whether or not there is a scene loader, so the loop puts each in
    // assetKitLoaders first and registers the tag only if it can.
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

// Registers the shared services, starts the shell and ends loading. The services go in before the
// context is made because it receives the locator and its start-up may ask for them.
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
        // Puts the context's origin in the middle of the screen. The division is on integers: 1025
        // by 768 gives 512 and 384, so the origin stays on a whole pixel.
        const Math::CVector2i size = coreSystems != nullptr ? coreSystems->GetScreenSize() : gameSize;
        contextObject->GetTransformation().translation =
            Math::CVector3f(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2), 0.0f);
        // The translation was written straight into the field, so the change is flagged by hand.
        contextObject->GetTransformation().changed = true;
    }
    // The shell's start-up is the longest piece of this step; a quit asked meanwhile ends the run
    // before a level is built or loading counts as done.
    if (stepRunner.IsQuitAsked())
        return;
    // Loading leads into the main menu, which the shell's start-up has shown, or straight into
    // the level file the host named.
    if (FirstLevelSettings::IsLevelFileGiven())
    {
        // Runs after Startup, on top of the menu the shell has already shown. The seed is passed
        // together with a flag that tells whether the host gave one.
        ChangeToSwitcherModuleCommand command(*serviceLocator, FirstLevelSettings::GetLevelFile(),
                                              FirstLevelSettings::HasSeed(), FirstLevelSettings::GetSeed());
        command.Execute();
    }
    if (loadingScreen != nullptr)
        loadingScreen->FadeOut();
    // Set on this path alone, after the quit test, so an interrupted start-up does not count as
    // loaded.
    loaded = 1;
    CLog::Info("Loading done in frame %d after %.2f s", loadFrames, CTime::GetSecs() - loadStartSeconds);
}

// Loads the texts for the device's language, or for the one debugLanguageIndex picks, and works
// out whether that language prints with bitmap fonts. The loader returns the file ending it used,
// and the first entry with the same ending supplies the answer.
void CAppUpdater::LoadLocalizationTable()
{
    if (localizationSystem == nullptr)
        return;
    CLanguageCodeFileEndings endings;
    const char* language = deviceLocale != nullptr ? deviceLocale->GetLanguage() : "";
    const char* ending = CLocalizationTableLoader::Load(*localizationSystem, endings, SResourcePaths::LANGUAGES,
                                                        language, debugLanguageIndex);
    // A language without an entry reads the base tables and prints as their entry says.
    languageUsesBitmapFonts = true;
    // If no entry matches, the value set above stands and bitmap fonts are used.
    for (int i = 0; i < endings.GetNumEntries(); ++i)
    {
        if (std::strcmp(endings.GetEntry(i).GetFileEnding(), ending) == 0)
        {
            languageUsesBitmapFonts = endings.GetEntry(i).UsesBitmapFont();
            break;
        }
    }
}

// Relies on languageUsesBitmapFonts, so the localization table must have been loaded first.
void CAppUpdater::LoadFonts()
{
    if (fonts == nullptr)
        return;
    // A registered name keeps its first font: the stand-ins go in before the file's entries.
    if (!languageUsesBitmapFonts)
        LanguageFonts::RegisterUnicodeUnderBitmapNames(*fonts, SResourcePaths::FONTS);
    CFontsLoader::Load(*fonts, SResourcePaths::FONTS);
}

// The particle effects are read first because the effects object was built on them. Each half is
// skipped when its object is missing.
void CAppUpdater::LoadEffects()
{
    if (particleEffects != nullptr)
        CParticleEffectsLoader::Load(*particleEffects, SResourcePaths::PARTICLES, fileLocator);
    if (effects != nullptr)
        CEffectsLoader::Load(*effects, SResourcePaths::EFFECTS);
}
