/*
 * Builds the game's driver on a headless GL context and steps it by hand, with one timer serving
 * every frame. Start runs the loading through Frame, the same path callers use afterwards. Shell,
 * CurrentModule and OpenMap reach the game through the updater's root context, so they need a
 * Start that returned true and no Stop since.
 */
#include "CHeadlessApp.h"

#include "app/ILoadingScreen.h"
#include "app/IRootContext.h"
#include "core/platform/CFileFolders.h"
#include "map/MapModule.h"
#include "map/MapStartupParameters.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/FirstLevelSettings.h"
#include "shell/GrellContext.h"
#include "shell/IModule.h"
#include "shell/controller/ChangeToMapCommand.h"
#include "shell/model/ModuleModel.h"

CHeadlessApp::CHeadlessApp(const Math::CVector2i& screen, const Math::CVector2i& game)
    : screenSize(screen), gameSize(game), input(game, screen, SCREEN_ROTATION_0, false)
{
}

CHeadlessApp::~CHeadlessApp()
{
    Stop();
    if (firstLevel)
        FirstLevelSettings::Disable();
}

void CHeadlessApp::Stop()
{
    // The updater was built with a pointer to the context, so it goes first; nulling both pointers
    // makes a second Stop harmless.
    delete updater;
    updater = nullptr;
    delete context;
    context = nullptr;
}

bool CHeadlessApp::Start(const SOptions& options)
{
    if (!gl.Init(screenSize.x, screenSize.y))
        return false;
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    firstLevel = options.firstLevel;
    if (firstLevel)
        FirstLevelSettings::Enable(FirstLevelSettings::DEFAULT_LEVEL_FILE, true, 11);
    context = new COglContext(OPENGL_ES_2_0);
    updater = new CAppUpdater(nullptr, &input, gameSize, screenSize, nullptr, CTextureManager::TEXTURE_RESOLUTION_LOW,
                              OPENGL_ES_2_0, context, PLATFORM_LINUX, 60, nullptr, nullptr, nullptr, nullptr);
    // The updater's constructor takes the router's address, so the router can be given the updater
    // only now.
    input.Initialize(updater, nullptr, nullptr, nullptr, nullptr);
    updater->UpdateProjection(gameSize, screenSize);
    frame.Advance(1.0f / 60.0f);
    // Touches wait for the loading screen to go.
    for (int i = 0; i < 200 && !(updater->IsLoaded() && updater->GetLoadingScreen()->GetState() == 0); ++i)
        Frame(options.loading);
    // Also reached when the 200 frames (200/60, about 3.3 s of game time) run out, so callers
    // check for themselves that loading finished.
    return true;
}

bool CHeadlessApp::Frame(EDraw draw)
{
    updater->Update(frame);
    if (draw == DRAW_NONE)
        return false;
    // DRAW_ALWAYS short-circuits past NeedsRender; DRAW_ALWAYS_ASKING pays for the call and draws
    // whatever it answers.
    const bool changed = draw == DRAW_ALWAYS || updater->NeedsRender();
    if (draw == DRAW_ON_CHANGE && !changed)
        return false;
    updater->Render();
    gl.Finish();
    return true;
}

// The cast gives null for a root context of another type.
GrellContext* CHeadlessApp::Shell() const { return dynamic_cast<GrellContext*>(updater->GetRootContext()); }

Robotlegs::Context* CHeadlessApp::CurrentModule() const
{
    GrellContext* shell = Shell();
    ModuleModel* modules = shell != nullptr ? shell->GetLocator().Resolve<ModuleModel>() : nullptr;
    IModule* module = modules != nullptr ? modules->PeekCurrentModule() : nullptr;
    return module != nullptr ? module->GetContext() : nullptr;
}

bool CHeadlessApp::OpenMap(void (*addLevels)(MapStartupParameters& parameters))
{
    GrellContext* shell = Shell();
    if (shell == nullptr)
        return false;
    ChangeToMapCommand change(shell->GetLocator());
    SP<MapStartupParameters> parameters = change.CreateStartupParameters();
    if (parameters->GetMapLevelDTOs().GetSize() == 0)
        addLevels(*parameters);
    change.LoadAssetsAndSetModule(SP<IModule>(new MapModule(parameters)));
    return true;
}
