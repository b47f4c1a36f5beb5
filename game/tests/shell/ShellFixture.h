#pragma once
// A started root context on its own dispatcher, timer manager and locator, with a fake game
// service and helpers to switch to fake modules.

#include "gametest/FakeShellModule.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/GrellContext.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ModuleModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ShellFixture : public ::testing::Test
{
protected:
    ShellFixture()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&rootDispatcher);
        locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
    }
    ~ShellFixture() override
    {
        context.reset();
        locator.Reset();
    }

    void Start()
    {
        context = std::make_unique<GrellContext>(locator, nullptr);
        context->Startup();
    }

    template <typename T>
    T& Get()
    {
        return *locator.Resolve<T>();
    }

    void Switch(const SP<IModule>& module)
    {
        ChangeToGivenModuleCommand command(locator, module);
        command.Execute();
    }

    // Records every event of the type that reaches the root dispatcher, by its type name.
    void RecordOnRoot(const CStringId& type, const char* name)
    {
        rootDispatcher.AddEventListener(type, [this, name](const Flash::Event&) { heard.push_back(name); });
    }

    Flash::EventDispatcher rootDispatcher;
    Flash::TimerManager timers;
    FakeDerarService derar;
    Robotlegs::ServiceLocator locator;
    std::unique_ptr<GrellContext> context;
    std::vector<std::string> heard;
};
