/*
 * Measures the time and the counted allocations of one idle frame of the shell. The shell starts
 * on a locator holding the bench's own dispatcher, timers and fake service, is told that
 * initialisation is complete, and is then given a fake main menu module, in that order. The loop
 * itself only advances a timer by a sixtieth of a second and updates the context.
 */
#include "benchsupport/CountingAllocator.h"
#include "core/platform/CTimer.h"
#include "gametest/FakeShellModule.h"
#include "mainmenu/MainMenuCommunication.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/GrellContext.h"
#include "shell/MainMenuCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/service/DerarServiceEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <benchmark/benchmark.h>

// A started shell showing a fake main menu, its appointment ticker running, updated at 60
// frames a second: the frame of a player looking at a still screen, with a tick each second.
static void BM_IdleShellUpdate(benchmark::State& state)
{
    Flash::EventDispatcher rootDispatcher;
    Flash::TimerManager timers;
    FakeDerarService derar;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&rootDispatcher);
    locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
    locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
    {
        GrellContext context(locator, nullptr);
        context.Startup();
        rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::INITIALISATION_COMPLETE));
        locator.Resolve<CommunicatorsModel>()->EnsureCommunicator<MainMenuCommunicator>();
        {
            ChangeToGivenModuleCommand command(locator, SP<IModule>(new FakeModule<MainMenuCommunication>()));
            command.Execute();
        }
        CTimer frame;
        // This first update of half a second runs before the count begins, so its allocations stay
        // out of allocs_per_update.
        frame.Advance(0.5f);
        context.Update(frame);

        long long updates = 0;
        const long long before = CountedAllocations();
        for (auto _ : state)
        {
            frame.Advance(1.0f / 60.0f);
            context.Update(frame);
            ++updates;
        }
        // An average over the frames: one allocation each second, so every 60 updates, shows as
        // about 0.017.
        state.counters["allocs_per_update"] =
            static_cast<double>(CountedAllocations() - before) / static_cast<double>(updates);
    }
    // The context is already destroyed here, while the dispatcher, timers and service given to the
    // locator still live.
    locator.Reset();
}
BENCHMARK(BM_IdleShellUpdate);
