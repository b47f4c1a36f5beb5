/*
 * Follows a bundle from the tracking log through CTracker and the RPC sender to a captured HTTP
 * request, with answers written by the test. Track stores a call, PublishTracking sends one bundle
 * as a JSON array, and Answer replies to the newest request. The outcome shows in the log's table
 * and in the wait before the next attempt. Time comes from a manual clock, so a test moves it on
 * where a wait has to pass. The last test swaps in a log of its own to reach a case the real one
 * does not offer.
 */
#include "coretest/TempFolder.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CSender.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari-common/tracking/CTracker.h"
#include "vedozorari-common/tracking/CTrackingLog.h"
#include "vedozoraricommontest/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The id is the last member, directly before the closing brace. Answer relies on that when it cuts
// the ids out of a body.
std::string Call(int id)
{
    return "{\"jsonrpc\":\"2.0\",\"method\":\"AppApi.track\",\"id\":" + std::to_string(id) + "}";
}

struct TrackerFixture : public ::testing::Test
{
    // Member order matters: folder is declared before log, whose path needs it, and tracker comes
    // last because it takes sender, rpcData and log. The body fills rpcData only after the tracker
    // has been built.
    TrackerFixture() : log((folder.Path() + "tracklog.dat").c_str(), ITrackingLog::MODE_OPEN)
    {
        rpcData.sessionKey = "secret-session";
        rpcData.host = "backend";
        rpcData.path = "rpc";
        rpcData.port = 8080;
        // As the backend manager sets it.
        log.SetRetryCount(10000);
    }

    void Track(int id, ITrackingLog::EPriority priority = ITrackingLog::PRIORITY_NORMAL)
    {
        // Stubs send tracked calls with the session query; it is not stored.
        ASSERT_EQ(tracker.AddRequest(
                      JsonRpc::CRequest("backend", "rpc?_session=secret-session", 8080, Call(id).c_str()), priority),
                  0);
    }

    // Answers the newest POST, each element with its call's id: every call, or all but the last.
    void Answer(Http::CResponse::EStatus status, bool dropLast = false)
    {
        // Needs at least one request already sent.
        const size_t last = http.sent.size() - 1;
        const std::string body = http.Body(last);
        std::vector<std::string> ids;
        const std::string key = "\"id\":";
        // Takes the text between the key and the next brace. In "id":12} the key is 5 characters
        // long and the brace lies 7 after its start, so 7 - 5 = 2 characters are copied.
        for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + 1))
            ids.push_back(body.substr(at + key.size(), body.find('}', at) - at - key.size()));
        std::string answer = "[";
        // With dropLast the condition becomes i + 1 < size, so two ids give one element.
        for (size_t i = 0; i + (dropLast ? 1 : 0) < ids.size(); ++i)
            answer += std::string(i > 0 ? "," : "") + "{\"id\":" + ids[i] + ",\"result\":null}";
        answer += "]";
        http.Answer(last, status, "application/json", answer);
    }

    // Freed slots stay in the table, so its size would count too many.
    int OpenBundles()
    {
        int open = 0;
        for (const CTrackingLog::SBundleMeta& meta : log.GetTable())
            open += meta.state != CTrackingLog::STATE_FREE ? 1 : 0;
        return open;
    }

    TempFolder folder;
    ManualClock clock;
    CapturingHttpSender http;
    JsonRpc::CSender sender{&http, false, false, 20, 3};
    Vedozorari::SRpcData rpcData;
    CTrackingLog log;
    Vedozorari::CTracker tracker{sender, rpcData, log};
};
} // namespace

TEST_F(TrackerFixture, AnEmptyLogPublishesNothing)
{
    tracker.PublishTracking();
    EXPECT_TRUE(http.sent.empty());
    EXPECT_FALSE(tracker.IsPublishing());
}

TEST_F(TrackerFixture, ABundleLeavesAsOnePostWithoutTheSessionAndIsDeletedWhenAllAreAnswered)
{
    Track(1);
    Track(2);
    Track(3);
    tracker.PublishTracking();
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sendAllCalls, 1);
    EXPECT_EQ(http.Body(0), "[" + Call(1) + "," + Call(2) + "," + Call(3) + "]");
    const Http::CRequestHeader& header = http.sent[0].request->GetHeader();
    EXPECT_EQ(header.GetHost(), "backend");
    // The calls were tracked with a session query, but the batch goes to the plain path.
    EXPECT_EQ(header.GetPath(), "rpc");
    EXPECT_EQ(header.GetPort(), 8080);
    EXPECT_TRUE(tracker.IsPublishing());

    // Calls tracked meanwhile go to another bundle.
    Track(4);
    // Call 4 was added while the first bundle was in flight, so this answer covers calls 1 to 3
    // and one bundle stays open.
    Answer(Http::CResponse::STATUS_COMPLETED);
    EXPECT_FALSE(tracker.IsPublishing());
    EXPECT_EQ(OpenBundles(), 1);
    // -1 means that no wait is in force, as nothing has failed yet.
    EXPECT_EQ(tracker.GetWaitSeconds(), -1);

    tracker.PublishTracking();
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.Body(1), "[" + Call(4) + "]");
    Answer(Http::CResponse::STATUS_COMPLETED);
    EXPECT_EQ(OpenBundles(), 0);
}

TEST_F(TrackerFixture, FailuresPostponeTheBundleAndDoubleTheWaitUpToAnHour)
{
    Track(1);
    Track(2);
    std::vector<int64_t> waits;
    // The wait doubles from 1 to 2048 in twelve failures. The next step would be 4096 and is held
    // at 3600, which the fourteenth attempt repeats.
    for (int attempt = 0; attempt < 14; ++attempt)
    {
        tracker.PublishTracking();
        ASSERT_EQ(http.sent.size(), static_cast<size_t>(attempt + 1));
        // One call of the batch gets no element.
        Answer(Http::CResponse::STATUS_COMPLETED, true);
        EXPECT_EQ(OpenBundles(), 1);
        waits.push_back(tracker.GetWaitSeconds());
        // Not before more than the wait has passed.
        clock.Advance(static_cast<double>(tracker.GetWaitSeconds()));
        // Exactly the wait has passed and nothing may leave yet. The one second added below lets
        // the next pass send.
        tracker.PublishTracking();
        EXPECT_EQ(http.sent.size(), static_cast<size_t>(attempt + 1));
        clock.Advance(1);
    }
    EXPECT_EQ(waits, (std::vector<int64_t>{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 3600, 3600}));

    // A success lets the next failure start at 1 s again; the wait in force stays.
    tracker.PublishTracking();
    // Both calls get an element this time, so the bundle that failed fourteen times is deleted.
    Answer(Http::CResponse::STATUS_COMPLETED);
    EXPECT_EQ(OpenBundles(), 0);
    EXPECT_EQ(tracker.GetWaitSeconds(), 3600);
    Track(3);
    // One second more than the 3600 still in force, or the next publish would send nothing.
    clock.Advance(3601);
    tracker.PublishTracking();
    Answer(Http::CResponse::STATUS_TIMED_OUT);
    EXPECT_EQ(tracker.GetWaitSeconds(), 1);
}

TEST_F(TrackerFixture, AnErrorElementStillCountsAsDelivered)
{
    Track(1);
    tracker.PublishTracking();
    // An error for the call is an answer all the same. Sending it again would only bring the same
    // call back to the backend.
    http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", "[{\"id\":1,\"error\":{\"code\":-1}}]");
    EXPECT_EQ(OpenBundles(), 0);
}

TEST_F(TrackerFixture, ATrackerGoneWithABundleInFlightHearsNoAnswer)
{
    Track(1);
    {
        // Shares sender and log with the fixture but dies before the answer. Its request must not
        // lead back to it, so the sender has to forget it by then.
        Vedozorari::CTracker other(sender, rpcData, log);
        other.PublishTracking();
        ASSERT_EQ(http.sent.size(), 1u);
    }
    Answer(Http::CResponse::STATUS_COMPLETED);
    // Nobody completed the bundle: it is sent again after a restart.
    EXPECT_EQ(OpenBundles(), 1);
}

namespace
{
// A log that hands out one bundle without records.
class EmptyBundleLog : public ITrackingLog
{
public:
    void Close() override {}
    int AppendRecord(const void*, int, EPriority) override { return 0; }
    // Offers bundle 0 on each call, while GetRecordCount reports no records in it.
    int ExpidateBundle(int* bundle, EPriority* priority) override
    {
        *bundle = 0;
        *priority = PRIORITY_LOW;
        return 0;
    }
    // The comma expression counts the call and then returns 0 for success.
    int CompleteBundle(int) override { return ++completed, 0; }
    int PostponeBundle(int) override { return ++postponed, 0; }
    void SetCapacity(EPriority, int) override {}
    void SetRetryCount(int) override {}
    int GetRecordCount(int) override { return 0; }
    const void* GetRecord(int, int, int*) override { return nullptr; }
    const void* NextRecord(int, const void*, int*) override { return nullptr; }

    int completed = 0;
    int postponed = 0;
};
} // namespace

TEST(Tracker, AnOpenBundleWithoutRecordsIsPostponedWithoutACall)
{
    ManualClock clock;
    CapturingHttpSender http;
    JsonRpc::CSender sender(&http, false, false, 20, 3);
    Vedozorari::SRpcData rpcData;
    EmptyBundleLog log;
    Vedozorari::CTracker tracker(sender, rpcData, log);
    tracker.PublishTracking();
    EXPECT_TRUE(http.sent.empty());
    // The bundle is given back, not completed: nothing was delivered. The tracker must also be
    // idle again, since no answer will arrive to end the publishing.
    EXPECT_EQ(log.postponed, 1);
    EXPECT_EQ(log.completed, 0);
    EXPECT_FALSE(tracker.IsPublishing());
}
