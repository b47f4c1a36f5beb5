/*
 * Tests the booster manager from outside: a file is stored, the manager is built over it, and then
 * its list, its events, its file and the calls it sends are compared. One helper object plays the
 * user, the install id, the sign-in source, the clock and the listener, and writes what it hears
 * into a single list, so the order of notices can be checked. Manager() builds the manager on
 * first use, so the file and the provider must be ready before that. Resetting the pointer makes
 * the next use load the file again.
 */
#include "coretest/TempFolder.h"
#include "derar/booster/CBoosterManager.h"
#include "derar/lock/ILockItem.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Derar;

const char* const FAILED = "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-32000,\"message\":\"down\"}}";
// Two types the game lists, and one only a file knows.
const long long A = 3001;
const long long B = 3002;
const long long C = 3100;

// The fixed answers turn up in the expected tracker parameters: source 3, user 9, "install" and
// time 1000 are the first four values of [3,9,"install",1000,3001,...].
class World : public Vedozorari::IInstallIdProvider,
              public Vedozorari::ICoreUserIdProvider,
              public Vedozorari::ISignInSourceProvider,
              public Vedozorari::ITimeProvider,
              public IBoosterManagerListener
{
public:
    World() { CDerarEvents::BoosterUpdated.Add(this, &World::OnBoosterUpdated); }
    // The event is global and outlives this object. Without the removal, an event raised in a
    // later test would call into a destroyed World.
    ~World() override { CDerarEvents::BoosterUpdated.RemoveOwner(this); }
    const char* GetInstallId() override { return "install"; }
    long long GetCoreUserId() override { return user; }
    Vedozorari::SignInSource GetSignInSource() override { return 3; }
    long long GetSecsSince1970() override { return 1000; }
    void OnBoosterUnlocked(const AppBoosterDto& booster) override
    {
        events.push_back("unlocked " + std::to_string(booster.GetTypeId()));
    }
    bool OnBoosterUpdated(SBoosterEventContent content)
    {
        // In these tests event 0 comes with a type being unlocked or newly listed, and event 1
        // with a changed amount.
        events.push_back("event " + std::to_string(content.event) + " " + std::to_string(content.typeId));
        return true;
    }
    // Store and File use 9 as their default user. If this changes, the tests have to pass the same
    // id to them, or they work on another user's file than the manager.
    long long user = 9;
    std::vector<std::string> events;
};

// Builds one localState entry as the file holds it. Record(B, 3, 2) is type 3002 with amount 3 and
// availability 2, which List() shows as "3002:3/2 ".
std::string Record(long long type, long long amount, int availability)
{
    return "{\"type\":\"x\",\"typeId\":" + std::to_string(type) + ",\"amount\":" + std::to_string(amount) +
           ",\"category\":\"c\",\"availability\":" + std::to_string(availability) + "}";
}

class BoosterManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { provider.InitFromJson("{\"boosterIds\": [3001, 3002]}"); }
    CBoosterManager& Manager()
    {
        // Built late so that a test can store a file first. The world is passed five times, once
        // for each interface it implements.
        if (!manager)
            manager = std::make_unique<CBoosterManager>(provider, persistence, stub.rpcData, stub.api, world, world,
                                                        world, world, world);
        return *manager;
    }
    void Store(const std::string& text, long long user = 9)
    {
        persistence.SaveText(CBoosterManager::mFileName, text.c_str(), static_cast<unsigned int>(text.size()), user);
    }
    std::string File(long long user = 9)
    {
        std::string text;
        persistence.LoadText(CBoosterManager::mFileName, text, user);
        return text;
    }
    // Writes each booster as type:amount/availability with a blank after it. Availability 1 is
    // locked and 2 is unlocked. "3001:2/1 " is a type that holds two boosters and is still locked,
    // as amounts are kept apart from the lock.
    std::string List()
    {
        std::string list;
        for (const AppBoosterDto& record : Manager().GetBoosters())
            list += std::to_string(record.GetTypeId()) + ":" + std::to_string(record.GetAmount()) + "/" +
                    std::to_string(record.GetAvailability()) + " ";
        return list;
    }
    CVector<AppBoosterAmountDto> Use(long long type, long long amount)
    {
        CVector<AppBoosterAmountDto> requests;
        requests.PushBack(AppBoosterAmountDto(type, amount));
        return requests;
    }

    StubBackend stub;
    TempFolder folder;
    // Takes its path from the folder, so it has to be declared after it.
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
    World world;
    CBoosterProvider provider;
    // Declared last and so destroyed first, while the provider, the persistence and the world it
    // was given still exist.
    std::unique_ptr<CBoosterManager> manager;
};

TEST_F(BoosterManagerTest, TheListHoldsTheProvidersTypesThenTheFilesOthers)
{
    struct SCase
    {
        std::string file;
        const char* list;
    };
    // The order comes from the provider and the amounts from the file: 3002 stands first in the
    // file but second in the list, and 3100, unknown to the provider, follows at the end. Empty,
    // broken or wrongly shaped files give the provider's types with 0/1. In the last case the
    // record itself is accepted, so its text amount and its missing availability both read as 0,
    // giving 0/0 and not the default 0/1.
    const SCase cases[] = {
        {"{\"localState\":[" + Record(B, 3, 2) + "," + Record(C, 1, 2) + "]}", "3001:0/1 3002:3/2 3100:1/2 "},
        {"", "3001:0/1 3002:0/1 "},
        {"{\"localState\": {}}", "3001:0/1 3002:0/1 "},
        {"{\"localState\": [", "3001:0/1 3002:0/1 "},
        {"[1]", "3001:0/1 3002:0/1 "},
        {"{\"localState\":[{\"typeId\":3002,\"amount\":\"%s\"}]}", "3001:0/1 3002:0/0 "},
    };
    for (const SCase& c : cases)
    {
        Store(c.file);
        // Without this the manager of the previous case would answer from the list it already
        // holds.
        manager.reset();
        EXPECT_EQ(List(), c.list) << c.file;
    }
}

TEST_F(BoosterManagerTest, RefusedUsesChangeNothingButTheFileIsStillWritten)
{
    ASSERT_TRUE(stub.IsRunning());
    Store("{\"localState\":[" + Record(A, 1, 2) + "," + Record(B, 5, 1) + "]}");
    CBoosterManager& boosters = Manager();
    // One row for each reason to refuse: A has 1 and 2 are asked for, B has 5 but is locked, C is
    // not listed, and a negative amount would add boosters if it were subtracted.
    const struct
    {
        long long type;
        long long amount;
    } refused[] = {{A, 2}, {B, 1}, {C, 1}, {A, -4}};
    for (const auto& use : refused)
    {
        // Empties the file before each attempt, so any text found afterwards was written by this
        // very call.
        persistence.SaveText(CBoosterManager::mFileName, "", 0, 9);
        CVector<AppBoosterAmountDto> requests = Use(use.type, use.amount);
        EXPECT_EQ(boosters.UseBoosters(requests, "level 4").GetSize(), 0);
        EXPECT_FALSE(File().empty());
    }
    EXPECT_EQ(List(), "3001:1/2 3002:5/1 ");
    EXPECT_TRUE(world.events.empty());
    EXPECT_TRUE(stub.tracker.calls.empty());

    // The same manager then accepts a use that fits: 1 - 1 leaves 0. The single event and the
    // single tracker call also show that the four refusals sent nothing.
    CVector<AppBoosterAmountDto> requests = Use(A, 1);
    const CVector<AppBoosterDto> used = boosters.UseBoosters(requests, "level 4");
    ASSERT_EQ(used.GetSize(), 1);
    EXPECT_EQ(used[0].GetAmount(), 0);
    EXPECT_EQ(world.events, std::vector<std::string>{"event 1 3001"});
    ASSERT_EQ(stub.tracker.calls.size(), 1u);
    EXPECT_NE(stub.tracker.calls[0].body.find("[3,9,\"install\",1000,3001,10214,0,1,\"level 4\"]"), std::string::npos);
}

TEST_F(BoosterManagerTest, AddingListsNewTypesUnlockedAndAnnouncesChanges)
{
    CBoosterManager& boosters = Manager();
    // An unlisted type is first listed as unlocked (event 0) and then gets its amount (event 1).
    boosters.AddBooster(C, 1);
    EXPECT_EQ(world.events, (std::vector<std::string>{"event 0 3100", "event 1 3100"}));
    // Adding nothing to a listed type raises no event, so the count stays at 2.
    boosters.AddBooster(A, 0);
    EXPECT_EQ(world.events.size(), 2u);
    boosters.AddBooster(A, 2);
    EXPECT_EQ(List(), "3001:2/1 3002:0/1 3100:1/2 ");
    const std::string file = File();
    const size_t listed = file.find("\"typeId\":3100,\"amount\":1,");
    ASSERT_NE(listed, std::string::npos);
    // Checks that the availability belongs to this record and not to a later one. The closing
    // brace is the 17th character of the searched text, at offset 16, and must be the first brace
    // after the record's type.
    EXPECT_EQ(file.find("\"availability\":2}", listed) + 16, file.find('}', listed));

    // The argument is the user whose file is emptied, here 12, while the world still answers 9.
    // The manager's own list goes back to the provider's types, so 3100 disappears from it.
    boosters.WipeBoosters(12);
    EXPECT_EQ(File(12), "{\"localState\": []}");
    EXPECT_EQ(List(), "3001:0/1 3002:0/1 ");
}

TEST_F(BoosterManagerTest, OneUnlockCallForTwoRequestsAndAFailedCallUnlocksLocally)
{
    ASSERT_GT(stub.SignIn(), 0);
    CBoosterManager& boosters = Manager();
    // Has to be queued before SendAll lets the call out, or the call would not meet this failure.
    stub.backend.QueueAnswer("AppBoosterApi.unlockBooster", FAILED);
    boosters.UnlockBooster(static_cast<Vedozorari::ItemType>(A));
    // An opened lock carrying the booster asks again: still one call.
    CBoosterLockItem item(static_cast<int>(A));
    SLockStateChangedContent opened;
    opened.item = &item;
    opened.locked = false;
    CDerarEvents::LockStateChanged.Emit(opened);
    // The second request finds 3001 already pending and joins it.
    EXPECT_EQ(boosters.GetPendingUnlocks().GetSize(), 1);
    stub.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stub.http, [&] { return boosters.GetPendingUnlocks().GetSize() == 0; }));
    // The listener hears of the unlock before the event is raised. The amount stays 0: unlocking
    // gives no booster, even when the backend refused the call.
    EXPECT_EQ(world.events, (std::vector<std::string>{"unlocked 3001", "event 0 3001"}));
    EXPECT_EQ(List(), "3001:0/2 3002:0/1 ");
    EXPECT_NE(File().find("\"typeId\":3001,\"amount\":0,\"category\""), std::string::npos);
    boosters.UnlockBooster(static_cast<Vedozorari::ItemType>(A)); // unlocked: nothing
    EXPECT_EQ(boosters.GetPendingUnlocks().GetSize(), 0);
    const std::string calls = stub.backend.Calls("AppBoosterApi.unlockBooster");
    // The type is the call's only parameter, so "[3001]" stands once for each call that reached
    // the backend. A second one would be found after the first.
    const size_t first = calls.find("[3001]");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(calls.find("[3001]", first + 1), std::string::npos);

    // The backend's answer unlocks the same way.
    boosters.UnlockBooster(static_cast<Vedozorari::ItemType>(B));
    stub.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stub.http, [&] { return boosters.GetPendingUnlocks().GetSize() == 0; }));
    EXPECT_EQ(List(), "3001:0/2 3002:0/2 ");
}

// B needs no lock; the non-integer ids are skipped.
class UnlockedFromStartTest : public BoosterManagerTest
{
protected:
    // Replaces the base setup and does not call it, so the provider is filled once, with the same
    // two types. Type 3001 stays locked because its entry in the unlocked list is a string.
    void SetUp() override
    {
        provider.InitFromJson("{\"boosterIds\": [3001, 3002], \"unlockedBoosterIds\": [\"3001\", 3002, 1.5]}");
    }
};

// A bought booster of a type no lock keeps is used up once, for a new player and for a file
// that holds it locked with one left over: a locked one was never taken, so it came again free.
TEST_F(UnlockedFromStartTest, ABoughtBoosterIsUsedUpOnce)
{
    // Both starts must meet in the same state, 3002:1/2. The new player gets there by adding one
    // booster to a type that is already unlocked; the other file holds one locked booster, which
    // loading turns into an unlocked one.
    const std::string files[] = {"", "{\"localState\":[" + Record(B, 1, 1) + "]}"};
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        Store(file);
        manager.reset();
        CBoosterManager& boosters = Manager();
        if (file.empty())
        {
            EXPECT_EQ(List(), "3001:0/1 3002:0/2 ");
            boosters.AddBooster(B, 1);
        }
        EXPECT_EQ(List(), "3001:0/1 3002:1/2 ");
        CVector<AppBoosterAmountDto> first = Use(B, 1);
        EXPECT_EQ(boosters.UseBoosters(first, "level 1").GetSize(), 1);
        CVector<AppBoosterAmountDto> second = Use(B, 1);
        // Nothing is left after the first use, so the second returns an empty list and the amount
        // stays at 0.
        EXPECT_EQ(boosters.UseBoosters(second, "level 1").GetSize(), 0);
        EXPECT_EQ(List(), "3001:0/1 3002:0/2 ");
        EXPECT_NE(File().find("\"typeId\":3002,\"amount\":0,"), std::string::npos);
        // Loads the file once more: the used booster must not come back with the next start.
        manager.reset();
        EXPECT_EQ(List(), "3001:0/1 3002:0/2 ");
    }
}
} // namespace

// A bought booster is kept in the same write as the purchase that paid for it.
TEST_F(BoosterManagerTest, ABoughtBoosterIsKeptInTheWriteThatNamesThePurchase)
{
    SDeliveredPurchase purchase;
    purchase.ticket = 12;
    purchase.package = 5020;
    Manager().AddBoosterForPurchase(A, 1, purchase);
    // Dropped straight after the purchase with no other call between, so both the amount and the
    // purchase found below must come from what that one call wrote.
    manager.reset();
    EXPECT_EQ(List(), "3001:1/1 3002:0/1 ");
    // Ticket and package must both match: 12 with 5021 and 11 with 5020 each find nothing.
    EXPECT_NE(Manager().FindDeliveredPurchase(12, 5020), nullptr) << File();
    EXPECT_EQ(Manager().FindDeliveredPurchase(12, 5021), nullptr);
    EXPECT_EQ(Manager().FindDeliveredPurchase(11, 5020), nullptr);
}
