/*
 * Drives a batching JSON-RPC sender against an HTTP sender that performs nothing, and checks the
 * posts it makes and what its listeners hear. A test queues calls with AddRequest, turns them into
 * posts with SendAll, then plays the server through Answer, which runs the listeners before it
 * returns, so results can be checked at once without threads or waiting. Two numbers run side by
 * side: the "id" inside a call's JSON, which pairs answer elements with calls, and the number
 * AddRequest returns, which listeners hear. Answer finds a post by its index, so sending must come
 * first.
 */
#include "coretest/LogCapture.h"
#include "json/CJsonNode.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/CSender.h"
#include "jsonrpc/rpc/IResponseListener.h"
#include "jsonrpc/rpc/IRpcStatisticsListener.h"
#include "jsonrpctest/CapturingHttpSender.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// One OnResponse call reduced to plain values, so that a test can check it after the callback has
// returned and the response may be gone.
struct SHeard
{
    int id;
    JsonRpc::CResponse::EStatus status;
    // The element's "id" member, -1 without a node.
    long long elementId;
};

// Appends in order of arrival: an index into heard tells when a call was heard, not which call it
// was.
class RecordingListener : public JsonRpc::IResponseListener
{
public:
    void OnResponse(const JsonRpc::CResponse& response, int requestId) override
    {
        long long elementId = -1;
        if (response.GetNode() != nullptr)
        {
            // An element without an "id" gives -2, which keeps it apart from -1, a response that
            // carries no element at all.
            const Json::CJsonNode* id = response.GetNode()->GetObjectValue("id");
            elementId = id != nullptr ? id->GetInteger() : -2;
        }
        heard.push_back(SHeard{requestId, response.GetStatus(), elementId});
    }

    std::vector<SHeard> heard;
};

// Keeps one entry per callback, so the length shows how often the sender reported as well as what.
class RecordingStatistics : public JsonRpc::IRpcStatisticsListener
{
public:
    void OnRequestComplete(SJsonRpcStatisticsData& data) override { statuses.push_back(data.status); }
    std::vector<int> statuses;
};

// Posted bodies are compared with this text byte for byte, so the member order and the missing
// spaces matter.
std::string Call(int id) { return "{\"jsonrpc\":\"2.0\",\"method\":\"Api.m\",\"id\":" + std::to_string(id) + "}"; }

// The id goes into the JSON only. AddRequest numbers calls on its own, from 0: in the first test
// Request(1) gets 0.
JsonRpc::CRequest Request(int id, const char* path = "rpc")
{
    return JsonRpc::CRequest("host", path, 80, Call(id).c_str());
}

struct SenderFixture : public ::testing::Test
{
    // Declared before the sender so that it is destroyed after it: the sender's destructor still
    // calls the HTTP sender to unregister.
    CapturingHttpSender http;
    // The first test finds these values again on its post: gzip on, HTTPS off, a timeout of 20
    // seconds and tag 3.
    JsonRpc::CSender sender{&http, true, false, 20, 3};
    RecordingListener listener;
};
} // namespace

TEST_F(SenderFixture, PostsOneArrayPerEndpointInKeyOrder)
{
    // With nothing queued no post is made, not even one with an empty array.
    sender.SendAll(false);
    EXPECT_TRUE(http.sent.empty());

    // The query is part of the endpoint, so this call gets a post of its own. It is queued first
    // but posted second, because posts follow the sorted keys and not the order of queueing.
    EXPECT_EQ(sender.AddRequest(Request(1, "rpc?_session=key"), &listener), 0);
    EXPECT_EQ(sender.AddRequest(Request(2), &listener), 1);
    EXPECT_EQ(sender.AddRequest(Request(3), &listener), 2);
    // A null listener is accepted: the call still takes a number and is sent with the others.
    EXPECT_EQ(sender.AddRequest(Request(4), nullptr), 3);
    sender.SendAll(false);
    // With false the sender hands its posts over but does not call the transport's own SendAll.
    EXPECT_EQ(http.sendAllCalls, 0);

    // Asserted rather than expected, because the lines below index into sent.
    ASSERT_EQ(http.sent.size(), 2u);
    // "host:80rpc" sorts before "host:80rpc?_session=key".
    EXPECT_EQ(http.Body(0), "[" + Call(2) + "," + Call(3) + "," + Call(4) + "]");
    EXPECT_EQ(http.Body(1), "[" + Call(1) + "]");
    const Http::CRequest& post = *http.sent[1].request;
    EXPECT_EQ(post.GetHeader().GetPacketType(), Http::PACKET_TYPE_POST);
    EXPECT_EQ(post.GetHeader().GetContentType(), "application/json");
    EXPECT_EQ(post.GetHeader().GetHost(), "host");
    EXPECT_EQ(post.GetHeader().GetPath(), "rpc?_session=key");
    EXPECT_EQ(post.GetHeader().GetPort(), 80);
    EXPECT_TRUE(post.IsGzip());
    EXPECT_FALSE(post.IsHttps());
    EXPECT_EQ(post.GetTimeoutSeconds(), 20);
    EXPECT_EQ(post.GetTag(), 3);

    // The earlier send emptied the queue, so no third post appears, yet true still reaches the
    // transport's SendAll once.
    sender.SendAll(true);
    EXPECT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.sendAllCalls, 1);
}

TEST(Sender, ElementsGoToCallsByTheirIdsInAnyOrder)
{
    const JsonRpc::CResponse::EStatus ok = JsonRpc::CResponse::STATUS_ANSWERED;
    const JsonRpc::CResponse::EStatus error = JsonRpc::CResponse::STATUS_ERROR;
    struct SCase
    {
        const char* name;
        const char* body;
        // What calls 1, 2 and 3 hear, and the "id" of the element each gets (-1 none).
        JsonRpc::CResponse::EStatus expected[3];
        long long elementIds[3];
        // Part of the one line logged; null when nothing is.
        const char* logged;
    };
    // An element with an "error" member still counts as an answer; it only adds a log line. A call
    // answered twice gets neither element: ids 2, 1, 2, 3 leave call 2 with an error. An id must
    // match in type too: in "unknown ids" the elements 9, "2", {}, 7 and null make the five that
    // belong to no call, and the text "2" does not answer call 2.
    const SCase cases[] = {
        {"in order", "[{\"id\":1},{\"id\":2},{\"id\":3}]", {ok, ok, ok}, {1, 2, 3}, nullptr},
        {"reversed", "[{\"id\":3},{\"id\":2},{\"id\":1}]", {ok, ok, ok}, {1, 2, 3}, nullptr},
        {"shuffled, with an error",
         "[{\"id\":2},{\"id\":3,\"error\":{}},{\"id\":1}]",
         {ok, ok, ok},
         {1, 2, 3},
         "1 of 3 calls"},
        {"one missing", "[{\"id\":3},{\"id\":1}]", {ok, error, ok}, {1, -1, 3}, "left 1 of 3 calls unanswered"},
        {"one twice",
         "[{\"id\":2},{\"id\":1},{\"id\":2},{\"id\":3}]",
         {ok, error, ok},
         {1, -1, 3},
         "answered 1 calls more than once"},
        {"unknown ids",
         "[{\"id\":9},{\"id\":1},{\"id\":\"2\"},{},7,{\"id\":3},{\"id\":null}]",
         {ok, error, ok},
         {1, -1, 3},
         "answered 5 elements with an id not asked for"},
        {"no ids", "[{},{},{}]", {error, error, error}, {-1, -1, -1}, "with an id not asked for"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        LogCapture log;
        CapturingHttpSender http;
        // A new sender for each case, since one sender logs a kind of bad answer once: "unknown
        // ids" and "no ids" expect the same kind of line.
        JsonRpc::CSender sender(&http, false, false, 20, 3);
        RecordingListener listener;
        for (int i = 1; i <= 3; ++i)
            sender.AddRequest(Request(i), &listener);
        sender.SendAll(false);
        // The charset parameter after the media type must not make the sender refuse the answer.
        http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json; charset=utf-8", test.body);
        ASSERT_EQ(listener.heard.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            // Calls hear in the order they were queued, not in the order of the elements: the
            // reversed answer still gives numbers 0, 1, 2 with elements 1, 2, 3.
            EXPECT_EQ(listener.heard[i].id, i);
            EXPECT_EQ(listener.heard[i].status, test.expected[i]);
            EXPECT_EQ(listener.heard[i].elementId, test.elementIds[i]);
        }
        if (test.logged != nullptr)
            EXPECT_TRUE(log.Contains(test.logged)) << ::testing::PrintToString(log.Messages());
        else
            EXPECT_TRUE(log.Messages().empty()) << ::testing::PrintToString(log.Messages());
        // The batch is done: the same answer again is ignored.
        http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", test.body);
        EXPECT_EQ(listener.heard.size(), 3u);
    }
}

// One call has no id and two share id 4, so ids cannot pair this batch and position does: element
// 30 goes to the first call, 20 to the second, and the third, with no element left, hears an
// error. The ids 30 and 20 match no call and are not held against the answer.
TEST_F(SenderFixture, CallsThatNoIdTellsApartAreMatchedByPosition)
{
    sender.AddRequest(JsonRpc::CRequest("host", "rpc", 80, "{\"method\":\"Api.m\"}"), &listener);
    sender.AddRequest(Request(4), &listener);
    sender.AddRequest(Request(4), &listener);
    sender.SendAll(false);
    http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", "[{\"id\":30},{\"id\":20}]");
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[0].elementId, 30);
    EXPECT_EQ(listener.heard[1].elementId, 20);
    EXPECT_EQ(listener.heard[2].status, JsonRpc::CResponse::STATUS_ERROR);
}

TEST(Sender, AnswersWithoutAReadableArrayFailTheWholeBatch)
{
    typedef JsonRpc::IRpcStatisticsListener::SJsonRpcStatisticsData SData;
    struct SCase
    {
        const char* name;
        Http::CResponse::EStatus transport;
        const char* contentType;
        const char* body;
        JsonRpc::CResponse::EStatus expected[3];
        // What the statistics listener gets for the whole batch. It follows the transport's
        // outcome and not the content: broken JSON fails every call but still counts as completed.
        int statistics;
    };
    const JsonRpc::CResponse::EStatus ok = JsonRpc::CResponse::STATUS_ANSWERED;
    const JsonRpc::CResponse::EStatus error = JsonRpc::CResponse::STATUS_ERROR;
    // Calls hear a timeout when the transport timed out; a failed or cancelled transport gives
    // them a plain error.
    const JsonRpc::CResponse::EStatus late = JsonRpc::CResponse::STATUS_TIMED_OUT;
    // In "short array" the ids 1 and 0 still find their calls, so two calls succeed and only call
    // 2 fails: a missing element does not spoil the rest of the batch.
    const SCase cases[] = {
        {"timed out",
         Http::CResponse::STATUS_TIMED_OUT,
         "application/json",
         "[{},{},{}]",
         {late, late, late},
         SData::STATUS_TIMED_OUT},
        {"failed",
         Http::CResponse::STATUS_FAILED,
         "application/json",
         "[{},{},{}]",
         {error, error, error},
         SData::STATUS_FAILED},
        {"cancelled",
         Http::CResponse::STATUS_CANCELLED,
         "application/json",
         "[{},{},{}]",
         {error, error, error},
         SData::STATUS_FAILED},
        {"HTML page",
         Http::CResponse::STATUS_COMPLETED,
         "text/html",
         "[{},{},{}]",
         {error, error, error},
         SData::STATUS_COMPLETED},
        {"no content type",
         Http::CResponse::STATUS_COMPLETED,
         "",
         "[{},{},{}]",
         {error, error, error},
         SData::STATUS_COMPLETED},
        {"object",
         Http::CResponse::STATUS_COMPLETED,
         "application/json",
         "{\"result\":[]}",
         {error, error, error},
         SData::STATUS_COMPLETED},
        {"empty body",
         Http::CResponse::STATUS_COMPLETED,
         "application/json",
         "",
         {error, error, error},
         SData::STATUS_COMPLETED},
        {"broken JSON",
         Http::CResponse::STATUS_COMPLETED,
         "application/json",
         "[{},{",
         {error, error, error},
         SData::STATUS_COMPLETED},
        {"short array",
         Http::CResponse::STATUS_COMPLETED,
         "application/json",
         "[{\"id\":1},{\"id\":0}]",
         {ok, ok, error},
         SData::STATUS_COMPLETED},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        CapturingHttpSender http;
        JsonRpc::CSender sender(&http, false, false, 20, 3);
        RecordingStatistics statistics;
        sender.SetRpcStatisticsListener(&statistics);
        RecordingListener listener;
        // Ids start at 0 here, so a call's JSON id equals the number AddRequest gives it.
        for (int i = 0; i < 3; ++i)
            sender.AddRequest(Request(i), &listener);
        sender.SendAll(false);
        http.Answer(0, test.transport, test.contentType, test.body);
        ASSERT_EQ(listener.heard.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(listener.heard[i].id, i);
            EXPECT_EQ(listener.heard[i].status, test.expected[i]);
            // Both sides must agree: an answered call comes with an element, and a failed or late
            // one comes without.
            EXPECT_EQ(listener.heard[i].elementId == -1, test.expected[i] != ok);
        }
        // One entry for the batch of three, not one per call.
        EXPECT_EQ(statistics.statuses, std::vector<int>{test.statistics});
    }
}

// A backend that answers badly answers so again and again: each kind of bad answer is logged
// the first time it comes, whatever kinds come between.
TEST(Sender, EachKindOfBadAnswerIsLoggedOnceNotOnceABatch)
{
    struct SCase
    {
        const char* name;
        int statusCode;
        const char* contentType;
        const char* body;
        // Part of its one log line; null for an answer that logs nothing.
        const char* logged;
    };
    // Each logged text must fit the line of one kind only, because the lines containing it are
    // counted below. "2 of 3 calls", for instance, does not occur in "left 1 of 3 calls
    // unanswered". Both {} and 7 count as errors, which gives that 2.
    const SCase cases[] = {
        {"good answer", 200, "application/json", "[{\"id\":0},{\"id\":1},{\"id\":2}]", nullptr},
        {"HTML error page", 500, "text/html", "<html><body>Internal error</body></html>", "answered HTTP 500"},
        {"wrong content type", 200, "text/plain", "[{},{},{}]", "content type \"text/plain\""},
        {"broken JSON", 200, "application/json", "[{},{", "unreadable answer"},
        {"object for the array", 200, "application/json", "{\"result\":[]}", "not an array"},
        {"short array", 200, "application/json", "[{\"id\":0},{\"id\":1}]", "left 1 of 3 calls unanswered"},
        {"error elements", 200, "application/json", "[{\"id\":0,\"error\":{}},{\"id\":1},{\"id\":2,\"error\":7}]",
         "2 of 3 calls"},
        {"unknown id", 200, "application/json", "[{\"id\":0},{\"id\":1},{\"id\":7}]", "id not asked for"},
        {"answered twice", 200, "application/json", "[{\"id\":0},{\"id\":1},{\"id\":1},{\"id\":2}]", "more than once"},
    };
    LogCapture log;
    CapturingHttpSender http;
    // One sender serves all rounds, because the test is about what it remembers from earlier
    // batches.
    JsonRpc::CSender sender(&http, false, false, 20, 3);
    RecordingListener listener;
    for (int round = 0; round < 3; ++round)
    {
        for (const SCase& test : cases)
        {
            for (int i = 0; i < 3; ++i)
                sender.AddRequest(Request(i), &listener);
            sender.SendAll(false);
            // All calls share an endpoint, so each round of the loop adds one post and the newest
            // is the one to answer.
            http.Answer(http.sent.size() - 1, Http::CResponse::STATUS_COMPLETED, test.contentType, test.body,
                        test.statusCode);
        }
    }
    // 3 rounds of 9 cases with 3 calls each make 81 callbacks: a kind that is no longer logged is
    // still reported to the listeners.
    EXPECT_EQ(listener.heard.size(), 3 * 3 * std::size(cases));
    size_t kinds = 0;
    for (const SCase& test : cases)
    {
        if (test.logged == nullptr)
            continue;
        ++kinds;
        int lines = 0;
        for (const std::string& message : log.Messages())
            lines += message.find(test.logged) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << test.name;
    }
    // The total must match as well, which rules out lines that fit no case, such as one for the
    // good answer.
    EXPECT_EQ(log.Messages().size(), kinds) << ::testing::PrintToString(log.Messages());
}

TEST_F(SenderFixture, CancelledCallsHearStatus3OnceAndNothingMore)
{
    const int pendingId = sender.AddRequest(Request(1), &listener);
    const int keptId = sender.AddRequest(Request(2), &listener);
    // The call has not been sent yet: its listener hears the cancellation inside RemoveRequest,
    // and the call is left out of the later post.
    sender.RemoveRequest(pendingId);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].id, pendingId);
    EXPECT_EQ(listener.heard[0].status, JsonRpc::CResponse::STATUS_CANCELLED);

    const int flyingId = sender.AddRequest(Request(3), &listener);
    sender.SendAll(false);
    EXPECT_EQ(http.Body(0), "[" + Call(2) + "," + Call(3) + "]");
    // This call is already in the post and cannot be taken back, but its listener still hears the
    // cancellation at once.
    sender.RemoveRequest(flyingId);
    // A number that belongs to no call is ignored and calls no listener.
    sender.RemoveRequest(12345);
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].id, flyingId);
    EXPECT_EQ(listener.heard[1].status, JsonRpc::CResponse::STATUS_CANCELLED);

    // The element for cancelled call 3 still arrives and is dropped, so only call 2 adds a
    // callback.
    http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", "[{\"id\":2},{\"id\":3}]");
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[2].id, keptId);
    EXPECT_EQ(listener.heard[2].elementId, 2);
}

TEST_F(SenderFixture, ARemovedListenerHearsNothingWhileItsCallsStillGo)
{
    RecordingListener removed;
    sender.AddRequest(Request(1), &removed);
    sender.AddRequest(Request(2), &listener);
    sender.SendAll(false);
    // Queued but not sent when the listener is removed, while call 1 is already under way: removal
    // must cover both states.
    sender.AddRequest(Request(3), &removed);
    sender.RemoveListener(&removed);
    sender.SendAll(false);
    // The second post carries call 3 although nobody listens for it any more.
    ASSERT_EQ(http.sent.size(), 2u);
    http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", "[{\"id\":1},{\"id\":2}]");
    http.Answer(1, Http::CResponse::STATUS_COMPLETED, "application/json", "[{\"id\":3}]");
    EXPECT_TRUE(removed.heard.empty());
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].elementId, 2);
}

TEST_F(SenderFixture, ListenersMayQueueAndCancelCallsWhileAnswersAreHandedOut)
{
    // Calls back into the sender from inside OnResponse, while the sender is still going through
    // the batch.
    struct Reacting : public JsonRpc::IResponseListener
    {
        JsonRpc::CSender* sender = nullptr;
        int cancel = -1;
        std::vector<int> heard;
        void OnResponse(const JsonRpc::CResponse& response, int requestId) override
        {
            // Packs number and status into one value: number 1 cancelled (status 3) gives 13,
            // number 2 answered (status 0) gives 20.
            heard.push_back(requestId * 10 + response.GetStatus());
            // RemoveRequest calls OnResponse again before it returns. The entry is pushed first,
            // so that inner call sees a size of 2 and does not react a second time.
            if (heard.size() == 1)
            {
                sender->RemoveRequest(cancel);
                // The new call joins the queue and not the batch being answered; it goes out with
                // the next SendAll.
                sender->AddRequest(Request(9), this);
            }
        }
    } reacting;
    reacting.sender = &sender;
    sender.AddRequest(Request(0), &reacting);
    // The number to cancel is known only once call 1 is queued, and must be set before the answer
    // arrives.
    reacting.cancel = sender.AddRequest(Request(1), &reacting);
    sender.AddRequest(Request(2), &reacting);
    sender.SendAll(false);
    http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", "[{\"id\":0},{\"id\":1},{\"id\":2}]");
    // Call 1 hears its cancellation inside call 0's answer and is skipped afterwards.
    EXPECT_EQ(reacting.heard, (std::vector<int>{0, 13, 20}));
    sender.SendAll(false);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.Body(1), "[" + Call(9) + "]");
}

TEST(Sender, DestructionUnregistersAndDropsEveryCallUnheard)
{
    CapturingHttpSender http;
    RecordingListener listener;
    {
        // The inner scope ends the sender while one call is under way and another is still queued;
        // neither may be heard.
        JsonRpc::CSender sender(&http, false, false, 20, 3);
        sender.AddRequest(Request(1), &listener);
        sender.SendAll(false);
        sender.AddRequest(Request(2), &listener);
        // Null is accepted and means no statistics listener.
        sender.SetRpcStatisticsListener(nullptr);
    }
    EXPECT_EQ(http.unregistered, 1);
    // Unregistering cleared the listener kept with the post, so this late answer reaches nobody.
    // Without that it would call into a destroyed sender.
    http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", "[{}]");
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(SenderFixture, CallsOfAnExpiredSessionWaitForARenewalAndAreSentOnceMore)
{
    // Only counts: the test itself plays the renewal by calling ResendHeld or FailHeld later.
    struct CountingRenewal : public JsonRpc::ISessionRenewal
    {
        void OnSessionExpired() override { ++asked; }
        int asked = 0;
    } renewal;
    sender.SetSessionRenewal(&renewal);
    const char* expired = "{\"id\":%d,\"error\":{\"code\":-32001,\"message\":\"Session expired\"}}";
    auto element = [expired](int id)
    {
        // With a one-digit id the text has 60 characters, well within the buffer, so snprintf does
        // not cut it.
        char text[128];
        std::snprintf(text, sizeof(text), expired, id);
        return std::string(text);
    };
    sender.AddRequest(Request(1, "rpc?_session=old"), &listener);
    sender.AddRequest(Request(2, "rpc?_session=old"), &listener);
    sender.AddRequest(Request(3, "rpc?_session=old"), &listener);
    // Without a session nothing can have expired: the answer goes to its listener.
    sender.AddRequest(Request(4), &listener);
    sender.SendAll(false);
    ASSERT_EQ(http.sent.size(), 2u);
    // Post 0 is the one without a session, since its shorter key sorts first.
    http.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json", "[" + element(4) + "]");
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].elementId, 4);
    EXPECT_EQ(renewal.asked, 0);

    // Of the three calls only call 2 is heard now. Calls 1 and 3 are held without a callback, and
    // two expired elements in one answer ask for one renewal.
    http.Answer(1, Http::CResponse::STATUS_COMPLETED, "application/json",
                "[" + element(3) + ",{\"id\":2,\"result\":1}," + element(1) + "]");
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].elementId, 2);
    EXPECT_EQ(sender.GetHeldCount(), 2);
    EXPECT_EQ(renewal.asked, 1);

    // The new query takes the place of the old one in the path, with %2F kept as it is. The held
    // calls are only queued here; the SendAll that follows posts them.
    sender.ResendHeld("?_session=new%2Fkey");
    sender.SendAll(false);
    ASSERT_EQ(http.sent.size(), 3u);
    EXPECT_EQ(http.sent[2].request->GetHeader().GetPath(), "rpc?_session=new%2Fkey");
    // Held calls go out in the order they were first queued, 1 before 3, although the answer named
    // 3 first.
    EXPECT_EQ(http.Body(2), "[" + Call(1) + "," + Call(3) + "]");
    // Sent once more only: a second expiry is the call's answer.
    http.Answer(2, Http::CResponse::STATUS_COMPLETED, "application/json",
                "[{\"id\":3,\"result\":1}," + element(1) + "]");
    ASSERT_EQ(listener.heard.size(), 4u);
    // A resent call keeps its number: call 1 was queued first and is still heard as 0.
    EXPECT_EQ(listener.heard[2].id, 0);
    EXPECT_EQ(listener.heard[2].elementId, 1);
    EXPECT_EQ(listener.heard[3].id, 2);
    EXPECT_EQ(sender.GetHeldCount(), 0);
    EXPECT_EQ(renewal.asked, 1);

    // A renewal that fails fails what waits.
    sender.AddRequest(Request(5, "rpc?_session=new"), &listener);
    // This call has not been resent yet, so its first expiry holds it, unlike call 1 above.
    sender.SendAll(false);
    http.Answer(3, Http::CResponse::STATUS_COMPLETED, "application/json", "[" + element(5) + "]");
    EXPECT_EQ(sender.GetHeldCount(), 1);
    // Ends the wait without a new session: the held call hears an error at once, with no further
    // post.
    sender.FailHeld();
    ASSERT_EQ(listener.heard.size(), 5u);
    EXPECT_EQ(listener.heard[4].status, JsonRpc::CResponse::STATUS_ERROR);
}
