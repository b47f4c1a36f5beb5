/*
 * Runs the tracker over real HTTP against a local test backend that can be told to spoil its next
 * answer. Each case tracks two calls, publishes them as one bundle and polls until the tracker is
 * idle, then checks whether the log has let the bundle go. A bundle that survives is published
 * again without a fault, so the next case starts with nothing open. Log, tracker and backend are
 * shared by the cases.
 */
#include "coretest/TempFolder.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CSender.h"
#include "jsonrpctest/TestBackend.h"
#include "jsonrpctest/TransportPolling.h"
#include "jsonrpctest/WatchedHttpSender.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari-common/tracking/CTracker.h"
#include "vedozorari-common/tracking/CTrackingLog.h"
#include "vedozoraricommontest/ManualClock.h"

#include <gtest/gtest.h>

#include <string>

TEST(TrackerWithBackend, OnlyAFullyAnsweredBundleIsDeleted)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    ManualClock clock;
    Http::CHttpCurlAsyncSender http;
    // Only the batch of the delay case has a short timeout.
    WatchedHttpSender watched(http);
    JsonRpc::CSender sender(&watched, true, false, WatchedHttpSender::ANSWER_TIMEOUT_SECONDS, 3);
    Vedozorari::SRpcData rpcData;
    rpcData.sessionKey = "secret";
    rpcData.host = "127.0.0.1";
    rpcData.path = "rpc";
    rpcData.port = backend.Port();
    CTrackingLog log((folder.Path() + "tracklog.dat").c_str(), ITrackingLog::MODE_OPEN);
    Vedozorari::CTracker tracker(sender, rpcData, log);

    struct SCase
    {
        const char* fault;
        bool deleted;
    };
    // An error for a single call still answers it, so that bundle goes. Answers that are cut
    // short, have the wrong form, come too late or do not come at all keep it.
    const SCase cases[] = {
        {"", true},
        {"{\"fault\":\"error\",\"indices\":[1]}", true},
        {"{\"fault\":\"gzip\"}", true},
        {"{\"fault\":\"short\"}", false},
        {"{\"fault\":\"object\"}", false},
        {"{\"fault\":\"content_type\"}", false},
        {"{\"fault\":\"html500\"}", false},
        {"{\"fault\":\"close\"}", false},
        {"{\"fault\":\"delay\",\"seconds\":2}", false},
    };
    int callId = 0;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.fault);
        if (test.fault[0] != '\0')
        {
            // Queued before publishing, so that the fault is in place when the batch arrives.
            ASSERT_TRUE(watched.QueueFault(backend, test.fault));
        }
        // The ids run on over the cases, so no two tracked calls share one.
        for (int i = 0; i < 2; ++i)
        {
            const std::string call =
                "{\"jsonrpc\":\"2.0\",\"method\":\"AppApi.track\",\"id\":" + std::to_string(++callId) + "}";
            ASSERT_EQ(
                tracker.AddRequest(JsonRpc::CRequest("127.0.0.1", "rpc?_session=secret", backend.Port(), call.c_str()),
                                   ITrackingLog::PRIORITY_HIGH),
                0);
        }
        // Longer than 3600 s, the longest wait after failures. A wait left by an earlier case
        // stays in force even after a success and would otherwise hold this bundle back.
        clock.Advance(4000);
        tracker.PublishTracking();
        ASSERT_TRUE(tracker.IsPublishing());
        // The transfer advances while http is polled, and the tracker stops publishing once it has
        // handled the answer or the failure.
        ASSERT_TRUE(PollUntil(http, [&] { return !tracker.IsPublishing(); }));

        int open = 0;
        for (const CTrackingLog::SBundleMeta& meta : log.GetTable())
            open += meta.state != CTrackingLog::STATE_FREE ? 1 : 0;
        // Both calls sit in one bundle, so a failure leaves exactly one slot that is not free.
        EXPECT_EQ(open, test.deleted ? 0 : 1);
        if (!test.deleted)
        {
            // Sent again after the wait, now without a fault, the bundle goes.
            clock.Advance(4000);
            tracker.PublishTracking();
            ASSERT_TRUE(PollUntil(http, [&] { return !tracker.IsPublishing(); }));
            EXPECT_TRUE(log.GetTable().empty() || log.GetTable()[0].state == CTrackingLog::STATE_FREE);
        }
    }

    // Every batch went to the bare path, without the session.
    const std::string batches = backend.BatchLog();
    // The key is in rpcData and in the path of each tracked request, so its absence shows that the
    // batch uses neither.
    EXPECT_EQ(batches.find("secret"), std::string::npos);
    EXPECT_NE(batches.find("\"path\": \"/rpc\", \"query\": \"\""), std::string::npos);
}
