#pragma once
// The shell's root context: the last thing staged loading makes, alive for the whole run. It
// registers the shell's models and services, maps the shell's events to their actions, owns the
// scene object the screens hang below, switches the screen modules and updates the current one
// every frame. The root view holds the screens' scene objects and the shell's dialogs.

#include "app/IRootContext.h"
#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "robotlegs/Context.h"
#include "shared/view/ModalViewCoordinator.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

class AppointmentTicker;
class CSceneObject;
class GrellView;
class GrellViewMediator;
class ICoreSystems;
class IDerarService;
class ModuleModel;
class ShellTutorialHookDispatcher;

namespace Robotlegs
{
class AsyncCommandManager;
}

class GrellContext : public Robotlegs::Context, public IRootContext
{
public:
    // The locator must hold the root dispatcher; both it and the core systems are borrowed.
    // Nothing is registered before Startup.
    GrellContext(Robotlegs::ServiceLocator& locator, ICoreSystems* coreSystems);
    ~GrellContext() override;

    // Registers the services, adds the event map's listeners, makes the root object and
    // announces the start-up, whose listeners run to the end before it returns. Once only.
    void Startup() override;
    // Announces nothing.
    void Shutdown() override {}
    // The current module's context first, then the shell's own frame work.
    void Update(const CTimer& timer) override;
    void UpdateScreenTimers(const CTimer& timer) override;
    void EndFrame() override;

    Flash::IEventDispatcher* GetEventDispatcher() const override { return Robotlegs::Context::GetEventDispatcher(); }
    // Null before Startup.
    CSceneObject* GetSceneObject() override;
    // Set for good once the player confirmed leaving.
    bool GetAppExitRequested() const override { return exitRequested; }
    void RequestAppExit() { exitRequested = true; }
    // Whether a dialog of the shell is open or still leaving, on the root view's modal layer.
    bool AreModalsActive() const override;
    // Only the current module's context hears it, never the shell's listeners; nothing without a
    // current module.
    void DispatchEventInCurrentModuleContext(const Flash::Event& event) override;

    ICoreSystems* GetCoreSystems() const { return coreSystems; }
    ModalViewCoordinator& GetModalViewCoordinator() { return modalViewCoordinator; }
    // Null before Startup.
    Robotlegs::AsyncCommandManager* GetAsyncCommandManager() const { return asyncCommandManager; }
    IDerarService* GetDerarService() const { return derarService; }
    // Null before Startup.
    GrellView* GetRootView() const { return rootView.Get(); }
    // Null before Startup.
    GrellViewMediator* GetRootViewMediator() const { return rootMediator.Get(); }

private:
    void ConfigureServiceLocator();
    void MapEventsToCommands();
    void MapViewMediators();
    void AddRootView();

    ModalViewCoordinator modalViewCoordinator;
    CAutoPointer<GrellView> rootView;
    // The root view's mediator; taken back before the view goes.
    CAutoPointer<GrellViewMediator> rootMediator;
    // Every listener of the event map, taken back together when the context goes.
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
    ModuleModel* moduleModel;
    IDerarService* derarService;
    AppointmentTicker* appointmentTicker;
    ICoreSystems* coreSystems;
    Robotlegs::AsyncCommandManager* asyncCommandManager;
    // Made while the services are registered, so that its listeners come before the event map's.
    SP<ShellTutorialHookDispatcher> tutorialHookDispatcher;
    bool exitRequested;
};
