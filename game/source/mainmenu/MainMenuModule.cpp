/*
 * Owns what the main menu needs as a module: the root scene object, the service locator, the
 * communication object and the context. The constructor fills the locator and creates the context
 * on top of it, but does not start it. Teardown runs the other way, as the context uses everything
 * else.
 */
#include "mainmenu/MainMenuModule.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "mainmenu/MainMenuCommunication.h"
#include "mainmenu/MainMenuContext.h"
#include "mainmenu/MainMenuStartupParameters.h"
#include "shell/model/OnScreen.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

const CStringId MainMenuModule::NAME("MainMenuModule");

MainMenuModule::MainMenuModule(const SP<MainMenuStartupParameters>& parameters, ICoreSystems* coreSystems,
                               IAssetManager* assetManager)
    : rootSceneObject(new CSceneObject(nullptr, -1, 0)), parameters(parameters), life(EScreen::MAIN_MENU)
{
    rootSceneObject->SetName(NAME);
    // The locator is configured while this argument is evaluated, so the context receives it
    // already filled.
    context = new MainMenuContext(ConfigureServiceLocatorForContext(coreSystems, assetManager), parameters);
    // Must happen before the context starts, because Startup attaches the menu view to this
    // object.
    context->AddRootSceneObject(rootSceneObject.Get());
}

// The context first (view, dialogs, listeners), then the communication, the locator's
// singletons and last the root object.
MainMenuModule::~MainMenuModule()
{
    context = nullptr;
    communication = SP<MainMenuCommunication>();
    locator.Reset();
}

Robotlegs::ServiceLocator& MainMenuModule::ConfigureServiceLocatorForContext(ICoreSystems* coreSystems,
                                                                             IAssetManager* assetManager)
{
    life.RegisterIn(locator);
    // Either system may be null; it is then left unregistered.
    if (coreSystems != nullptr)
        locator.RegisterUnmanagedSingleton<ICoreSystems, ICoreSystems>(coreSystems);
    if (assetManager != nullptr)
        locator.RegisterUnmanagedSingleton<IAssetManager, IAssetManager>(assetManager);
    communication = SP<MainMenuCommunication>(new MainMenuCommunication(locator));
    // The locator holds a raw pointer while this module owns the object, so the destructor lets
    // the context go before the communication.
    locator.RegisterUnmanagedSingleton<MainMenuCommunication, MainMenuCommunication>(communication.Get());
    return locator;
}

SP<Communication> MainMenuModule::GetCommunication() { return SP<Communication>(communication); }

const CStringId& MainMenuModule::GetMusicSoundId() const { return GorvaneSounds::Map; }

Robotlegs::Context* MainMenuModule::GetContext() { return context.Get(); }
