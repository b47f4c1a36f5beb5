#include "shell/GrellContext.h"

#include "core/scene/CSceneObject.h"
#include "robotlegs/ServiceLocator.h"

GrellContext::GrellContext(Robotlegs::ServiceLocator& locator, ICoreSystems* coreSystems)
    : Robotlegs::Context(locator), coreSystems(coreSystems), sceneObject(nullptr)
{
}

// The object leaves the application's tree as it goes; whatever hangs below it goes up.
GrellContext::~GrellContext() { delete sceneObject; }

void GrellContext::Startup()
{
    if (sceneObject != nullptr)
        return;
    locator.RegisterUnmanagedSingleton<IRootContext, GrellContext>(this);
    sceneObject = new CSceneObject(nullptr, -1, 0);
    sceneObject->SetName(CStringId("GrellContext"));
}

void GrellContext::Update(const CTimer& /*timer*/) {}

// No screen module exists yet to take the event.
void GrellContext::DispatchEventInCurrentModuleContext(const Flash::Event& /*event*/) {}
