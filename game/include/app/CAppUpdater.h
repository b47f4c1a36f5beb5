#pragma once
// The application driver: it owns the engine systems, the camera set and the root context,
// runs one frame of updates in a fixed order and draws the scene in five passes, routes the
// game's touches and keys into the current screen, and follows size changes, life-cycle events
// and the loss of the GL context. CGame makes one and forwards every frame and event to it.
//
// Every member is optional: each call on one is skipped while it is null, so a frame is valid
// at every stage of loading.

#include "app/GorvaneCameras.h"
#include "app/IAppInputCallback.h"
#include "app/NormalizedClippedCamera.h"
#include "app/NotifierLoader.h"
#include "core/containers/CVector.h"
#include "core/gl/EOpenGLVersion.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector2i.h"
#include "core/platform/CTimer.h"
#include "core/platform/EPlatform.h"
#include "core/platform/IApp.h"
#include "core/platform/IOpenUrlSystemCallback.h"
#include "core/platform/IPushNotificationSystemCallback.h"
#include "core/platform/IScreenChangeListener.h"
#include "core/scene/CSceneDigest.h"
#include "core/scene/CSceneStats.h"
#include "core/texture/CTextureManager.h"
#include "genericswitcher/input/SceneObjectInputManager.h"

#include <string>

class AppStatsView;
class AssetManager;
class CAppInput;
class CAppSounds;
class CAtlases;
class CCachedFileLocator;
class CEffects;
class CFonts;
class CHashProperties;
class CLocalizationSystem;
class CMaterial;
class CModelCache;
class CParticleEffects;
class CParticleSystem;
class CSceneLoader;
class CSceneObjectAnimationLoader;
class CSounds;
class DynamicAtlas;
class CTextMeshLoader;
class CTransformationAnimations;
class Settings;
class SpriteTemplates;
class CGame;
class CMesh;
class COglContext;
class CScene;
class CSceneObject;
class CShaders;
class COpenUrlSystem;
class CoreSystems;
class CDerarManager;
class IDevice;
class IDeviceLocale;
class IFileSystem;
class ILoadingScreen;
class IPlatformProxy;
class IRootContext;
class ISoundManager;
class ISystem;
class ISceneObjectLoader;
struct STextureAccess;
template <typename T>
class IRenderer;

namespace Flash
{
class EventDispatcher;
}

namespace WexmoorCommon
{
class TexturePreloader;
}

namespace Robotlegs
{
class ServiceLocator;
}

namespace Vedozorari
{
class IVornConnectionManager;
}

class CAppUpdater : public IAppInputCallback,
                    public IScreenChangeListener,
                    public IPushNotificationSystemCallback,
                    public IOpenUrlSystemCallback
{
public:
    // The longest step a frame takes: a stall (a suspended application, a slow load step)
    // must not make animations and timers jump.
    static constexpr float MAX_FRAME_SECONDS = 0.1f;
    // Frames a context recovery takes, one step each.
    static constexpr int RECOVERY_STEPS = 9;
    // Window sizes the development keys step through, portrait.
    static constexpr int DEBUG_SCREEN_SIZE_COUNT = 14;
    static const Math::CVector2i DEBUG_SCREEN_SIZES[DEBUG_SCREEN_SIZE_COUNT];
    // Load steps, one per frame; steps 9 and 10 are the asset manager's.
    static constexpr int LOAD_STEP_COUNT = 12;
    // Frames loading waits at most for the loading screen's text to appear.
    static constexpr int MAX_GATE_WAIT_FRAMES = 20;

    // The application id the backend knows this game by.
    static constexpr int DERAR_APP_ID = 26;

    // The game, input, sound manager, GL context, file system, locale and system are borrowed;
    // the device is not kept. Without a system (or one without a file system) no backend
    // client is made and the game plays offline.
    CAppUpdater(CGame* game, CAppInput* appInput, const Math::CVector2i& gameSize, const Math::CVector2i& screenSize,
                ISoundManager* soundManager, CTextureManager::ETextureResolution textureResolution,
                EOpenGLVersion openGLVersion, COglContext* oglContext, EPlatform platform, int targetFps,
                IPlatformProxy* platformProxy, IFileSystem* fileSystem, IDevice* device, IDeviceLocale* deviceLocale,
                ISystem* system = nullptr);
    ~CAppUpdater() override;
    CAppUpdater(const CAppUpdater&) = delete;
    CAppUpdater& operator=(const CAppUpdater&) = delete;

    // One frame; false asks the host to end the run.
    bool Update(const CTimer& timer);
    // Why loading ended the run (the bundle cannot show the first screens), or null.
    const char* GetFailure() const { return failure.empty() ? nullptr : failure.c_str(); }
    void Render();
    // Whether Render would draw a picture other than the last one drawn: asked after Update and
    // before Render. Unsure means yes.
    bool NeedsRender();
    // The next frame is drawn whatever it shows (a touch, a key, a new size or context).
    void RequestRender() { renderRequested = true; }
    // The host's surface keeps the last picture between frames: a frame then draws only the part
    // of the picture that changed.
    void SetPictureKept(bool kept) { pictureKept = kept; }
    // Frames nobody sees are drawn with nothing to fill (every draw clipped away); the first one
    // seen after them is drawn whole.
    void SetFrameUnseen(bool unseen);
    // Frames drawn only in part, for tests and benchmarks.
    int GetPartialFrames() const { return partialFrames; }
    // One loading step, unless the loading screen's text is still fading in; sets the loaded
    // flag when the last is done.
    void Load();
    // The process's timers, then the current screen's own.
    void UpdateTimers();
    // The localization tables of the device language (or of the debug language).
    void LoadLocalizationTable();
    // The fonts file's fonts; for a language the bitmap fonts cannot print, the Unicode font
    // under the bitmap fonts' names. Needs the language: after LoadLocalizationTable.
    void LoadFonts();
    void LoadEffects();

    // The resource folders of a platform and the texture variants a device draws best, tried
    // before a ".png" name: the platform's folder, then "res/", then the bare name.
    static void ConfigureResourceLocator(CMultiPathFileLocator& locator, EPlatform platform, bool pvrtc, bool etc1,
                                         CTextureManager::ETextureResolution resolution);
    // The owner deletes the updater; nothing is released here.
    void Release() {}

    // Re-targets the cameras and what depends on the sizes.
    void UpdateProjection(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize);
    void ScreenSizeChanged(const Math::CVector2i& gameSize) override;

    bool OnTouch(const CAppTouch& touch) override;
    void OnKey(int key, bool down) override;
    void OnDebugKey(int key, bool down) override;

    void OnPushNotificationReceived(const char* text) override;
    void OnDeviceIdRegistered(const char* deviceId) override;
    void OnOpenUrl(const char* url) override;

    void AppLostFocus();
    void AppGotFocus();
    void AppWillTerminate();
    void AppSuspend();
    void AppResume();
    // Textures and shaders let go of their GL names before the context goes.
    void AppReleaseContext();
    // Starts the recovery: from the next frame on, one recovery step per frame instead of the
    // update, and nothing drawn, until the last step.
    void AppRecreateContext();
    // One recovery step.
    void RecreateContext();
    // Development reloads: tweak data, effects and texts; fonts and the loading screen.
    void ReloadGameData();
    void ReloadScene();
    // The file the loaded-texture report (a development key) is written to.
    static constexpr const char* TEXTURE_REPORT = "textures.csv";

    const CTimer& GetTimer() const { return timer; }
    bool IsLoaded() const { return loaded != 0; }
    bool IsContextLost() const { return contextLost; }
    const Math::CVector2i& GetGameSize() const { return gameSize; }
    const Math::CVector2i& GetScreenSize() const { return screenSize; }
    // Where a player taps the first visible object of that name under the application's root:
    // the centre of its part inside the window, in render-buffer pixels as the cameras show it.
    // False, with the reason, when none is found, none of it is inside the window, or a modal
    // dialog other than its own holds the input. A name may be a path, "dialog/part": the first
    // visible "part" under the first visible "dialog", for parts whose names other screens shown
    // at once also use.
    bool FindTapPoint(const char* name, float& x, float& y, const char*& refusal) const;
    // The swipe a player could make now on the level's board (see IApp): the current screen's
    // answer, none while a dialog holds the input.
    bool FindPlayerSwap(float (&from)[2], float (&to)[2]) const;
    // The screen box (left, top, right, bottom, render-buffer pixels) of the same object.
    bool FindScreenBox(const char* name, float (&box)[4]) const;
    // The size of the object's text as drawn, in render-buffer pixels (see IApp).
    bool FindTextHeight(const char* name, float& pixels) const;
    // Every text object shown under the application's root (or under the object a name or path
    // finds, as above) with its screen box, in scene order; false when the name finds nothing.
    bool VisitShownTexts(IApp::ITextVisitor& visitor, const char* under) const;
    // The screen shown and the panels standing over it, as IApp names them for traces.
    const char* GetScreenName() const;
    std::string DescribePanels() const;
    int CountLeftScreens() const;
    // Where the screen shows a point of the object given in game units, in render-buffer pixels:
    // through the camera that draws the object. False before the sizes are known.
    bool ScreenPointOf(const CSceneObject& object, const Math::CVector2f& gamePoint, Math::CVector2f& point) const;
    GorvaneCameras* GetCameras() const { return cameras; }
    CoreSystems* GetCoreSystems() const { return coreSystems; }
    // Null until load step 5, and without a system.
    CDerarManager* GetDerarManager() const { return derarManager; }
    CScene* GetScene() const { return scene; }
    CSceneObject* GetAppRootObject() const { return appRootObject; }
    AssetManager* GetAssetManager() const { return assetManager; }
    ILoadingScreen* GetLoadingScreen() const { return loadingScreen; }
    IRootContext* GetRootContext() const { return rootContext; }
    const NotifierLoader& GetStepRunner() const { return stepRunner; }
    CLocalizationSystem* GetLocalizationSystem() const { return localizationSystem; }
    CFonts* GetFonts() const { return fonts; }
    CEffects* GetEffects() const { return effects; }
    CMultiPathFileLocator& GetResourceLocator() { return resourceLocator; }
    GenericSwitcher::SceneObjectInputManager& GetHitTester() { return hitTester; }
    NormalizedClippedCamera& GetClippedCamera() { return clippedCamera; }
    NormalizedClippedCamera& GetTopClippedCamera() { return topClippedCamera; }

private:
    // Reaches the members, for tests that build a scene or context of their own.
    friend class AppUpdaterTestAccess;

    bool IsLoadingScreenUp() const;
    // The first visible object a name or a path "dialog/part" finds under the application's root.
    CSceneObject* FindShownPath(const char* name) const;
    bool IsGateClosed();
    // The pictures the preloading step loads, gathered into the preloader.
    void GatherPreloads(WexmoorCommon::TexturePreloader& preloader);
    // Starts decoding the pictures of the scenes the menu's first frame builds, once they are read.
    void DecodeFirstFramePicturesAhead();
    void LoadEngine();
    void LoadCoreSystems();
    void CreateDerarManager();
    void RegisterAssetKitTags();
    // False, with the failure set, when a first screen's scene could not be read (before the scenes
    // are read: could not be found in the bundle).
    bool CheckFirstScreens();
    void LoadRootContext();
    void DispatchButton(int key);
    void RequestDebugScreenSize(const Math::CVector2i& portraitSize);
    void UpdateStatsView();
    void ToggleOverrideMaterial();
    void ReloadTexturesAndAtlases();
    void WriteTextureReport();

    CAppInput* appInput;
    ISystem* system;
    IPlatformProxy* platformProxy;
    IFileSystem* fileSystem;
    IDeviceLocale* deviceLocale;
    CTextureManager* textureManager;
    STextureAccess* textureAccess;
    EOpenGLVersion openGLVersion;
    COglContext* oglContext;
    IRenderer<CMesh>* renderer;
    CShaders* shaders;
    NormalizedClippedCamera clippedCamera;
    NormalizedClippedCamera topClippedCamera;
    CSceneStats sceneStats;
    GorvaneCameras* cameras;
    CScene* scene;
    // A child of the scene's root; every screen hangs below it.
    CSceneObject* appRootObject;
    CMultiPathFileLocator resourceLocator;
    // Over the resource locator; what everyone else looks files up with.
    CCachedFileLocator* fileLocator;
    ILoadingScreen* loadingScreen;
    CoreSystems* coreSystems;
    int loaded;
    EPlatform platform;
    Math::CVector2i gameSize;
    Math::CVector2i screenSize;
    // Total seconds and the clamped step of this frame.
    CTimer timer;
    CGame* game;
    int debugScreenSizeIndex;
    bool debugPortrait;
    CTextureManager::ETextureResolution textureResolution;
    bool contextLost;
    // What the frame about to be drawn shows, and what the last frame drawn showed.
    CSceneDigest digests[2];
    int digestIndex;
    // Where the frame about to be drawn differs from the last; unknown means everywhere.
    CScissorState changedRegion;
    bool changedRegionKnown;
    bool pictureKept;
    bool frameUnseen;
    // The surface holds no picture of the digest drawn last: frames went unseen since.
    bool pictureStale;
    int partialFrames;
    uint64_t drawnDigest;
    bool drawnDigestKnown;
    bool digestTaken;
    bool renderRequested;
    bool screenSizePending;
    int nextRecoveryStep;
    IRootContext* rootContext;
    ISoundManager* soundManager;
    int targetFps;
    NotifierLoader stepRunner;
    CLocalizationSystem* localizationSystem;
    CHashProperties* tweakData;
    CModelCache* modelCache;
    CAtlases* atlases;
    // Portraits and other pictures made while the game runs.
    DynamicAtlas* portraitAtlas;
    CSceneLoader* sceneLoader;
    CFonts* fonts;
    CTextMeshLoader* textMeshLoader;
    // The game's own mesh tags of the scene loader, registered once the core systems exist.
    CVector<ISceneObjectLoader*> assetKitLoaders;
    CTransformationAnimations* transformationAnimations;
    CSceneObjectAnimationLoader* sceneObjectAnimationLoader;
    SpriteTemplates* spriteTemplates;
    Settings* settings;
    // The sound registry and the sound service.
    CAppSounds* appSounds;
    CSounds* sounds;
    CParticleSystem* particleSystem;
    CParticleEffects* particleEffects;
    CEffects* effects;
    // The development overlay; only made when the debug systems are switched on.
    AppStatsView* statsView;
    // The backend connection's manager (borrowed), told of focus, termination and opened
    // URLs; null while no backend manager runs.
    Vedozorari::IVornConnectionManager* connectionManager;
    // What every object is drawn with while the overdraw view is on (a development key).
    CMaterial* debugMaterial;
    bool overrideMaterial;
    // The backend client, made in load step 5 and updated first in every frame from then on.
    CDerarManager* derarManager;
    // Made in load step 5; until then the host keeps an opened URL for it.
    COpenUrlSystem* openUrlSystem;
    AssetManager* assetManager;
    Robotlegs::ServiceLocator* serviceLocator;
    Flash::EventDispatcher* rootDispatcher;
    // The process-wide hit-tester of the scene-object inputs.
    GenericSwitcher::SceneObjectInputManager hitTester;
    // -1: the device's language.
    int debugLanguageIndex;
    // The current language's texts fit the Latin-1 bitmap fonts (the language list says so).
    bool languageUsesBitmapFonts;
    int gateWaitFrames;
    // Whether the pictures of the menu's first frame are being decoded ahead.
    bool firstFramePicturesAhead;
    // Frames since loading began, and when it began, for the line that says it is done.
    int loadFrames;
    double loadStartSeconds;
    std::string failure;
};
