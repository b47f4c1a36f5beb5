/*
 * Sets up the boss module and the context that runs inside it. The module fills a service locator
 * with the startup parameters, life, asset manager and communication object, then builds the
 * context on it. On Startup the context maps its events, level model and view, and passes selected
 * events on to the communication object, which is how they leave the module. The locator is given
 * raw pointers, so the module and context keep the objects behind them alive.
 */
#include "boss/BossModule.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "boss/BossCommunication.h"
#include "boss/BossContext.h"
#include "boss/BossStartupParameters.h"
#include "boss/model/BossLevel.h"
#include "boss/view/BossEvent.h"
#include "boss/view/BossView.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "robotlegs/ContextEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shell/model/OnScreen.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

namespace
{
const CStringId MODULE_NAME("BossModule");
} // namespace

BossView::BossView(Robotlegs::ServiceLocator&, Robotlegs::MediatorMap&)
    : Robotlegs::View(SP<ManagedSceneObject>(new EmptyManagedSceneObject()), nullptr, Math::CVector2i(100, 100))
{
}

BossModule::BossModule(const SP<BossStartupParameters>& startupParameters, IAssetManager* assetManager)
    : name(MODULE_NAME)
    , startupParameters(startupParameters)
    , life(EScreen::BOSS)
    , rootSceneObject(new CSceneObject(nullptr, -1, 0))
{
    // The locator is filled before the context exists, because the context is built on it and
    // resolves its services from it.
    ConfigureServiceLocatorForContextAndPassThru(assetManager, startupParameters.Get());
    static const SP<BossLevelDTO> noLevel;
    // Stands in for missing parameters with a null level, which BossLevel turns into level id 0
    // and no currency entries. Being static, it stays valid for any reference that outlives this
    // constructor.
    static const BossStartupParameters empty(noLevel);
    context.reset(new BossContext(locator, startupParameters ? *startupParameters : empty));
    context->AddRootSceneObject(rootSceneObject.Get());
}

BossModule::~BossModule()
{
    // The context goes first, as its event handlers look up the communication object that is
    // released next.
    context.reset();
    communication = SP<BossCommunication>();
}

Robotlegs::ServiceLocator& BossModule::ConfigureServiceLocatorForContextAndPassThru(IAssetManager* assetManager,
                                                                                    BossStartupParameters* parameters)
{
    // A null parameter object or asset manager is simply not registered, so users of the locator
    // must cope with a missing service.
    if (parameters != nullptr)
        locator.RegisterUnmanagedSingleton<BossStartupParameters, BossStartupParameters>(parameters);
    life.RegisterIn(locator);
    if (assetManager != nullptr)
        locator.RegisterUnmanagedSingleton<IAssetManager, IAssetManager>(assetManager);
    communication = SP<BossCommunication>(new BossCommunication(locator));
    locator.RegisterUnmanagedSingleton<BossCommunication, BossCommunication>(communication.Get());
    return locator;
}

SP<Communication> BossModule::GetCommunication() { return SP<Communication>(communication); }

const CStringId& BossModule::GetMusicSoundId() const { return GorvaneSounds::NO_SOUND; }

Robotlegs::Context* BossModule::GetContext() { return context.get(); }

BossContext::BossContext(Robotlegs::ServiceLocator& locator, const BossStartupParameters& parameters)
    : Robotlegs::Context(locator), parameters(parameters), rootSceneObject(nullptr), listeners(dispatcher, 4)
{
}

BossContext::~BossContext()
{
    // Forwarding stops before the view is taken down, so nothing raised during the teardown
    // reaches the communication object. The view's scene object is then detached from its parent
    // before the view itself is released.
    listeners.RemoveAllListeners();
    if (BossView* view = GetBossView())
    {
        if (view->GetSceneObject() != nullptr)
            view->GetSceneObject()->RemoveFromParent();
    }
    rootView = SP<Robotlegs::MediatedView<BossView>>();
}

// The order matters: the level is registered and the mediator mapped before the root view is
// created, so both are available to it. The startup event comes last, when everything is in place.
void BossContext::Startup()
{
    MapEvents();
    MapValues();
    mediatorMap.MapView<BossView, BossViewMediator>();
    AddRootView();
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP));
}

void BossContext::MapEvents()
{
    Robotlegs::ServiceLocator& serviceLocator = locator;
    // The lambda captures a reference to the context's locator, not to a local, so it stays usable
    // after this method returns. The communication object is looked up for each event and the
    // event is dropped if none is registered.
    const Flash::IEventDispatcher::Listener forward = [&serviceLocator](const Flash::Event& event)
    {
        BossCommunication* communication = serviceLocator.Resolve<BossCommunication>();
        if (communication != nullptr)
            communication->DispatchEvent(event);
    };
    listeners.AddEventListener(BossEvent::DIFFICULTY_SELECTED, forward);
    listeners.AddEventListener(ModuleEvent::MODULE_COMPLETE, forward);
}

void BossContext::MapValues()
{
    // The member keeps the level alive for as long as the locator may hand out its raw pointer.
    bossLevel = SP<BossLevel>(new BossLevel(parameters.GetLevel()));
    locator.RegisterUnmanagedSingleton<BossLevel, BossLevel>(bossLevel.Get());
}

// Detaches the scene object of any earlier view first, so a repeated call does not leave two views
// under the root. Without a root scene object the view is still created but stays unattached.
void BossContext::AddRootView()
{
    if (BossView* old = GetBossView())
    {
        if (old->GetSceneObject() != nullptr)
            old->GetSceneObject()->RemoveFromParent();
    }
    rootView = SP<Robotlegs::MediatedView<BossView>>(new Robotlegs::MediatedView<BossView>(locator, mediatorMap));
    if (rootSceneObject != nullptr && rootView->GetView()->GetSceneObject() != nullptr)
        rootSceneObject->AddSceneObject(rootView->GetView()->GetSceneObject(), -1);
}
