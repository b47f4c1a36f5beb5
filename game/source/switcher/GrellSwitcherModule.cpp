/*
 * Wires up the level screen: it fills a service locator, builds a context on top of it and gives
 * that context a root scene object. The constructor does all of this, so the getters hand out
 * objects that already exist. Shell services arrive through the startup parameters; when those are
 * null, the shell registrations are skipped but the context and root are still created. Teardown
 * starts in the destructor body and ends with the members' own destruction.
 */
#include "switcher/GrellSwitcherModule.h"

#include "app/GorvaneCameras.h"
#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/OnScreen.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/GrellSwitcherContext.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/service/EntityDescriptionLoaderService.h"

GrellSwitcherModule::GrellSwitcherModule(const SP<GrellSwitcherStartupParameters>& startupParameters)
    // The level module is the one module without a name.
    : ScreenModule(CStringId(), EScreen::LEVEL), startupParameters(startupParameters), context(nullptr)
{
    life.RegisterIn(locator);
    communication = SP<GrellSwitcherCommunication>(new GrellSwitcherCommunication(locator));
    // The locator gets a raw pointer here, while the communication member holds the counted
    // reference.
    locator.RegisterUnmanagedSingleton<GrellSwitcherCommunication, GrellSwitcherCommunication>(communication.Get());
    if (startupParameters)
    {
        const GrellSwitcherContextServiceLocatorParameters& shell = startupParameters->GetServiceLocatorParameters();
        RegisterLent(locator, shell.coreSystems);
        RegisterLent(locator, shell.assetManager);
        RegisterLent(locator, shell.productAndItemTypeHandler);
        // Keyed by the generic base type, so a lookup for SwitcherStartupParameters yields the
        // Grell parameters.
        locator.RegisterUnmanagedSingleton<GenericSwitcher::SwitcherStartupParameters, GrellSwitcherStartupParameters>(
            startupParameters.Get());
        RegisterLent(locator, shell.boosterIdToNameMapping);
        RegisterLent(locator, shell.entityDescriptionsModel);
        RegisterLent(locator, shell.entityDescriptionLoaderService);
        RegisterLent(locator, shell.entityIdToNameMapping);
        RegisterLent(locator, shell.cameras);
        RegisterLent(locator, shell.modalViewCoordinator);
        RegisterLent(locator, shell.lifeModel);
        RegisterLent(locator, shell.onScreen);
    }
    // Created after the registrations, so the context receives a locator that is already filled.
    context = new GrellSwitcherContext(locator, startupParameters);
    SP<CSceneObject> root(new CSceneObject(nullptr, -1, 0));
    context->SetRootSceneObject(root);
    context->AddRootSceneObject(root.Get());
}

GrellSwitcherModule::~GrellSwitcherModule()
{
    // The root is released while the context still exists, and the context is deleted by hand
    // because it is a raw pointer. Members outlive this body, so the locator is still there during
    // that delete.
    context->SetRootSceneObject(SP<CSceneObject>());
    delete context;
    communication = SP<GrellSwitcherCommunication>();
    // The locator member goes next, deleting the level's singletons, then the life with its dispatcher.
}

SP<Communication> GrellSwitcherModule::GetCommunication() { return SP<Communication>(communication); }

const CStringId& GrellSwitcherModule::GetMusicSoundId() const
{
    // Modes are compared by address, not by value. A null parameter object or level falls through
    // to the ordinary music.
    if (startupParameters && startupParameters->GetLevel() &&
        startupParameters->GetLevel()->GetGameMode() == &GrellGameModeEnum::GRELL_BOSS)
        return GorvaneSounds::Boss_InGame;
    return GorvaneSounds::InGame;
}

CSceneObject* GrellSwitcherModule::GetSceneObject() { return context->GetRootSceneObject(); }

Robotlegs::Context* GrellSwitcherModule::GetContext() { return context; }
