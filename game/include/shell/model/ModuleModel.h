#pragma once
// The screen module on show, and those left since the frame began. A module left may still be
// on the call stack (the switch often runs from its own button or step), so it is freed at the
// end of the frame that left it, never in the middle of a later switch.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"

#include <vector>

class IModule;

class ModuleModel : public Robotlegs::Actor
{
public:
    explicit ModuleModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

    SP<IModule> GetCurrentModule() const { return currentModule; }
    // The module shown so far waits with the others left for the end of the frame.
    void SetCurrentModule(const SP<IModule>& module)
    {
        if (currentModule)
            leftModules.push_back(currentModule);
        currentModule = module;
    }
    // Cheaper than a copy of the pointer, for the per-frame update.
    IModule* PeekCurrentModule() const { return currentModule.Get(); }
    // The end of a frame: the modules left during it go, in the order they were left.
    void FreeLeftModules()
    {
        std::vector<SP<IModule>> leaving;
        leaving.swap(leftModules);
        for (SP<IModule>& module : leaving)
            module = SP<IModule>();
    }
    int CountLeftModules() const { return static_cast<int>(leftModules.size()); }

private:
    std::vector<SP<IModule>> leftModules;
    SP<IModule> currentModule;
};
