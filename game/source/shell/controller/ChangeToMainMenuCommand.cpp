/*
 * Switches the shell to the main menu. CreateMainMenu clears what the last screen left in the
 * camera, particles and input, fills the startup parameters and returns the module, which Execute
 * has the base class make current. Services that cannot be resolved are tolerated, so the menu is
 * still built, with null or false in their place.
 */
#include "shell/controller/ChangeToMainMenuCommand.h"

#include "app/GorvaneCameras.h"
#include "app/IAudioHandler.h"
#include "app/ICoreSystems.h"
#include "core/particles/CParticleSystem.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "mainmenu/MainMenuModule.h"
#include "mainmenu/MainMenuStartupParameters.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/MainMenuCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/OnScreen.h"
#include "shell/service/IDerarService.h"

ChangeToMainMenuCommand::ChangeToMainMenuCommand(Robotlegs::ServiceLocator& locator, ICoreSystems* coreSystems,
                                                 IAssetManager* assetManager)
    : ChangeToModuleCommand(locator, EScreen::MAIN_MENU)
    , coreSystems(coreSystems)
    , assetManager(assetManager)
    , derarService(locator.Resolve<IDerarService>())
    , audioHandler(locator.Resolve<IAudioHandler>())
{
}

void ChangeToMainMenuCommand::Execute() { LoadAssetsAndSetModule(CreateMainMenu()); }

// Runs while the old screen is still current, as Execute needs its result before it can call
// LoadAssetsAndSetModule.
SP<IModule> ChangeToMainMenuCommand::CreateMainMenu()
{
    GorvaneCameras* cameras = locator.Resolve<GorvaneCameras>();
    if (cameras != nullptr)
        cameras->mScrollingCamera.Reset();
    if (coreSystems != nullptr && coreSystems->GetNewParticleSystem() != nullptr)
        coreSystems->GetNewParticleSystem()->ClearEffects();
    if (communicatorsModel != nullptr)
        communicatorsModel->EnsureCommunicator<MainMenuCommunicator>();

    const SP<MainMenuStartupParameters> parameters(new MainMenuStartupParameters());
    // Without the service both flags are false, as for a player who is not connected.
    parameters->facebookConnected = derarService != nullptr && derarService->IsFacebookConnected();
    parameters->facebookAuthenticated = derarService != nullptr && derarService->IsFacebookUserAuthenticated();
    parameters->audioHandler = audioHandler;
    parameters->cameras = cameras;
    parameters->onScreen = locator.Resolve<OnScreen>();

    // The pointer is null when there are no core systems or they have no input manager; either way
    // the layers are left as they are.
    if (GenericSwitcher::SceneObjectInputManager* input =
            coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr)
    {
        input->EnableAllLayers();
        input->ClearSceneObjectHierarchyStack();
    }
    return SP<IModule>(new MainMenuModule(parameters, coreSystems, assetManager));
}
