/*
 * Tests the manager that tracks which level the player and their friends have reached, with a
 * cache file per user and a backend behind it. The fixture supplies a stub backend, a temporary
 * folder for the cache, a settable clock and user id, and a listener that records what it is told.
 * A test usually writes a cache file or queues a backend answer, then asks for a range of levels
 * or emits an event, and checks the listener, the cached state and the number of backend calls.
 * The file has to be written before the first call of Manager(), which builds the object under
 * test.
 */
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "derar/progression/CStarLevelUserProgressionManager.h"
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

// CacheFile and the expected texts below spell these two values out as 9, 1000000 and, with the
// validity time added, 1021600, so they can't be changed here alone.
const long long PLAYER = 9;
const long long NOW = 1000000;

// Serves as both the user id provider and the clock. Tests switch user or move time by assigning
// the fields.
class Fixed : public Vedozorari::ICoreUserIdProvider, public Vedozorari::ITimeProvider
{
public:
    long long GetCoreUserId() override { return user; }
    long long GetSecsSince1970() override { return now; }
    long long user = PLAYER;
    long long now = NOW;
};

// Each list as "user@level" texts.
std::vector<std::string> Names(const CVector<CUserProgression>& list)
{
    std::vector<std::string> names;
    for (const CUserProgression& entry : list)
        names.push_back(std::to_string(entry.userId) + "@" + std::to_string(entry.levelId));
    return names;
}

// Stores one element per notification, so the outer size tells how often the listener was called
// and the inner lists tell with what. A call with an empty list can thus be told from no call.
class Recorder : public IStarLevelUserProgressionManagerListener
{
public:
    void OnUsersPassed(const CVector<CUserProgression>& users) override { passed.push_back(Names(users)); }
    void OnGetFriendProgression(const CVector<CUserProgression>& list) override { answers.push_back(Names(list)); }
    void OnGetFriendProgressionError() override { ++errors; }
    std::vector<std::vector<std::string>> passed;
    std::vector<std::vector<std::string>> answers;
    int errors = 0;
};

// A cache file of version 1 expiring at the given time, the player at a level and friends
// cached at levels.
std::string CacheFile(long long expires, long long playerLevel, const std::string& levelIds,
                      const std::string& progressions, int version = 1)
{
    // levelIds and progressions are inserted as raw JSON, which lets a test put in elements of the
    // wrong type. The player's own entry always has user 9 and timestamp 5, whichever user the
    // file is saved for.
    return "{\"version\":" + std::to_string(version) + ",\"cacheExpireTime\":" + std::to_string(expires) +
           ",\"localUserProgression\":{\"userId\":9,\"levelId\":" + std::to_string(playerLevel) +
           ",\"timestamp\":5},\"cachedLevelIDs\":" + levelIds + ",\"cachedProgressions\":" + progressions + "}";
}

class UserProgressionTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a session.
    void SetUp() override { ASSERT_GT(stub.SignIn(), 0); }

    // Builds the manager on first use, so a test can prepare the cache file beforehand. After
    // manager.reset() the next call builds a new one, which stands for a restart of the app.
    CStarLevelUserProgressionManager& Manager()
    {
        if (!manager)
            manager = std::make_unique<CStarLevelUserProgressionManager>(stub.rpcData, stub.api, persistence, fixed,
                                                                         fixed, recorder);
        return *manager;
    }
    void WriteCache(const std::string& text, long long user = PLAYER)
    {
        persistence.SaveText(CStarLevelUserProgressionManager::mCacheFileName, text.c_str(), 0, user);
    }
    std::string ReadCache(long long user = PLAYER)
    {
        std::string text;
        persistence.LoadText(CStarLevelUserProgressionManager::mCacheFileName, text, user);
        return text;
    }
    // Counts how often the method name appears in the backend's log of calls, moving on by one
    // character after each match.
    size_t BackendCalls()
    {
        const std::string calls = stub.backend.Calls("AppStarLevelApi.getUserProgressions");
        size_t count = 0;
        for (size_t at = calls.find("getUserProgressions"); at != std::string::npos;
             at = calls.find("getUserProgressions", at + 1))
            ++count;
        return count;
    }
    // Asks for the range and waits until the listener heard of it.
    void Ask(int first, int last)
    {
        // Counted before the request, because an answer from the cache arrives during
        // GetUserProgression itself. Answers and errors are added together, so either one ends the
        // wait.
        const size_t heard = recorder.answers.size() + static_cast<size_t>(recorder.errors);
        Manager().GetUserProgression(first, last);
        stub.sender.SendAll(true);
        // An assertion that fails here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(PollUntil(stub.http,
                              [&] { return recorder.answers.size() + static_cast<size_t>(recorder.errors) > heard; }));
    }
    void QueueEntries(const std::string& entries)
    {
        ASSERT_TRUE(stub.backend.QueueAnswer("AppStarLevelApi.getUserProgressions",
                                             "{\"result\":{\"entries\":" + entries + "}}"));
    }

    // The manager is built from references to the members above it. Being declared last it is
    // destroyed first, and the folder comes before the persistence that takes its path.
    StubBackend stub;
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
    Fixed fixed;
    Recorder recorder;
    std::unique_ptr<CStarLevelUserProgressionManager> manager;
};

TEST_F(UserProgressionTest, AnAnsweredRangeIsServedFromTheCacheForSixHoursThenAskedAgain)
{
    QueueEntries("[{\"userId\":1,\"levelId\":3,\"timestamp\":7},{\"userId\":2,\"levelId\":2,\"timestamp\":8}]");
    Ask(1, 20);
    EXPECT_EQ(BackendCalls(), 1u);
    // The answer is ordered by level, not as the backend sent it: user 2 at level 2 comes before
    // user 1 at level 3.
    const std::vector<std::string> expected = {"2@2", "1@3"};
    ASSERT_EQ(recorder.answers.size(), 1u);
    EXPECT_EQ(recorder.answers[0], expected);
    EXPECT_NE(stub.backend.Calls("AppStarLevelApi.getUserProgressions").find("[1,20,150]"), std::string::npos);

    // The validity time is 21600 seconds. One second before it ends, at 1021599, the cache still
    // answers; at 1021600 it has expired and the backend is asked again.
    fixed.now = NOW + CStarLevelUserProgressionManager::mCacheValidityTime - 1;
    Manager().GetUserProgression(1, 20);
    // A smaller range inside the cached 1 to 20 needs no request either. Both friends are at
    // levels 2 and 3, so the list is the same.
    Manager().GetUserProgression(2, 3);
    ASSERT_EQ(recorder.answers.size(), 3u);
    EXPECT_EQ(recorder.answers[1], expected);
    EXPECT_EQ(recorder.answers[2], expected);
    EXPECT_EQ(BackendCalls(), 1u);

    fixed.now = NOW + CStarLevelUserProgressionManager::mCacheValidityTime;
    Ask(1, 20);
    EXPECT_EQ(BackendCalls(), 2u);
}

TEST_F(UserProgressionTest, AnEmptyRangeIsAnsweredAtOnceAndATooWideOneIsRefused)
{
    WriteCache(CacheFile(NOW + 100, 0, "[]", "[]"));
    // The first level lies above the last, so there is nothing to look up: the listener gets an
    // empty list within the call, not an error.
    Manager().GetUserProgression(5, 4);
    ASSERT_EQ(recorder.answers.size(), 1u);
    EXPECT_TRUE(recorder.answers[0].empty());
    LogCapture log(CLog::LEVEL_NONE);
    // This range ends at the largest int. It is refused with an error before a request is made or
    // a level is marked as cached.
    Manager().GetUserProgression(1, 2147483647);
    EXPECT_EQ(recorder.errors, 1);
    EXPECT_EQ(Manager().GetCachedLevelIds().GetSize(), 0);
    EXPECT_EQ(BackendCalls(), 0u);
}

TEST_F(UserProgressionTest, AFriendReportedHigherIsCachedOnlyAtTheNewLevelAndThePlayerNeverAsAFriend)
{
    // An expiry time of 0 is long past, so the request goes to the backend although the file
    // covers levels 9 to 12. The player starts at 4 and friend 1 at 9.
    WriteCache(CacheFile(0, 4, "[9,10,11,12]", "[{\"userId\":1,\"levelId\":9,\"timestamp\":1}]"));
    // The player's entry comes twice, but passing friend 1 is reported once: the first entry moves
    // the player from 4 to 11, and the second brings no higher level.
    QueueEntries("[{\"userId\":9,\"levelId\":11,\"timestamp\":50},{\"userId\":1,\"levelId\":12,\"timestamp\":2},"
                 "{\"userId\":9,\"levelId\":11,\"timestamp\":50}]");
    Ask(9, 12);
    // The old entry at level 9 has to go when the friend turns up at 12, or the same friend would
    // be listed at two levels.
    EXPECT_EQ(Manager().GetCachedProgressions(9).GetSize(), 0);
    ASSERT_EQ(Manager().GetCachedProgressions(12).GetSize(), 1);
    EXPECT_EQ(Manager().GetCachedProgressions(11).GetSize(), 0);
    EXPECT_EQ(recorder.answers.back(), (std::vector<std::string>{"1@12"}));
    // The player's own entry moved them on, passing the friend then at level 9.
    EXPECT_EQ(Manager().GetLocalProgression().levelId, 11);
    EXPECT_EQ(Manager().GetLocalProgression().timestamp, 50);
    EXPECT_EQ(recorder.passed, (std::vector<std::vector<std::string>>{{"1@9"}}));
    EXPECT_EQ(Manager().GetCacheExpireTime(), NOW + CStarLevelUserProgressionManager::mCacheValidityTime);
}

TEST_F(UserProgressionTest, ReachingALevelReportsTheFriendsPassedOnTheWay)
{
    WriteCache(
        CacheFile(NOW + 100, 10, "[10,11,12,13]",
                  "[{\"userId\":1,\"levelId\":10,\"timestamp\":1},{\"userId\":2,\"levelId\":11,\"timestamp\":1},"
                  "{\"userId\":4,\"levelId\":11,\"timestamp\":1},{\"userId\":3,\"levelId\":13,\"timestamp\":1}]"));
    // Builds the manager now; otherwise nothing would be listening when the first event is
    // emitted.
    Manager();
    struct SStep
    {
        int level;
        std::vector<std::string> passed;
        long long localLevel;
    };
    // From 10 to 12 the player passes the friend at the starting level 10 and both at 11. Reaching
    // 12 again or reporting 5 passes nobody and keeps 12, as the level never goes down. From 12 to
    // 14 only the friend at 13 is new; those passed earlier are not reported again.
    const SStep steps[] = {{12, {"1@10", "2@11", "4@11"}, 12}, {12, {}, 12}, {5, {}, 12}, {14, {"3@13"}, 14}};
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.level);
        recorder.passed.clear();
        CDerarEvents::StarLevelUpdated.Emit(step.level);
        // When nobody was passed, the listener must not be called at all, not even with an empty
        // list.
        if (step.passed.empty())
            EXPECT_TRUE(recorder.passed.empty());
        else
            EXPECT_EQ(recorder.passed, (std::vector<std::vector<std::string>>{step.passed}));
        EXPECT_EQ(Manager().GetLocalProgression().levelId, step.localLevel);
    }
    // A level reached through the event takes its timestamp from the clock, and the file already
    // holds it without a separate save.
    EXPECT_EQ(Manager().GetLocalProgression().timestamp, NOW);
    EXPECT_NE(ReadCache().find("\"localUserProgression\":{\"userId\":9,\"levelId\":14,\"timestamp\":1000000}"),
              std::string::npos);
}

TEST_F(UserProgressionTest, AFailedRequestFallsBackToAnExpiredCacheThatCoversTheRange)
{
    // Expired by one second, so the backend is asked first. Only when that fails is the old cache
    // used, and only if it holds every level of the range.
    WriteCache(CacheFile(NOW - 1, 0, "[1,2,3]", "[{\"userId\":1,\"levelId\":2,\"timestamp\":1}]"));
    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\": \"error\"}"));
    Ask(1, 3);
    EXPECT_EQ(recorder.errors, 0);
    EXPECT_EQ(recorder.answers.back(), (std::vector<std::string>{"1@2"}));
    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\": \"error\"}"));
    // Level 4 is not among the cached 1, 2 and 3, so this time the failure reaches the listener as
    // an error.
    Ask(1, 4);
    EXPECT_EQ(recorder.errors, 1);
}

TEST_F(UserProgressionTest, TheCacheFileSurvivesARestartAndOnlyVersionOneIsRead)
{
    QueueEntries("[{\"userId\":1,\"levelId\":3,\"timestamp\":7},{\"userId\":0,\"levelId\":0,\"timestamp\":0}]");
    Ask(1, 3);
    const std::string saved = ReadCache();
    // The cached levels are the whole range asked for, 1 to 3, including those without friends.
    // The entry at level 0 is written to the file too, but is dropped when the file is read back.
    EXPECT_EQ(saved, "{\"version\":1,\"cacheExpireTime\":1021600,\"localUserProgression\":{\"userId\":9,\"levelId\":0,"
                     "\"timestamp\":0},\"cachedLevelIDs\":[1,2,3],\"cachedProgressions\":[{\"userId\":1,\"levelId\":3,"
                     "\"timestamp\":7},{\"userId\":0,\"levelId\":0,\"timestamp\":0}]}");
    struct SCase
    {
        std::string text;
        int cachedLevels;
        int friendsAtThree;
    };
    // Version 2 and a version given as text are both ignored, leaving an empty cache. The last
    // case has the same content as the second but with version 1: the level "x" still counts as an
    // element, giving 2, and the entry without a timestamp is accepted.
    const SCase cases[] = {
        {saved, 3, 1},
        {CacheFile(NOW + 5, 0, "[1,\"x\"]", "[{\"userId\":1,\"levelId\":3},{\"userId\":2,\"levelId\":0}]", 2), 0, 0},
        {"{\"version\":\"1\"}", 0, 0},
        {"not json", 0, 0},
        {CacheFile(NOW + 5, 0, "[1,\"x\"]", "[{\"userId\":1,\"levelId\":3},{\"userId\":2,\"levelId\":0}]"), 2, 1},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.text);
        // Dropping the manager makes the next Manager() call read the file written here instead of
        // keeping the state of the previous case.
        manager.reset();
        WriteCache(test.text);
        LogCapture log(CLog::LEVEL_NONE);
        EXPECT_EQ(Manager().GetCachedLevelIds().GetSize(), test.cachedLevels);
        EXPECT_EQ(Manager().GetCachedProgressions(3).GetSize(), test.friendsAtThree);
        // Entries at level 0 are not kept.
        EXPECT_EQ(Manager().GetCachedProgressions(0).GetSize(), 0);
    }
}

TEST_F(UserProgressionTest, AnotherUserLoadsTheirOwnCacheAndAnUpdatedIdStartsEmptyWithoutWriting)
{
    // Each user has a file of their own: the player's covers level 3, that of user 77 covers 6 and
    // 7.
    WriteCache(CacheFile(NOW + 100, 3, "[3]", "[{\"userId\":1,\"levelId\":3,\"timestamp\":1}]"));
    WriteCache(CacheFile(NOW + 100, 6, "[6,7]", "[{\"userId\":2,\"levelId\":7,\"timestamp\":1}]"), 77);
    Manager();
    // A request in flight when the user changes is answered to nobody.
    QueueEntries("[{\"userId\":5,\"levelId\":40,\"timestamp\":1}]");
    // Only started here. Its answer is not processed until Settle below, after the user has
    // changed twice over.
    Manager().GetUserProgression(40, 41);

    SInternalStateChangedContent change;
    change.action = SInternalStateChangedContent::ACTION_USER_CHANGED;
    // Changed before the event goes out, so that the manager finds user 77 when it reacts.
    fixed.user = 77;
    CDerarEvents::InternalStateChanged.Emit(change);
    EXPECT_EQ(Manager().GetCachedLevelIds().GetSize(), 2);
    EXPECT_EQ(Manager().GetCachedProgressions(7).GetSize(), 1);

    // Kept for comparison: ACTION_USER_UPDATED empties the state in memory, but the file of user
    // 77 has to stay as it was.
    const std::string before = ReadCache(77);
    change.action = SInternalStateChangedContent::ACTION_USER_UPDATED;
    CDerarEvents::InternalStateChanged.Emit(change);
    EXPECT_EQ(Manager().GetCachedLevelIds().GetSize(), 0);
    EXPECT_EQ(Manager().GetLocalProgression().userId, 77);
    EXPECT_EQ(Manager().GetLocalProgression().levelId, 0);
    EXPECT_EQ(Manager().GetCacheExpireTime(), 0);
    EXPECT_EQ(ReadCache(77), before);

    // Its answer has arrived and was dropped.
    ASSERT_TRUE(stub.Settle());
    // The one call shows that the request did reach the backend, so the missing answer was dropped
    // and not merely never asked for.
    EXPECT_EQ(BackendCalls(), 1u);
    EXPECT_TRUE(recorder.answers.empty());
    EXPECT_EQ(Manager().GetCachedProgressions(40).GetSize(), 0);
}
} // namespace
