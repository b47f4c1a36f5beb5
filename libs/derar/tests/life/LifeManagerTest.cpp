/*
 * Tests a manager that counts lives which come back over time and keeps them in a file per user.
 * The fixture joins it to file persistence in a temporary folder and to one object that is clock,
 * user and listener at once, so a test can store a text, make a manager, move the clock and
 * compare counts or file text. GetLives applies the time that has passed while
 * GetTimeToNextRegeneration reports what is held, so their order in a test matters. Sends depend
 * on a connection event that brings a session.
 */
#include "coretest/TempFolder.h"
#include "derar/life/CLifeManager.h"
#include "derartest/RecordingMessageHelperFactory.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/message/CSocialMessageHelperFactory.h"
#include "vedozorari/social/CVorndomSession.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Derar;

// Implements four interfaces, so one object is passed to the manager several times. The tests
// change user and now directly, and the next call returns the new value.
class World : public Vedozorari::ICoreUserIdProvider,
              public Vedozorari::ITimeProvider,
              public Vedozorari::ISignInSourceProvider,
              public ILifeManagerListener
{
public:
    long long GetCoreUserId() override { return user; }
    long long GetSecsSince1970() override { return now; }
    Vedozorari::SignInSource GetSignInSource() override { return 3; }
    void OnLifeManagerFlowStarted() override { flows.push_back("started"); }
    void OnLifeManagerFlowFinished(bool failed, const CVector<long long>&) override
    {
        flows.push_back(failed ? "failed" : "finished");
    }
    long long user = 9;
    long long now = 100000;
    std::vector<std::string> flows;
};

class NoFriends : public Vedozorari::IAppSocialUserManager
{
public:
    const Vedozorari::CAppSocialUser* GetFriendById(long long) const override { return nullptr; }
    const Vedozorari::CAppSocialUser* GetFriendByExternalId(const char*) const override { return nullptr; }
    const Vedozorari::CAppSocialUser* GetCurrentUser() const override { return &me; }
    const Vedozorari::CAppSocialUserMap& GetFriends() const override { return friends; }
    void Refresh() override {}
    Vedozorari::CAppSocialUser me;
    Vedozorari::CAppSocialUserMap friends{[](long long) { return 0ul; }, 2, true};
};

class LifeManagerTest : public ::testing::Test
{
protected:
    // Makes a new manager on the same persistence, so it starts from what Store or an earlier
    // manager wrote. The interval is in seconds.
    std::unique_ptr<CLifeManager> Make(int maxLives = 5, int interval = 1800)
    {
        return std::make_unique<CLifeManager>(maxLives, interval, persistence, world, world, factory, world);
    }
    std::string File(long long user = 9)
    {
        std::string text;
        persistence.LoadText(CLifeManager::mFileName, text, user);
        return text;
    }
    void Store(const std::string& text, long long user = 9)
    {
        persistence.SaveText(CLifeManager::mFileName, text.c_str(), static_cast<unsigned int>(text.size()), user);
    }

    // Members are built in this order and destroyed in reverse: persistence needs the folder's
    // path, and factory takes api, rpc, noFriends and world, so it stands last.
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
    World world;
    Vedozorari::SApiInitData api;
    Vedozorari::SRpcData rpc;
    NoFriends noFriends;
    Vedozorari::CSocialMessageHelperFactory factory{api, rpc, noFriends, world, world};
};

TEST_F(LifeManagerTest, TheClockStepCountsTheLivesDueAndDropsTheRest)
{
    struct SCase
    {
        const char* name;
        long long countdown;
        long long elapsed;
        int lives;
        int expectedLives;
        long long expectedCountdown;
    };
    // With 1800 seconds between lives and a cap of five, 4000 seconds against a countdown of 100
    // make lives due at 100, 1900 and 3700: 2 becomes 5, and the left-over 300 seconds are not
    // carried on. A century is 3153600000 seconds, past a signed 32-bit int, hence the LL that
    // widens the whole product.
    const SCase cases[] = {
        {"three due, capped at five", 100, 4000, 2, 5, 1800},
        {"exactly the countdown", 100, 100, 2, 3, 1800},
        {"not yet", 100, 99, 2, 2, 1},
        {"two due", 100, 1900, 1, 3, 1800},
        {"a century away", 100, 100LL * 365 * 24 * 3600, 0, 5, 1800},
    };
    for (const SCase& c : cases)
    {
        // The clock runs on from case to case, so the file is stamped with its present value and
        // the elapsed time counts from there.
        Store("{\"lastUpdated\":" + std::to_string(world.now) + ",\"lives\":" + std::to_string(c.lives) +
              ",\"timeToNextRegeneration\":" + std::to_string(c.countdown) + ",\"immortal\":false}");
        auto lives = Make();
        world.now += c.elapsed;
        // GetLives comes first because it applies the elapsed time; the countdown checked next is
        // the one that step leaves.
        EXPECT_EQ(lives->GetLives(), c.expectedLives) << c.name;
        EXPECT_EQ(lives->GetTimeToNextRegeneration(), c.expectedCountdown) << c.name;
    }
}

TEST_F(LifeManagerTest, RemovingFromFullRestartsTheCountdownAndCountsNeverLeaveTheirRange)
{
    auto lives = Make();
    EXPECT_EQ(lives->GetTimeToNextRegeneration(), 0); // fresh install: 0 until the first clock step
    EXPECT_EQ(lives->GetLives(), 5);
    // The 500 seconds that pass while lives are full earn no head start: the removal sets the
    // countdown to the whole 1800 and writes the file at once.
    world.now += 500;
    lives->RemoveLives(1);
    EXPECT_EQ(lives->GetTimeToNextRegeneration(), 1800);
    EXPECT_EQ(File(), "{\"lastUpdated\":100500,\"lives\":4,\"timeToNextRegeneration\":1800,\"immortal\":false}");
    // 4 - 3 leaves 1, and taking 3 more stops at 0 rather than -2; adding 9 then stops at 5.
    lives->RemoveLives(3);
    lives->RemoveLives(3);
    EXPECT_EQ(lives->GetLives(), 0);
    lives->AddLives(9);
    EXPECT_EQ(lives->GetLives(), 5);
}

// An object without usable lives reads as 0 and gains one from its countdown of 0, giving 1, while
// a text that is no JSON object reads like a fresh install with five. Under "dto" the 2 lives are
// taken but the 7 is not: the countdown reads 1800. A stored 99999 is cut to 5.
TEST_F(LifeManagerTest, StoredFormsAndMalformedFilesReadAsTheirDefaults)
{
    struct SCase
    {
        const char* text;
        int lives;
        long long countdown;
    };
    // The countdown as read, then the lives after the first clock step: a countdown of 0 is
    // due at once.
    const SCase cases[] = {
        {"{\"lastUpdated\":100000,\"dto\":{\"lives\":2,\"immortal\":true,\"timeToNextRegeneration\":7}}", 2, 1800},
        {"{\"lastUpdated\":100000,\"lives\":3,\"timeToNextRegeneration\":60}", 3, 60},
        {"{\"lastUpdated\":0}", 1, 0},
        {"{\"lastUpdated\":100000,\"lives\":\"%s%n\",\"timeToNextRegeneration\":[1]}", 1, 0},
        {"{\"lastUpdated\":100000,\"lives\":99999,\"timeToNextRegeneration\":60}", 5, 60},
        {"not json", 5, 0},
        {"[1,2]", 5, 0},
        {"", 5, 0},
    };
    for (const SCase& c : cases)
    {
        Store(c.text);
        auto lives = Make();
        // Read before GetLives, whose clock step would replace a countdown of 0.
        EXPECT_EQ(lives->GetTimeToNextRegeneration(), c.countdown) << c.text;
        EXPECT_EQ(lives->GetLives(), c.lives) << c.text;
    }
}

TEST_F(LifeManagerTest, WipesWriteTheZeroTimeForTheUserAndFullLivesForTheCurrentOne)
{
    auto lives = Make();
    world.now += 10;
    lives->RemoveLives(2);
    lives->WipeLives(9);
    EXPECT_EQ(File(9), "{\"lastUpdated\":100010,\"lives\":5,\"timeToNextRegeneration\":1800,\"immortal\":false}");

    lives->RemoveLives(2);
    // Wiping another user also refills the current one: the removal just above left user 9 with 3
    // lives, and the file of 9 reads 5 again.
    lives->WipeLives(12);
    EXPECT_EQ(File(12), "{\"lastUpdated\":0}");
    EXPECT_EQ(File(9), "{\"lastUpdated\":100010,\"lives\":5,\"timeToNextRegeneration\":1800,\"immortal\":false}");

    // Switching to the wiped user reads 0 lives and no countdown.
    world.user = 12;
    // The content set here names no user, so world.user has to change before the event goes out.
    SInternalStateChangedContent change;
    change.action = SInternalStateChangedContent::ACTION_USER_CHANGED;
    CDerarEvents::InternalStateChanged.Emit(change);
    // Checked by the countdown, as GetLives would add the life due at 0 and hide the state as
    // read.
    EXPECT_EQ(lives->GetTimeToNextRegeneration(), 0);
}

TEST_F(LifeManagerTest, ARefusedIntervalNeverRegeneratesAndNeverLoops)
{
    // A countdown of 0 would be due at once, yet with an interval of 0 or below no life is added,
    // not even after 1000000 seconds.
    Store("{\"lastUpdated\":100000,\"lives\":1,\"timeToNextRegeneration\":0,\"immortal\":false}");
    auto lives = Make(5, 0);
    world.now += 1000000;
    EXPECT_EQ(lives->GetLives(), 1);
    auto negative = Make(5, -5);
    EXPECT_EQ(negative->GetLives(), 1);
}

TEST_F(LifeManagerTest, SendsWithoutASocialNetworkAreDropped)
{
    auto lives = Make();
    lives->SendRequestLife("t", "m", "f");
    lives->SendGiveLife(3, "t", "m", "f");
    EXPECT_FALSE(lives->HasMessageHelper());
    EXPECT_TRUE(world.flows.empty());
    // A connection without a session gives no helper either.
    SSocialNetworkConnectedContent content;
    content.signInNetwork = Vedozorari::SIGN_IN_NETWORK_VORNDOM;
    CDerarEvents::SocialNetworkConnected.Emit(content);
    EXPECT_FALSE(lives->HasMessageHelper());
}

TEST_F(LifeManagerTest, EachSendGoesOutWithItsMessageAndTrackingType)
{
    RecordingMessageHelperFactory recording(api, rpc, noFriends, world);
    CLifeManager lives(5, 1800, persistence, world, world, recording, world);
    Vorndom::CSession session;
    SSocialNetworkConnectedContent content;
    content.session = &session;
    content.signInNetwork = Vedozorari::SIGN_IN_NETWORK_VORNDOM;
    CDerarEvents::SocialNetworkConnected.Emit(content);
    ASSERT_TRUE(lives.HasMessageHelper());

    CVector<long long> two;
    two.PushBack(4);
    two.PushBack(5);
    lives.SendRequestLife("t", "m", "f");
    lives.SendRequestLifeToUser(4, "t", "m", "f");
    lives.SendRequestLifeToMultipleUsers(two, "t", "m", "f");
    lives.SendGiveLife(4, "t", "m", "f");
    lives.SendGiveLifeToMultipleUsers(two, "t", "m", "f");
    // The tracking type follows the message type, then come the receivers. An open request has no
    // ids and is tracked as requestLife, one to named users as requestLifeFromUser; the calls for
    // several users differ from the single ones just in their ids.
    EXPECT_EQ(recording.sent, (std::vector<std::string>{
                                  "(null)/requestLife/requestLife to", "(null)/requestLife/requestLifeFromUser to 4",
                                  "(null)/requestLife/requestLifeFromUser to 4 5", "(null)/giveLife/giveLifeTo to 4",
                                  "(null)/giveLife/giveLifeTo to 4 5"}));
    // The listener hears the negation of the helper's success.
    EXPECT_EQ(world.flows.size(), 10u);
    // Five sends report a start and an end each, which makes ten; index 1 is the end of the first.
    EXPECT_EQ(world.flows[1], "finished");

    CDerarEvents::ConnectionStateChanged.Emit(SOCIAL_NETWORK_DISCONNECTED);
    EXPECT_FALSE(lives.HasMessageHelper());
    lives.SendGiveLife(4, "t", "m", "f");
    EXPECT_EQ(recording.sent.size(), 5u);
}
} // namespace

// Lives a purchase delivered, and the life a paid level's start took, are kept in the same write
// as the purchase that paid: a manager made again from the file tells them, the latest few only,
// and a file without them reads as none delivered.
TEST_F(LifeManagerTest, APurchasesLivesAreKeptInTheWriteThatNamesThePurchase)
{
    {
        // The block ends this manager, so the checks below see what the file kept. The lives go 5
        // - 3 + 3 - 1 = 4.
        std::unique_ptr<CLifeManager> lives = Make();
        lives->RemoveLives(3);
        SDeliveredPurchase refill;
        refill.ticket = 4;
        refill.package = 5200;
        lives->AddLivesForPurchase(3, refill);
        SDeliveredPurchase start;
        start.ticket = 5;
        start.package = 5301;
        start.levelId = 4;
        lives->RemoveLivesForPurchase(1, start);
    }
    EXPECT_NE(File().find("\"lives\":4,"), std::string::npos) << File();
    std::unique_ptr<CLifeManager> lives = Make();
    EXPECT_EQ(lives->GetLives(), 4);
    ASSERT_NE(lives->FindDeliveredPurchase(4, 5200), nullptr) << File();
    EXPECT_EQ(lives->FindDeliveredPurchase(4, 5200)->levelId, 0);
    ASSERT_NE(lives->FindDeliveredPurchase(5, 5301), nullptr) << File();
    EXPECT_EQ(lives->FindDeliveredPurchase(5, 5301)->levelId, 4);
    // Another package under the same ticket is no delivery of it.
    EXPECT_EQ(lives->FindDeliveredPurchase(4, 5301), nullptr);

    // KEPT more purchases push out ticket 4. Lives are full after the first of them, but the later
    // purchases are still recorded, up to ticket 5 + KEPT.
    for (int ticket = 6; ticket < 6 + CDeliveredPurchases::KEPT; ++ticket)
    {
        SDeliveredPurchase purchase;
        purchase.ticket = ticket;
        purchase.package = 5200;
        lives->AddLivesForPurchase(1, purchase);
    }
    // The new manager reads the file before the assignment destroys the old one, so the purchases
    // must have been written as they were added.
    lives = Make();
    EXPECT_EQ(lives->FindDeliveredPurchase(4, 5200), nullptr);
    EXPECT_NE(lives->FindDeliveredPurchase(5 + CDeliveredPurchases::KEPT, 5200), nullptr);

    // Elements that are not whole are passed over.
    Store("{\"lastUpdated\":1,\"lives\":2,\"deliveredPurchases\":[{\"ticket\":\"7\",\"package\":5200},3,"
          "{\"ticket\":8,\"package\":5200}]}");
    // The ticket given as a text and the bare 3 are skipped without ending the list: ticket 8
    // after them is still found.
    lives = Make();
    EXPECT_EQ(lives->FindDeliveredPurchase(7, 5200), nullptr);
    EXPECT_NE(lives->FindDeliveredPurchase(8, 5200), nullptr);
    Store("{\"lastUpdated\":1,\"lives\":2}");
    lives = Make();
    EXPECT_EQ(lives->FindDeliveredPurchase(8, 5200), nullptr);
}
