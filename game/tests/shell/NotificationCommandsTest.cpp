/*
 * Starts the shell with a fake main menu as the module on show and sends service and payment
 * events through the root dispatcher. The tests then look at two places: the menu module's own
 * dispatcher, to see what was passed on to it, and the shell's models, to see what was kept or
 * cleared.
 */
#include "ShellFixture.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "mainmenu/MainMenuCommunication.h"
#include "shared/event/PaymentViewEvent.h"
#include "shell/MainMenuCommunicator.h"
#include "shell/model/ProductModel.h"
#include "shell/model/RecentProgressionModel.h"
#include "shell/service/DerarServiceEvent.h"

#include <gtest/gtest.h>

namespace
{
typedef FakeModule<MainMenuCommunication> MenuModule;

class NotificationCommandsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        Start();
        // The main menu's communicator comes with the main menu; it is made here.
        Get<CommunicatorsModel>().EnsureCommunicator<MainMenuCommunicator>();
        menu = SP<MenuModule>(new MenuModule());
        // The listener is in place before the module is switched in, so an announcement made by
        // the switch itself would be counted too. The expected count of 1 therefore stands for the
        // one event the test sends.
        menu->GetDispatcher().AddEventListener(ConnectionStateChangedEvent::CHANGED,
                                               [this](const Flash::Event&) { ++connectionChanges; });
        Switch(menu);
    }

    SP<MenuModule> menu;
    int connectionChanges = 0;
};
} // namespace

// The main menu shows no levels: the recorded progress waits for a screen that does.
TEST_F(NotificationCommandsTest, WithOnlyTheMenuTheConnectionIsToldAndTheProgressWaits)
{
    Get<RecentProgressionModel>().SetRecentlyUnlockedLevelId(5);
    // None of these three updates may use up the unlocked level 5, since showing it is left to a
    // later screen.
    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::LEVELS_UPDATED));
    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::TOPLISTS_UPDATED));
    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::BOOSTERS_UPDATED));
    EXPECT_EQ(Get<RecentProgressionModel>().GetRecentlyUnlockedLevelId(), 5u);
    rootDispatcher.DispatchEvent(ConnectionStateChangedEvent(
        ConnectionStateChangedEvent::CHANGED, GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK));
    EXPECT_EQ(connectionChanges, 1);
}

TEST_F(NotificationCommandsTest, ClosingThePaymentViewDropsThePendingPurchase)
{
    Get<ProductModel>().SetProductPackageIdToBuyWhenAffordable(5021);
    rootDispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::PAYMENT_VIEW_CLOSED, 0, SP<ProductPlacement>(), 0));
    EXPECT_EQ(Get<ProductModel>().GetProductPackageIdToBuyWhenAffordable(), 0);
    // Closing again with nothing pending is allowed and leaves the id at 0, which means no package
    // waits.
    rootDispatcher.DispatchEvent(PaymentViewEvent(PaymentViewEvent::PAYMENT_VIEW_CLOSED, 0, SP<ProductPlacement>(), 0));
    EXPECT_EQ(Get<ProductModel>().GetProductPackageIdToBuyWhenAffordable(), 0);
}
