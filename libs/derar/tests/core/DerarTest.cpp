/*
 * Calls the facade's callbacks directly and reads back the events it emits. EventJournal turns
 * each event into a short text so that a test can compare whole sequences, and DerarFixture builds
 * the facade over a real CDerarManager. The last test alone starts a TestBackend, and it updates
 * facade and manager in turn until the requests have arrived. Since the events are static, a
 * journal hears whatever is emitted while it lives and has to exist before the calls it checks.
 */
#include "core/platform/CTimer.h"
#include "derar/core/CDerar.h"
#include "derar/manager/CDerarManager.h"
#include "derartest/BackendTestSystem.h"
#include "jsonrpctest/TestBackend.h"
#include "vedozorari/account/IVorndomAccount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Derar::CDerarEvents;
using Vedozorari::IVornConnectionListener;

// Fills the listener slot of the init data; the tests here look at the events through EventJournal
// instead.
class NullListener : public Derar::IDerarListener
{
public:
    void OnConnectionStateChanged(Derar::EConnectionState) override {}
    void OnVersionCheckStarted() override {}
    void OnVersionCheckFinished(bool, bool) override {}
};

// An account that differs from another only by its core user id; the other getters give fixed
// neutral values.
class Account : public Vedozorari::IVorndomAccount
{
public:
    explicit Account(long long id) : id(id) {}
    long long GetCoreUserId() const override { return id; }
    const char* GetUserName() const override { return ""; }
    const char* GetUserEmail() const override { return ""; }
    const char* GetUserPassword() const override { return ""; }
    long long GetSelectableAvatarId() const override { return 0; }
    bool IsConnected() const override { return false; }
    long long id;
};

// Appends its id to a vector shared with the other managers, so the vector ends up holding the
// order of the Initialize calls.
class CountingManager : public Derar::IBaseManager
{
public:
    CountingManager(std::vector<int>& order, int id) : order(order), id(id) {}
    void Initialize() override { order.push_back(id); }
    std::vector<int>& order;
    int id;
};

// Every game-service event this facade emits, as text, in order.
class EventJournal
{
public:
    EventJournal()
    {
        CDerarEvents::ConnectionStateChanged.Add(this, &EventJournal::OnState);
        CDerarEvents::InternalStateChanged.Add(this, &EventJournal::OnInternal);
        CDerarEvents::ConnectionEstablished.Add(this, &EventJournal::OnEstablished);
        CDerarEvents::SocialNetworkConnected.Add(this, &EventJournal::OnSocial);
        CDerarEvents::VersionCheckStarted.Add(this, &EventJournal::OnStarted);
        CDerarEvents::VersionCheckFinished.Add(this, &EventJournal::OnFinished);
    }
    // Each Add of the constructor needs its RemoveOwner here. A handler left on a static event
    // would be called on a destroyed journal by the next test that emits it.
    ~EventJournal()
    {
        CDerarEvents::ConnectionStateChanged.RemoveOwner(this);
        CDerarEvents::InternalStateChanged.RemoveOwner(this);
        CDerarEvents::ConnectionEstablished.RemoveOwner(this);
        CDerarEvents::SocialNetworkConnected.RemoveOwner(this);
        CDerarEvents::VersionCheckStarted.RemoveOwner(this);
        CDerarEvents::VersionCheckFinished.RemoveOwner(this);
    }

    bool OnState(Derar::EConnectionState state) { return Log("state" + std::to_string(state)); }
    bool OnInternal(const Derar::SInternalStateChangedContent& c)
    {
        // Action, then previous and new user: "internal0:9>5" is action 0 going from user 9 to
        // user 5.
        return Log("internal" + std::to_string(c.action) + ":" + std::to_string(c.previousCoreUserId) + ">" +
                   std::to_string(c.newCoreUserId));
    }
    bool OnEstablished(Derar::SConnectionEstablishedContent&) { return Log("established"); }
    bool OnSocial(Derar::SSocialNetworkConnectedContent& c) { return Log("social" + std::to_string(c.signInNetwork)); }
    bool OnStarted(bool) { return Log("started"); }
    bool OnFinished(Derar::SVersionCheckFinishedContent c)
    {
        return Log("finished" + std::to_string(c.newVersionAvailable) + std::to_string(c.updateRequired));
    }
    bool Log(const std::string& entry)
    {
        entries.push_back(entry);
        return true;
    }

    std::vector<std::string> entries;
};

// A facade over a backend manager whose backend is at the given port.
class DerarFixture
{
public:
    explicit DerarFixture(int port)
    {
        system.WriteConfig(BackendTestSystem::Config(std::to_string(port)));
        manager = std::make_unique<CDerarManager>(&system, Math::CVector2i(320, 480), PLATFORM_LINUX, 26, nullptr);
        // The init data holds pointers into this fixture and its manager, so the fixture has to
        // stay where it was built.
        initData.listener = &listener;
        initData.apiInitData = manager->GetApiInitData();
        initData.rpcData = &manager->GetRpcData();
        derar = std::make_unique<Derar::CDerar>(initData, *manager->GetDeviceData(), manager->GetAppStartupManager(),
                                                nullptr, manager->GetConnectionManager(), manager->GetAccountManager(),
                                                managers);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // facade goes before the managers it was built with, and the manager before the system it
    // points to.
    BackendTestSystem system;
    std::unique_ptr<CDerarManager> manager;
    NullListener listener;
    Derar::SDerarInitData initData;
    CVector<Derar::IBaseManager*> managers;
    std::unique_ptr<Derar::CDerar> derar;
};

TEST(DerarTest, ConnectionManagerStatesMapToConnectionStatesAndUnknownOnesAreDropped)
{
    DerarFixture fixture(1);
    EventJournal journal;
    for (int state = 0; state <= 10; ++state)
        fixture.derar->OnConnectionStateChange(static_cast<IVornConnectionListener::EVornConnectionState>(state));
    // Eleven inputs give nine entries, so two of the values emit nothing. The nine are the states
    // 0 to 8, each exactly once.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"state0", "state6", "state7", "state8", "state2", "state4",
                                                         "state3", "state5", "state1"}));
}

TEST(DerarTest, ConnectResultsBecomeTheirEvents)
{
    struct SCase
    {
        int status;
        std::vector<std::string> expected;
    };
    // Status 1 gives a single state event and status 2 gives none. Status 0 gives three in a fixed
    // order, and the result's user 77 appears as the previous id of the internal change, with 0 as
    // the new one.
    const SCase cases[] = {
        {1, {"state0"}},
        {2, {}},
        {0, {"internal2:77>0", "established", "social3"}},
    };
    DerarFixture fixture(1);
    for (const SCase& c : cases)
    {
        // A new journal for each case: the facade is shared, but the entries of one case must not
        // show up in the next.
        EventJournal journal;
        IVornConnectionListener::SVornConnectionResult result;
        result.result = c.status;
        result.network = Vedozorari::SIGN_IN_NETWORK_VORNDOM;
        result.coreUserId = 77;
        fixture.derar->OnConnectDone(result);
        EXPECT_EQ(journal.entries, c.expected) << c.status;
    }
}

TEST(DerarTest, AccountChangesBecomeInternalStateChanges)
{
    DerarFixture fixture(1);
    const Account five(5);
    const Account nine(9);
    struct SCase
    {
        const char* what;
        const Account* previous;
        int action;
        std::vector<std::string> expected;
    };
    // The new account is five throughout. A null previous account is reported as 0, and so is one
    // with the same id as the new account: the event reads 0>5, not 5>5. The start-up action emits
    // nothing, even though the two ids differ.
    const SCase cases[] = {
        {"another user", &nine, Vedozorari::VORNDOM_ACCOUNT_CHANGE_NEW_ACCOUNT, {"internal0:9>5"}},
        {"no previous user", nullptr, Vedozorari::VORNDOM_ACCOUNT_CHANGE_NEW_ACCOUNT, {"internal0:0>5"}},
        {"same user: the id before the connect",
         &five,
         Vedozorari::VORNDOM_ACCOUNT_CHANGE_NEW_ACCOUNT,
         {"internal0:0>5"}},
        {"core user id updated", &nine, Vedozorari::VORNDOM_ACCOUNT_CHANGE_CORE_USER_ID, {"internal1:9>5"}},
        {"start-up", &nine, Vedozorari::VORNDOM_ACCOUNT_CHANGE_STARTUP, {}},
    };
    for (const SCase& c : cases)
    {
        EventJournal journal;
        fixture.derar->OnVorndomAccountChanged(five, c.previous,
                                               static_cast<Vedozorari::EVorndomAccountChangeAction>(c.action));
        EXPECT_EQ(journal.entries, c.expected) << c.what;
    }
}

TEST(DerarTest, AFailedVersionCheckReportsNeitherFlag)
{
    DerarFixture fixture(1);
    EventJournal journal;
    Vedozorari::IClientVersionCheckerListener::SCheckClientVersionResponse response;
    response.newVersionAvailable = true;
    response.updateRequired = true;
    fixture.derar->OnCheckClientVersionStarted();
    fixture.derar->OnCheckClientVersionComplete(response);
    // Both flags stay true from above, so the zeros of "finished00" can only come from the
    // failure.
    response.failed = 1;
    fixture.derar->OnCheckClientVersionComplete(response);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"started", "finished11", "finished00"}));
}

TEST(DerarTest, InitializeRunsTheManagersInListOrder)
{
    DerarFixture fixture(1);
    std::vector<int> order;
    CountingManager a(order, 1);
    CountingManager b(order, 2);
    // Pushed against the order of both construction and id, so that only a run in list order gives
    // 2, 1.
    fixture.managers.PushBack(&b);
    fixture.managers.PushBack(&a);
    // Destroys the old facade first. Assigning the new one directly would build it while the old
    // one still exists, with both over the same managers.
    fixture.derar = nullptr;
    // The fixture built its facade with an empty list; this one is given the filled list at
    // construction.
    fixture.derar = std::make_unique<Derar::CDerar>(
        fixture.initData, *fixture.manager->GetDeviceData(), fixture.manager->GetAppStartupManager(), nullptr,
        fixture.manager->GetConnectionManager(), fixture.manager->GetAccountManager(), fixture.managers);
    fixture.derar->Initialize();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(DerarTest, TheAppStartAndTheVersionCheckGoOutOnceWhateverTheUpdates)
{
    TestBackend backend;
    // Ends the test at once when there is no port, rather than letting the loop below run for its
    // full minute.
    ASSERT_NE(backend.Port(), 0);
    DerarFixture fixture(backend.Port());
    EventJournal journal;
    CTimer timer;
    // Only a start that never completes reaches the bound, however busy the machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Counts how often the method's name occurs in the text the backend returns for it. Searching
    // on from at + 1 steps past the last hit, so the loop ends.
    auto count = [&](const char* method)
    {
        const std::string calls = backend.Calls(method);
        size_t found = 0;
        for (size_t at = calls.find(method); at != std::string::npos; at = calls.find(method, at + 1))
            ++found;
        return found;
    };
    // Waits for both results, as neither implies the other: the app start seen by the backend, and
    // two journal entries, the start and the end of the version check.
    while (std::chrono::steady_clock::now() < deadline &&
           (count("AppApi.trackAppStart6") == 0 || journal.entries.size() < 2))
    {
        fixture.derar->Update();
        // The manager sees simulated time, a quarter of a second per pass, while the sleep below
        // gives the backend real time to answer.
        timer.Advance(0.25f);
        fixture.manager->Update(timer);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asserted before going on, since the counts after the extra updates mean nothing unless
    // exactly one report had arrived by now.
    ASSERT_EQ(count("AppApi.trackAppStart6"), 1u);
    ASSERT_EQ(journal.entries.size(), 2u);
    // A second report or check would go out with these updates.
    for (int i = 0; i < 5; ++i)
    {
        fixture.derar->Update();
        // Five passes add 7.5 simulated seconds in about a tenth of a real second.
        timer.Advance(1.5f);
        fixture.manager->Update(timer);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(count("ClientVersionCheck.checkVersion"), 1u);
    EXPECT_EQ(count("AppApi.trackAppStart6"), 1u);
    // Client "1.5" is behind the backend's newest but above its minimum.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"started", "finished10"}));
}
} // namespace
