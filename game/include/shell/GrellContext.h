#pragma once
// The shell's root context: the last thing staged loading makes. It finds its dispatcher and
// the engine systems in the root service locator and owns the scene object every screen of
// the shell hangs below. No screen module is current yet, so module events go nowhere.

#include "app/IRootContext.h"
#include "robotlegs/Context.h"

class CSceneObject;
class ICoreSystems;

class GrellContext : public Robotlegs::Context, public IRootContext
{
public:
    // The locator must hold the root dispatcher; both it and the core systems are borrowed.
    GrellContext(Robotlegs::ServiceLocator& locator, ICoreSystems* coreSystems);
    ~GrellContext() override;

    // Registers the context itself as the root context and makes its scene object.
    void Startup() override;
    void Shutdown() override {}
    void Update(const CTimer& timer) override;

    Flash::IEventDispatcher* GetEventDispatcher() const override { return Robotlegs::Context::GetEventDispatcher(); }
    // Null before Startup.
    CSceneObject* GetSceneObject() override { return sceneObject; }
    bool GetAppExitRequested() const override { return false; }
    bool AreModalsActive() const override { return false; }
    void DispatchEventInCurrentModuleContext(const Flash::Event& event) override;

    ICoreSystems* GetCoreSystems() const { return coreSystems; }

private:
    ICoreSystems* coreSystems;
    CSceneObject* sceneObject;
};
