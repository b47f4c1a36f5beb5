#pragma once
// The screen module on show and the one before it. The previous one is kept alive until the
// next switch, because its scene object may still be leaving the screen.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"

class IModule;

class ModuleModel : public Robotlegs::Actor
{
public:
    explicit ModuleModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

    SP<IModule> GetCurrentModule() const { return currentModule; }
    SP<IModule> GetPreviousModule() const { return previousModule; }
    // Whatever was previous before is let go here.
    void SetCurrentModule(const SP<IModule>& module)
    {
        previousModule = currentModule;
        currentModule = module;
    }
    // Cheaper than a copy of the pointer, for the per-frame update.
    IModule* PeekCurrentModule() const { return currentModule.Get(); }

private:
    SP<IModule> previousModule;
    SP<IModule> currentModule;
};
