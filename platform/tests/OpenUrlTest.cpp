/*
 * Checks how a URL travels from BrixelAppDelegate to the receiver of a COpenUrlSystem. With no
 * system alive the delegate's URL waits, one at most, and the next system delivers it while being
 * constructed. With a system alive it goes through at once.
 */
#include "core/platform/COpenUrlSystem.h"
#include "core/platform/IOpenUrlSystemCallback.h"
#include "platform/BrixelAppDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingReceiver : public IOpenUrlSystemCallback
{
public:
    void OnOpenUrl(const char* url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

typedef std::vector<std::string> Urls;
} // namespace

TEST(OpenUrl, AnEarlyUrlReachesTheSystemOnceWhenItIsMade)
{
    BrixelAppDelegate delegate{CHostOptions()};
    // The call succeeds although no system exists yet to take the URL.
    EXPECT_TRUE(delegate.OpenUrl("grell://early"));
    RecordingReceiver receiver;
    {
        // The inner scope ends this system, which puts the delegate back to waiting.
        COpenUrlSystem system(&receiver);
        EXPECT_EQ(Urls{"grell://early"}, receiver.urls);
        delegate.HandleOpenUrl("grell://later");
        EXPECT_EQ((Urls{"grell://early", "grell://later"}), receiver.urls);
    }
    // Without a system the next URL waits again; the early one is not delivered twice.
    delegate.OpenUrl("grell://waiting");
    COpenUrlSystem again(&receiver);
    EXPECT_EQ((Urls{"grell://early", "grell://later", "grell://waiting"}), receiver.urls);
}

TEST(OpenUrl, OfTwoEarlyUrlsOnlyTheLaterIsDelivered)
{
    BrixelAppDelegate delegate{CHostOptions()};
    delegate.OpenUrl("grell://first");
    delegate.OpenUrl("grell://second");
    RecordingReceiver receiver;
    COpenUrlSystem system(&receiver);
    EXPECT_EQ(Urls{"grell://second"}, receiver.urls);
}

TEST(OpenUrl, ANullReceiverDropsTheUrl)
{
    BrixelAppDelegate delegate{CHostOptions()};
    delegate.OpenUrl("grell://early");
    {
        // A system without a receiver still uses up the waiting URL, and the one opened during its
        // life too, so the next system finds nothing.
        COpenUrlSystem system(nullptr);
        delegate.OpenUrl("grell://during");
    }
    RecordingReceiver receiver;
    COpenUrlSystem system(&receiver);
    EXPECT_EQ(Urls{}, receiver.urls);
}
