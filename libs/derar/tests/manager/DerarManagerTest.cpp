/*
 * Drives a whole CDerarManager frame by frame and checks when it publishes tracking, what it takes
 * from its configuration and which requests reach a local test backend. A test writes the
 * configuration into a BackendTestSystem first and then builds the manager, because the endpoint
 * is already filled in when the constructor returns. Time moves only through CTimer::Advance
 * followed by Update, so publication times are exact, while waits for the backend go through
 * RunFrames. What one manager saves through the system is found by the next one built on it, which
 * the attribution test relies on. The last test covers the social session factory by itself.
 */
#include "core/platform/CReachability.h"
#include "core/platform/CTimer.h"
#include "derar/manager/CDerarManager.h"
#include "derar/manager/CSocialSessionFactoryImpl.h"
#include "derartest/BackendTestSystem.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpctest/TestBackend.h"
#include "vedozorari/attribution/CAdTruth.h"
#include "vedozorari/install/CTimeProvider.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/social/ISession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{
const int GAME_APP = 26;

// The manager receives a plain pointer to the system. The tests declare the system first, so it is
// destroyed after the manager.
std::unique_ptr<CDerarManager> Build(BackendTestSystem& system)
{
    return std::make_unique<CDerarManager>(&system, Math::CVector2i(640, 960), PLATFORM_LINUX, GAME_APP, nullptr);
}

// Frames of the given length until done() holds or the wall-clock bound passes: the backend's
// answers take real time, seconds on a busy machine; only a wait that would never end reaches
// the bound.
template <typename FDone>
bool RunFrames(CDerarManager& manager, CTimer& timer, float frameSeconds, FDone done, int timeoutMs = 60000)
{
    // A steady clock, so that setting the machine's time can't shorten or stretch the bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        // The timer moves before Update, so the manager sees the new time in the same frame. Game
        // time is not tied to real time: with frames of 0.1 seconds and a pause of 5 ms, it can
        // run about twenty times as fast.
        timer.Advance(frameSeconds);
        manager.Update(timer);
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(DerarManagerTest, TrackingIsPublishedAfterTheFirstSecondThenAtMostOnceASecond)
{
    BackendTestSystem system;
    system.WriteConfig(BackendTestSystem::Config("1"));
    std::unique_ptr<CDerarManager> manager = Build(system);
    CTimer timer;
    struct SFrame
    {
        float seconds;
        unsigned int lastPublication;
    };
    // Times add up in milliseconds, and publishing needs more than 1000 since the last one. The
    // second frame ends at exactly 1000 and publishes nothing; the third ends at 1016 and does.
    // The fifth ends at 2016, again exactly 1000 later, so the next publication comes at 2026. A
    // frame of length 0 changes nothing.
    const SFrame frames[] = {
        {0.5f, 0u}, {0.5f, 0u}, {0.016f, 1016u}, {0.5f, 1016u}, {0.5f, 1016u}, {0.01f, 2026u}, {0.0f, 2026u},
    };
    for (const SFrame& frame : frames)
    {
        timer.Advance(frame.seconds);
        manager->Update(timer);
        EXPECT_EQ(manager->GetLastTrackingPublication(), frame.lastPublication) << timer.GetTime();
    }
}

TEST(DerarManagerTest, FrozenTimeDoesNotCountTowardsPublication)
{
    BackendTestSystem system;
    system.WriteConfig(BackendTestSystem::Config("1"));
    std::unique_ptr<CDerarManager> manager = Build(system);
    CTimer timer;
    timer.SetFrozen(true);
    // Five frames of one second would be well past the first publication if frozen time counted.
    for (int i = 0; i < 5; ++i)
    {
        timer.Advance(1.0f);
        manager->Update(timer);
    }
    EXPECT_EQ(manager->GetLastTrackingPublication(), 0u);
}

TEST(DerarManagerTest, TheConfigurationFillsTheEndpointAndTheDeviceRecord)
{
    BackendTestSystem system;
    // The second argument adds further keys to the standard configuration, here the two optional
    // ones.
    system.WriteConfig(BackendTestSystem::Config("8123", ", \"https\": true, \"caFile\": \"/etc/grell/ca.pem\""));
    std::unique_ptr<CDerarManager> manager = Build(system);
    EXPECT_EQ(manager->GetHttpSender()->GetCaFile(), "/etc/grell/ca.pem");
    EXPECT_EQ(manager->GetRpcData().host, "127.0.0.1");
    EXPECT_EQ(manager->GetRpcData().path, "rpc");
    EXPECT_EQ(manager->GetRpcData().port, 8123);
    // Nobody has signed in yet, so the endpoint is complete except for its session.
    EXPECT_TRUE(manager->GetRpcData().sessionKey.empty());
    EXPECT_EQ(manager->GetConfig().maxLives, 5);
    EXPECT_STREQ(manager->GetDeviceData()->locale.Get(), "en_GB");
    EXPECT_STREQ(manager->GetDeviceData()->version.Get(), "1.5");
    EXPECT_EQ(manager->GetDeviceData()->screenWidth, 640);
}

TEST(DerarManagerTest, WithABrokenConfigurationTheClientStaysOfflineAndUpdates)
{
    BackendTestSystem system;
    // A single value of the wrong type makes the whole configuration invalid, and the host stays
    // empty rather than holding part of the file.
    system.WriteConfig("{\"host\": 1}");
    std::unique_ptr<CDerarManager> manager = Build(system);
    EXPECT_FALSE(manager->GetConfig().valid);
    EXPECT_TRUE(manager->GetRpcData().host.empty());
    CTimer timer;
    for (int i = 0; i < 3; ++i)
    {
        timer.Advance(0.75f);
        manager->Update(timer);
    }
    // The frames end at 750, 1500 and 2250 ms. The second is the first one past 1000, and the
    // third is only 750 ms after it, so 1500 remains. The publication clock therefore runs without
    // a usable backend address.
    EXPECT_EQ(manager->GetLastTrackingPublication(), 1500u);
}

TEST(DerarManagerTest, NothingIsSentUntilTrackingIsDueAndThenTheStartReportsArrive)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    BackendTestSystem system;
    system.WriteConfig(BackendTestSystem::Config(std::to_string(backend.Port())));
    std::unique_ptr<CDerarManager> manager = Build(system);
    manager->GetAppStartupManager()->OnAppStart(nullptr);

    CTimer timer;
    // Ten frames of 0.09 seconds come to 0.9 seconds, just short of the first publication.
    for (int i = 0; i < 10; ++i)
    {
        timer.Advance(0.09f);
        manager->Update(timer);
    }
    // The transport numbers its requests from 0: a second one numbered 1 shows that only the
    // attribution load was handed to it before, whenever it would have arrived.
    EXPECT_EQ(manager->GetHttpSender()->AddRequest(new Http::CRequest(Http::PACKET_TYPE_GET, "application/json",
                                                                      "127.0.0.1", "_control/log", backend.Port(),
                                                                      nullptr, 0, false, false, 60, 0),
                                                   nullptr),
              1);
    EXPECT_EQ(backend.BatchLog(), "[]");

    // The timer carries on from 0.9 seconds, so a few frames of 0.1 seconds pass the limit; the
    // rest of the wait is for the request to arrive.
    EXPECT_TRUE(
        RunFrames(*manager, timer, 0.1f,
                  [&] { return backend.Calls("AppApi.trackAppStart6").find("trackAppStart6") != std::string::npos; }));
}

// Offline the attribution counts a failed load and sends nothing; the next start loads the
// test address on the backend's host, with the failure, and once that succeeded no start
// loads it again.
TEST(DerarManagerTest, TheStartLoadsTheAttributionAddressUntilALoadSucceeds)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    BackendTestSystem system;
    system.WriteConfig(BackendTestSystem::Config(std::to_string(backend.Port())));
    // Returns the backend's list of received GET requests as JSON text, "[]" when there were none.
    const auto gets = [&backend]
    {
        bool ok = false;
        return TestBackend::Exchange(backend.Port(), "GET", "/_control/gets", "", ok);
    };
    // Plays one run of the app: sets the reachability, builds a new manager on the shared system,
    // starts it and waits until the attribution state records a success or a failure. Returns the
    // state at the end of that run.
    const auto start = [&system](bool online)
    {
        Network::SetReachabilitySetting(online);
        std::unique_ptr<CDerarManager> manager = Build(system);
        // Copied before OnAppStart, because the wait below detects the outcome by comparing the
        // current state with this one.
        const Vedozorari::CAdTruth::CSavedAdTruthState before =
            manager->GetAppStartupManager()->GetAdTruth().GetState();
        manager->GetAppStartupManager()->OnAppStart(nullptr);
        CTimer timer;
        const bool ended = RunFrames(*manager, timer, 0.1f,
                                     [&]
                                     {
                                         const auto& now = manager->GetAppStartupManager()->GetAdTruth().GetState();
                                         return now.notificationSent != before.notificationSent ||
                                                now.numFailedAttempts != before.numFailedAttempts;
                                     });
        // The setting outlives the manager, so it is put back for the code that runs after this.
        Network::SetReachabilitySetting(true);
        // After a timeout the old state is returned, and the caller's expectation then fails. The
        // result is a copy, since the manager is destroyed on return.
        return ended ? manager->GetAppStartupManager()->GetAdTruth().GetState() : before;
    };

    // The offline run has to come first: the address loaded by the next run carries its count as
    // numFailedAttempts=1.
    EXPECT_EQ(1, start(false).numFailedAttempts);
    EXPECT_EQ("[]", gets());
    EXPECT_TRUE(start(true).notificationSent);
    const std::string loads = gets();
    // One load, of the install, with the failure before it.
    EXPECT_EQ(0u, loads.find("[\"/firststart?installId=IDFV")) << loads;
    EXPECT_NE(std::string::npos, loads.find("&deliveryDelay=")) << loads;
    // The fragment is 22 characters long, so it must be the very end of the list. A second load
    // after this one would move the end further back and fail the check.
    EXPECT_EQ(loads.size() - 22, loads.find("&numFailedAttempts=1\"]")) << loads;

    // Kept in the file: the next run loads nothing.
    std::unique_ptr<CDerarManager> again = Build(system);
    EXPECT_TRUE(again->GetAppStartupManager()->GetAdTruth().GetState().notificationSent);
    again->GetAppStartupManager()->OnAppStart(nullptr);
    // Numbered 0: the start handed nothing to the transport.
    EXPECT_EQ(again->GetHttpSender()->AddRequest(new Http::CRequest(Http::PACKET_TYPE_GET, "application/json",
                                                                    "127.0.0.1", "_control/gets", backend.Port(),
                                                                    nullptr, 0, false, false, 60, 0),
                                                 nullptr),
              0);
    EXPECT_EQ(loads, gets());
}

TEST(DerarManagerTest, TheSessionFactoryKnowsTwoNetworksAndTheAppsUrlScheme)
{
    Vedozorari::CTimeProvider time;
    // The app id given here, 4242, is the one that the URL scheme has to repeat after "fb".
    CSocialSessionFactoryImpl factory("4242", "", "/nonexistent/", time);
    EXPECT_EQ(factory.GetSignInNetwork(nullptr), Vedozorari::SIGN_IN_NETWORK_NONE);
    // A matching scheme is enough to name the network. A null URL or the scheme of another app id,
    // such as fb4343, belongs to no network.
    EXPECT_EQ(factory.GetSignInNetwork("fb4242://authorize#token=1"), Vedozorari::SIGN_IN_NETWORK_FACEBOOK);
    EXPECT_EQ(factory.GetSignInNetwork("fb4343://authorize"), Vedozorari::SIGN_IN_NETWORK_NONE);
    // For a network it doesn't know, Create returns null instead of a session.
    for (int network : {1, 2, 7, -1})
        EXPECT_EQ(factory.Create(network), nullptr) << network;
    for (int network : {Vedozorari::SIGN_IN_NETWORK_FACEBOOK, Vedozorari::SIGN_IN_NETWORK_VORNDOM})
    {
        Social::ISession* session = factory.Create(network);
        EXPECT_NE(session, nullptr) << network;
        // The session belongs to the caller. Deleting is harmless even if the expectation above
        // failed, as deleting null does nothing.
        delete session;
    }
}
} // namespace
