/*
 * Checks when a tick of the connection retry timer makes the service reconnect. One service runs
 * through a table of cases, while a fake Derar service supplies the connection state and counts
 * the reconnects.
 */
#include "shell/service/RecurringActionsService.h"

#include "core/platform/CReachability.h"
#include "gametest/FakeShellModule.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/ModuleModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

TEST(RecurringActionsService, ReconnectsOnlyWhenOfflineAndTheNetworkIsReachable)
{
    Flash::EventDispatcher dispatcher;
    FakeDerarService derar;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
    locator.RegisterSingleton<ModuleModel, ModuleModel>();
    RecurringActionsService service(locator);
    struct SCase
    {
        bool connected;
        bool reachable;
        int reconnects;
    };
    const SCase cases[] = {{false, true, 1}, {true, true, 0}, {false, false, 0}};
    for (const SCase& c : cases)
    {
        // The fake is shared by the cases, so its count starts again from zero for each.
        derar.reconnects = 0;
        derar.connected = c.connected;
        Network::SetReachabilitySetting(c.reachable);
        service.OnConnectionRetryTimerTick();
        EXPECT_EQ(c.reconnects, derar.reconnects) << c.connected << c.reachable;
    }
    // Reachability is a global setting and the last case leaves it off, so it is put back for the
    // tests that run afterwards.
    Network::SetReachabilitySetting(true);
    locator.Reset();
}
