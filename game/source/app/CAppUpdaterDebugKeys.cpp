// The app's debug keys: screen sizes, statistics, materials and reloading what the bundle holds.
#include "app/AppStatsView.h"
#include "app/CAppUpdater.h"
#include "app/CGame.h"
#include "app/DynamicAtlas.h"
#include "app/ILoadingScreen.h"
#include "app/IRootContext.h"
#include "app/LoadingScreen.h"
#include "app/SResourcePaths.h"
#include "core/animation/CTransformationAnimationFilesLoader.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/base/CLog.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CCachedFileLocator.h"
#include "core/io/CHashProperties.h"
#include "core/io/CHashPropertiesLoader.h"
#include "core/particles/CParticleEffects.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CKeyCodes.h"
#include "core/render/CMaterial.h"
#include "core/scene/CScene.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/text/CFonts.h"
#include "core/texture/CTextureManagerUtil.h"
#include "shared/event/DebugKeyPressedEvent.h"

#include <string>

// Turns debug key presses into changes of the running app: another screen size, another language,
// scene drawing switches, or resources loaded again in place. OnDebugKey is the entry point and
// hands the longer jobs to the helpers below it, which share the members the normal loading fills,
// so a reload empties a container and refills it rather than replacing the object. Size changes go
// out through the game object instead of being applied here. UpdateStatsView is apart from the
// keys: the frame update calls it, and a key only shows or hides its overlay.
const Math::CVector2i CAppUpdater::DEBUG_SCREEN_SIZES[DEBUG_SCREEN_SIZE_COUNT] = {
    {320, 480},  {480, 800},  {480, 854},  {540, 960},   {600, 1024},  {768, 1024},  {640, 1136},
    {720, 1280}, {768, 1280}, {800, 1280}, {1080, 1920}, {1200, 1920}, {1536, 2048}, {1600, 2560},
};

// Takes the size as width by height in portrait and swaps the two when debugPortrait is off, so
// 540x960 is requested as 960x540. No size is stored here; gameSize and screenSize change in
// UpdateProjection.
void CAppUpdater::RequestDebugScreenSize(const Math::CVector2i& portraitSize)
{
    if (game == nullptr)
        return;
    game->SetScreenSize(debugPortrait ? portraitSize : Math::CVector2i(portraitSize.y, portraitSize.x));
}

// Acts on presses only, and only once loaded is non-zero, so no reload can run in the middle of
// the loading steps.
void CAppUpdater::OnDebugKey(int key, bool down)
{
    if (loaded == 0 || !down)
        return;
    switch (key)
    {
    case CKeyCodes::KEY_DEBUG_RELOAD_LOADING_SCREEN:
        // Reload belongs to the concrete class, not to the pointer's interface type. The cast
        // gives null for another implementation and for no loading screen at all.
        if (LoadingScreen* screen = dynamic_cast<LoadingScreen*>(loadingScreen))
            screen->Reload();
        break;
    case CKeyCodes::KEY_DEBUG_ROTATE:
        debugPortrait = !debugPortrait;
        RequestDebugScreenSize(DEBUG_SCREEN_SIZES[debugScreenSizeIndex]);
        break;
    case CKeyCodes::KEY_DEBUG_NEXT_SIZE:
        // Wraps at the end of the table: with 14 sizes, index 13 goes to 0. The first press after
        // start goes from 3 to 4, which is 600x1024.
        debugScreenSizeIndex = (debugScreenSizeIndex + 1) % DEBUG_SCREEN_SIZE_COUNT;
        RequestDebugScreenSize(DEBUG_SCREEN_SIZES[debugScreenSizeIndex]);
        break;
    case CKeyCodes::KEY_DEBUG_PREVIOUS_SIZE:
        // The count is added before subtracting so that the remainder never sees a negative
        // number: index 0 gives 13 % 14 = 13, and 3 gives 16 % 14 = 2.
        debugScreenSizeIndex = (debugScreenSizeIndex + DEBUG_SCREEN_SIZE_COUNT - 1) % DEBUG_SCREEN_SIZE_COUNT;
        RequestDebugScreenSize(DEBUG_SCREEN_SIZES[debugScreenSizeIndex]);
        break;
    case CKeyCodes::KEY_DEBUG_NEXT_LANGUAGE:
        // The index starts at -1, so the first press makes it 0 before the table is loaded.
        ++debugLanguageIndex;
        LoadLocalizationTable();
        break;
    case CKeyCodes::KEY_DEBUG_RELOAD_ALL:
        if (fonts != nullptr)
        {
            fonts->ClearFonts();
            LoadFonts();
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
        // Swaps the size in use now, leaving debugPortrait and the table index alone; the next
        // rotate or size key goes by those again.
        if (game != nullptr)
            game->SetScreenSize(Math::CVector2i(screenSize.y, screenSize.x));
        break;
    case CKeyCodes::KEY_DEBUG_SCENE_SWITCH_3:
        // The three scene switches are part of the seed in NeedsRender, so flipping one changes
        // the digest and gets the picture redrawn without a request from here.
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
        // Goes through the game as a system event rather than setting contextLost here.
        if (game != nullptr)
            game->OnSystemEvent(SYSTEM_EVENT_CONTEXT_LOST);
        break;
    default:
        break;
    }
}

// Update calls this before it clears sceneStats, so the overlay shows the counts gathered by the
// last Render. A hidden overlay costs no counting.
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

// The material is built at the first switch-on and kept for later ones; the destructor takes it
// off the scene before deleting it.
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
        // Both blend factors are one, so layers simply add up: if the program outputs this colour
        // unchanged, five layers over black give 0.5 red, 0.2 green and 0.1 blue, and red is full
        // at ten.
        debugMaterial->color = CColorf(0.1f, 0.04f, 0.02f, 0.0f);
        debugMaterial->blend = CBlendState(CBlendState::FACTOR_ONE, CBlendState::FACTOR_ONE, true);
        debugMaterial->depth.SetTestEnabled(false);
        debugMaterial->depth.SetWriteEnabled(false);
    }
    scene->SetOverrideMaterial(debugMaterial);
}

// The order matters: textures are reloaded first, then the atlases, then the fonts and loading
// screen through ReloadScene. The texture cache is cleared only at the end, so none of these
// reloads starts from a cache just emptied.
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
    // The two parts are joined as they are, so the separator has to come from one of them.
    const std::string path = std::string(documents) + TEXTURE_REPORT;
    CTextureManagerUtil::DumpLoadedTextureInfoToCSVFile(textureManager, path.c_str());
    CLog::Info("Texture report written to %s", path.c_str());
}

void CAppUpdater::ReloadGameData()
{
    if (tweakData != nullptr)
    {
        // Emptied first so that entries no longer in the file do not linger. The object itself
        // stays, which keeps pointers to it valid.
        tweakData->Clear();
        CHashPropertiesLoader::Load(tweakData, SResourcePaths::TWEAK_DATA);
    }
    LoadEffects();
    LoadLocalizationTable();
}

// Loads the fonts and the loading screen again; ClearFonts comes before LoadFonts so the new set
// does not pile onto the old one.
void CAppUpdater::ReloadScene()
{
    if (fonts != nullptr)
    {
        fonts->ClearFonts();
        LoadFonts();
    }
    if (LoadingScreen* screen = dynamic_cast<LoadingScreen*>(loadingScreen))
        screen->Reload();
}
