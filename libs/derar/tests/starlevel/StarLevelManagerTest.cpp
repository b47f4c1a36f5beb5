/*
 * Drives the star level manager over a loopback backend, with real files in a temporary folder and
 * a clock that the tests move by hand. A result given to UpdateLevel is merged into the levels and
 * queued as pending; it is uploaded when the sender is told to send, and leaves the pending list
 * when the polled answer is a success. The fixture builds the manager at the first call of
 * Manager(), so a test can put files, faults or answers in place beforehand. The checks compare
 * the levels in memory, the saved files, the recorder's lists and the backend's log of calls.
 */
#include "coretest/TempFolder.h"
#include "derar/starlevel/CStarLevelManager.h"
#include "derar/starlevel/StarLevelRules.h"
#include "jsonrpctest/TestBackend.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace Derar;

// The user the manager is told it works for. Its files are kept under this id, and the player's
// own toplist entry carries it.
const long long STAR_PLAYER = 9;

class StarLevelWorld : public Vedozorari::IInstallIdProvider,
                       public Vedozorari::ICoreUserIdProvider,
                       public Vedozorari::ISignInSourceProvider,
                       public Vedozorari::ITimeProvider
{
public:
    const char* GetInstallId() override { return "install"; }
    long long GetCoreUserId() override { return user; }
    Vedozorari::SignInSource GetSignInSource() override { return 3; }
    long long GetSecsSince1970() override { return now; }
    // Tests change these two while the manager lives: the user to switch accounts, the time to let
    // the retry interval pass.
    long long user = STAR_PLAYER;
    long long now = 1000;
};

class StarLevelRecorder : public IStarLevelManagerListener, public IGetLevelToplistListener
{
public:
    void OnLevelUnlocked(const CStarLevel& level) override { unlocked.push_back(level.id); }
    // Holds the last report alone, unlike the other lists, which grow with each call.
    void OnUsersBeaten(int, const CVector<long long>& ids) override { beaten.assign(ids.begin(), ids.end()); }
    // Kept as numbers: a fetch that has begun records 0, and one that has brought its levels adds
    // 1.
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent event) override { syncEvents.push_back(event); }
    void OnGetLevelToplist(const AppToplistDto& toplist) override
    {
        // Stored as the text a toplist file would hold, so a test compares ids, values and order
        // in one string.
        toplists.push_back(StarLevelRules::WriteToplist(toplist));
    }
    std::vector<int> unlocked;
    std::vector<long long> beaten;
    std::vector<int> syncEvents;
    std::vector<std::string> toplists;
};

// Three levels of star scores 100/200/300 over the loopback backend, with files in a folder.
class StarLevelManagerTest : public ::testing::Test
{
protected:
    // Signs in before a manager is built from the stub's RPC data, and fills the provider with the
    // level definitions the manager works on.
    void SetUp() override
    {
        ASSERT_TRUE(stub.IsRunning());
        ASSERT_GT(stub.SignIn(), 0);
        const std::string omniverse = "{\"starlevel\": {\"1\": [100, 200, 300], \"2\": [100, 200, 300], "
                                      "\"3\": [100, 200, 300]}}";
        provider.InitFromJson(omniverse.data(), static_cast<int>(omniverse.size()));
    }
    // Built at the first call because the manager takes in its saved files when it is created. A
    // test that prepares the pending file must do so before calling this; later calls return the
    // same manager.
    CStarLevelManager& Manager()
    {
        if (!manager)
            manager = std::make_unique<CStarLevelManager>(stub.rpcData, stub.api, provider, persistence, fixed, fixed,
                                                          fixed, flavours, fixed, recorder);
        return *manager;
    }
    // Counts how often the method's name occurs in the backend's log, asking anew at each call.
    // These are calls that arrived, whether or not their answers have been handled here.
    size_t Calls(const char* method)
    {
        const std::string calls = stub.backend.Calls(method);
        size_t count = 0;
        for (size_t at = calls.find(method); at != std::string::npos; at = calls.find(method, at + 1))
            ++count;
        return count;
    }
    // Sends what is queued and waits until the backend logged calls of the method.
    bool Flush(const char* method, size_t count)
    {
        // A logged call may not have been answered yet, so a test that needs the answer goes on
        // with Settle or polls the pending list.
        stub.sender.SendAll(true);
        return PollUntil(stub.http, [&] { return Calls(method) >= count; });
    }
    // Reads the file of STAR_PLAYER, also after a test has switched the world to another user.
    std::string File(const char* name)
    {
        std::string text;
        persistence.LoadText(name, text, STAR_PLAYER);
        return text;
    }

    StubBackend stub;
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
    StarLevelWorld fixed;
    Vedozorari::CClientFlavourProvider flavours{fixed, 26};
    CStarLevelProvider provider;
    StarLevelRecorder recorder;
    // Declared last and so destroyed first, while the stub, the files, the world and the recorder
    // it was given still exist.
    std::unique_ptr<CStarLevelManager> manager;
};

TEST_F(StarLevelManagerTest, LevelsStartLockedButTheFirstAndRoundsMergeByTheirStars)
{
    CStarLevelManager& levels = Manager();
    EXPECT_FALSE(levels.GetLevel(1)->locked);
    EXPECT_TRUE(levels.GetLevel(2)->locked);
    // Level 77 is not among the three defined ones: the update is refused and nothing of it
    // reaches the pending file.
    EXPECT_FALSE(levels.UpdateLevel(77, 500));
    // A score of 50 is below the first threshold, 100, and earns no star, so the score is not
    // taken. Having been played still unlocks the level, and that change alone is worth an upload.
    EXPECT_TRUE(levels.UpdateLevel(2, 50));
    EXPECT_EQ(levels.GetLevel(2)->score, 0);
    EXPECT_FALSE(levels.GetLevel(2)->locked);
    // 250 reaches 200 but not 300, hence two stars.
    EXPECT_TRUE(levels.UpdateLevel(1, 250));
    EXPECT_EQ(levels.GetLevel(1)->stars, 2);
    // One entry for each of the two levels that changed, the one that was merely unlocked
    // included.
    EXPECT_EQ(levels.GetPending().GetSize(), 2);
    EXPECT_EQ(File(CStarLevelManager::mPendingFileName).find("\"id\":77"), std::string::npos);
}

TEST_F(StarLevelManagerTest, ALevelInFlightWaitsAndStaysPendingUntilItsOwnUploadSucceeds)
{
    CStarLevelManager& levels = Manager();
    ASSERT_TRUE(levels.UpdateLevel(1, 150));
    // Posted, but its answer is not polled before the second result: that one is not sent
    // while the first upload of its level is in flight.
    stub.sender.SendAll(true);
    ASSERT_TRUE(levels.UpdateLevel(1, 250));
    ASSERT_TRUE(PollUntil(stub.http, [&] { return levels.GetPending().GetSize() == 1; }));
    ASSERT_TRUE(stub.Settle());
    EXPECT_EQ(Calls("AppStarLevelApi.synchronizeLevels"), 1u);
    // The success belonged to the upload of 150. It must not take the newer 250 with it, or that
    // result would not reach the backend.
    ASSERT_EQ(levels.GetPending().GetSize(), 1);
    EXPECT_EQ(levels.GetPending()[0].score, 250);
    // The level file already holds the better score, although the backend has been sent no more
    // than 150 so far.
    EXPECT_NE(File(CStarLevelManager::mLevelsFileName).find("\"score\":250"), std::string::npos);
    // The next update carries it.
    ASSERT_TRUE(levels.UpdateLevel(2, 100));
    ASSERT_TRUE(Flush("AppStarLevelApi.synchronizeLevels", 2));
    ASSERT_TRUE(stub.Settle());
    // The result of level 1 that was held back and the new one of level 2 have both been accepted.
    EXPECT_EQ(levels.GetPending().GetSize(), 0);
    EXPECT_EQ(File(CStarLevelManager::mPendingFileName), "[]");
}

TEST_F(StarLevelManagerTest, AFailedUploadIsSentAgainOnceTheRetryIntervalHasPassed)
{
    CStarLevelManager& levels = Manager();
    // Queued before the update, so the first upload meets the fault and the later retry gets a
    // normal answer.
    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\": \"html500\"}"));
    ASSERT_TRUE(levels.UpdateLevel(1, 250));
    ASSERT_TRUE(Flush("AppStarLevelApi.synchronizeLevels", 1));
    ASSERT_TRUE(stub.Settle());
    // A failed upload leaves its entry in the list; that entry is what the retry sends.
    ASSERT_EQ(levels.GetPending().GetSize(), 1);
    // Nothing goes before the interval is over, with no other level played.
    fixed.now += CStarLevelManager::RETRY_SECONDS - 1;
    levels.Update();
    ASSERT_TRUE(stub.Settle());
    EXPECT_EQ(Calls("AppStarLevelApi.synchronizeLevels"), 1u);
    // Together with the step above the clock has now moved by exactly RETRY_SECONDS, and that is
    // enough: the retry does not need a second more.
    fixed.now += 1;
    levels.Update();
    ASSERT_TRUE(Flush("AppStarLevelApi.synchronizeLevels", 2));
    ASSERT_TRUE(PollUntil(stub.http, [&] { return levels.GetPending().GetSize() == 0; }));
    EXPECT_EQ(File(CStarLevelManager::mPendingFileName), "[]");
    EXPECT_NE(File(CStarLevelManager::mLevelsFileName).find("\"score\":250"), std::string::npos);
    // A success leaves nothing to send again.
    fixed.now += CStarLevelManager::RETRY_SECONDS;
    levels.Update();
    ASSERT_TRUE(stub.Settle());
    EXPECT_EQ(Calls("AppStarLevelApi.synchronizeLevels"), 2u);
}

TEST_F(StarLevelManagerTest, LevelsUploadedFromOneDeviceAreFetchedOnAnother)
{
    CStarLevelManager& levels = Manager();
    ASSERT_TRUE(levels.UpdateLevel(1, 250));
    stub.sender.SendAll(true);
    // An empty pending list means the backend has accepted the result, so its record can be read
    // next.
    ASSERT_TRUE(PollUntil(stub.http, [&] { return levels.GetPending().GetSize() == 0; }));
    // The backend's record, as the soak compares it with the kept progression.
    bool ok = false;
    const std::string recorded = TestBackend::Exchange(stub.backend.Port(), "GET", "/_control/progress", "", ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(recorded.find("{\"id\": 1, \"score\": 250, \"stars\": 2,"), std::string::npos) << recorded;

    // A second manager for the same account, but with a folder of its own: the score can reach it
    // through the backend and not through a shared file.
    TempFolder otherFolder;
    Vedozorari::CSDPersistenceManager otherFiles(otherFolder.Path().c_str(), false);
    StarLevelRecorder otherRecorder;
    CStarLevelManager other(stub.rpcData, stub.api, provider, otherFiles, fixed, fixed, fixed, flavours, fixed,
                            otherRecorder);
    // Its folder was empty, so it starts from zero; the levels come with the fetch that
    // InvalidateLevels asks for.
    EXPECT_EQ(other.GetLevel(1)->score, 0);
    other.InvalidateLevels();
    stub.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stub.http, [&] { return otherRecorder.syncEvents.size() == 2; }));
    EXPECT_EQ(otherRecorder.syncEvents, (std::vector<int>{0, 1}));
    EXPECT_EQ(other.GetLevel(1)->score, 250);
    EXPECT_EQ(other.GetLevel(1)->stars, 2);
}

TEST_F(StarLevelManagerTest, AReloadHoldsEachPendingEntryOnceAndDropsEntriesOfUnknownLevels)
{
    const std::string queued = "[{\"id\":2,\"score\":100,\"stars\":1,\"locked\":false},"
                               "{\"id\":77,\"score\":5,\"stars\":1,\"locked\":false}]";
    // Saved before the first call of Manager(), since the manager reads the file as it is built.
    persistence.SaveText(CStarLevelManager::mPendingFileName, queued.c_str(), static_cast<unsigned int>(queued.size()),
                         STAR_PLAYER);
    CStarLevelManager& levels = Manager();
    EXPECT_EQ(levels.GetPending().GetSize(), 1);
    // An id without a level gives null, not a default level, so callers have to check.
    EXPECT_EQ(levels.GetLevel(0), nullptr);
    // Invalidating loads the pending entries again, and doing it twice must not add level 2 a
    // second time. Nothing is sent here, so each call records the start of a fetch and no end.
    levels.InvalidateLevels();
    levels.InvalidateLevels();
    EXPECT_EQ(levels.GetPending().GetSize(), 1);
    EXPECT_EQ(recorder.syncEvents, (std::vector<int>{0, 0}));
}

TEST_F(StarLevelManagerTest, AToplistAskedTwiceIsFetchedOnceAndThePlayersNewScorePassesFriends)
{
    ASSERT_TRUE(stub.backend.QueueAnswer(
        "AppStarLevelApi.getLevelToplist",
        "{\"result\": {\"entries\": [{\"userId\": 1, \"value\": 300}, {\"userId\": 2, \"value\": 200}]}}"));
    CStarLevelManager& levels = Manager();
    StarLevelRecorder other;
    // Three requests from two listeners while no answer is there: they share one call, and a
    // listener that asked twice is still told once.
    levels.GetLevelToplist(1, recorder);
    levels.GetLevelToplist(1, recorder);
    levels.GetLevelToplist(1, other);
    ASSERT_TRUE(Flush("AppStarLevelApi.getLevelToplist", 1));
    ASSERT_TRUE(PollUntil(stub.http, [&] { return !other.toplists.empty(); }));
    ASSERT_TRUE(stub.Settle());
    EXPECT_EQ(Calls("AppStarLevelApi.getLevelToplist"), 1u);
    const std::string answer = "[{\"userId\":1,\"value\":300},{\"userId\":2,\"value\":200}]";
    EXPECT_EQ(recorder.toplists, (std::vector<std::string>{answer}));
    EXPECT_EQ(other.toplists, (std::vector<std::string>{answer}));

    // The fetched toplist is cached, so a score of 350 can be held against 300 and 200 without
    // asking the backend. Both users are passed, and the player, who was not in the list, is saved
    // at its head.
    ASSERT_TRUE(levels.UpdateLevel(1, 350));
    EXPECT_EQ(recorder.beaten, (std::vector<long long>{1, 2}));
    EXPECT_EQ(File("toplist.dat-1"), "[{\"userId\":9,\"value\":350},{\"userId\":1,\"value\":300},"
                                     "{\"userId\":2,\"value\":200}]");
}

TEST_F(StarLevelManagerTest, AWipeEmptiesBothFilesAndLocksAgain)
{
    CStarLevelManager& levels = Manager();
    // 300 points unlock level 2 and queue an entry, so the wipe has something to undo in the
    // levels and in both files.
    ASSERT_TRUE(levels.UpdateLevel(2, 300));
    int wiped = 0;
    struct SWatcher
    {
        int& count;
        bool On(bool)
        {
            ++count;
            return true;
        }
    } watcher{wiped};
    CDerarEvents::ProgressionWiped.Add(&watcher, &SWatcher::On);
    levels.WipeProgression(STAR_PLAYER);
    // The watcher lives on the stack while the event outlives the test, so it has to be taken off
    // before it goes out of scope.
    CDerarEvents::ProgressionWiped.RemoveOwner(&watcher);
    // A wiped file is written as an empty list, not left with its old text.
    EXPECT_EQ(File(CStarLevelManager::mLevelsFileName), "[]");
    EXPECT_EQ(File(CStarLevelManager::mPendingFileName), "[]");
    EXPECT_TRUE(levels.GetLevel(2)->locked);
    EXPECT_EQ(wiped, 1);
}

// A result kept only with the payout it earned (the run ended between the two) is queued and
// kept like a played one, for the user whose levels are read; one already kept, or no better
// than the kept one, changes nothing.
TEST_F(StarLevelManagerTest, ResultsKeptOnlyWithTheirPayoutsAreRestoredForTheirUser)
{
    const std::string queued = "[{\"id\":1,\"score\":250,\"stars\":2,\"locked\":false}]";
    persistence.SaveText(CStarLevelManager::mPendingFileName, queued.c_str(), static_cast<unsigned int>(queued.size()),
                         STAR_PLAYER);
    CStarLevelManager& levels = Manager();
    std::vector<long long> asked;
    // The manager asks at once for the current user and again after a change of user, which is why
    // the answer depends on the id it passes.
    levels.SetKeptResults(
        [&asked](long long user)
        {
            asked.push_back(user);
            return user == STAR_PLAYER ? std::vector<std::pair<int, int>>{{1, 150}, {2, 120}, {77, 300}}
                                       : std::vector<std::pair<int, int>>{{3, 300}};
        });
    // The 250 comes from the pending file. The kept 150 for the same level is lower and changes
    // nothing.
    EXPECT_EQ(levels.GetLevel(1)->score, 250);
    EXPECT_EQ(levels.GetLevel(2)->score, 120);
    EXPECT_EQ(levels.GetLevel(2)->stars, 1);
    EXPECT_FALSE(levels.GetLevel(2)->locked);
    // Level 1 was pending already and level 2 was added with its 120 points; 77 is not a level of
    // the game and is left out.
    EXPECT_EQ(levels.GetPending().GetSize(), 2);
    EXPECT_NE(File(CStarLevelManager::mPendingFileName).find("{\"id\":2,\"score\":120,\"stars\":1,"), std::string::npos)
        << File(CStarLevelManager::mPendingFileName);

    SInternalStateChangedContent change;
    change.action = SInternalStateChangedContent::ACTION_USER_CHANGED;
    // Set before the event, because the manager asks the world for the current id when it hears of
    // the change.
    fixed.user = STAR_PLAYER + 1;
    CDerarEvents::InternalStateChanged.Emit(change);
    EXPECT_EQ(asked, (std::vector<long long>{STAR_PLAYER, STAR_PLAYER + 1}));
    EXPECT_EQ(levels.GetLevel(3)->stars, 3);
    // The first user's star on level 2 must not carry over to the second user.
    EXPECT_EQ(levels.GetLevel(2)->stars, 0);
}
} // namespace
