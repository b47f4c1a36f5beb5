/*
 * Sends JSON-RPC batches over HTTP to a test backend and checks what each call gets back when the
 * backend answers well, badly, late or not at all. A fault is queued on the backend first and
 * shapes the batch sent after it, so every case queues, sends and then checks in that order. One
 * test goes through the sender, whose listener records a status per call; the others use the plain
 * exchange helper, one of them against a scripted server that holds its answer while a signal
 * interrupts the read.
 */
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/CSender.h"
#include "jsonrpc/rpc/IResponseListener.h"
#include "jsonrpctest/ScriptedHttpServer.h"
#include "jsonrpctest/TestBackend.h"
#include "jsonrpctest/TransportPolling.h"
#include "jsonrpctest/WatchedHttpSender.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct SBackendHeard
{
    JsonRpc::CResponse::EStatus status;
    bool hasResult;
    bool hasError;
};

// One listener takes all calls of a batch, so the size of `heard` tells how many have finished.
// The test reads `heard[i]` as the outcome of call i, which relies on the responses arriving in
// the order the calls were added.
class BackendListener : public JsonRpc::IResponseListener
{
public:
    void OnResponse(const JsonRpc::CResponse& response, int) override
    {
        // A response may come without a node; both flags are then false and only the status tells
        // the outcome.
        const Json::CJsonNode* node = response.GetNode();
        heard.push_back(SBackendHeard{response.GetStatus(),
                                      node != nullptr && node->GetObjectValue("result") != nullptr,
                                      node != nullptr && node->GetObjectValue("error") != nullptr});
    }

    std::vector<SBackendHeard> heard;
};

volatile std::sig_atomic_t interruptions = 0;

void Interrupted(int) { interruptions = interruptions + 1; }

// The number of the system call the thread waits in, -1 while it runs.
long WaitingIn(pid_t thread)
{
    // The first field of this file is the system call number, or the word "running". A file that
    // cannot be read also gives -1.
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
    std::string first;
    if (!(file >> first) || first == "running")
        return -1;
    return std::strtol(first.c_str(), nullptr, 10);
}

// Builds one bare call with the id as its only parameter too: 1 gives params [1] and id 1. Callers
// that post the text themselves add the brackets of the batch.
std::string BackendCall(int id)
{
    return "{\"jsonrpc\":\"2.0\",\"method\":\"AppApi.ping\",\"params\":[" + std::to_string(id) +
           "],\"id\":" + std::to_string(id) + "}";
}
} // namespace

TEST(SenderWithBackend, ABackendStartedByHandOutlivesTheEndOfItsInput)
{
    TestBackend backend(0);
    ASSERT_NE(backend.Port(), 0);
    backend.CloseInput();
    // A batch answered a second later: a backend that left with its input would drop it.
    ASSERT_TRUE(backend.QueueFault("{\"fault\":\"delay\",\"seconds\":1}"));
    bool ok = false;
    const std::string answer = TestBackend::Exchange(backend.Port(), "POST", "/rpc", "[" + BackendCall(1) + "]", ok);
    EXPECT_TRUE(ok);
    // The answer has a space after the colon and the request has none, so an echo of the request
    // would not match.
    EXPECT_NE(answer.find("\"id\": 1"), std::string::npos) << answer;
}

// A paused and resumed test, or a signal with a handler, interrupts a read with a timeout: the
// exchange goes on reading instead of reporting the answer as cut.
TEST(SenderWithBackend, AnExchangeInterruptedWhileItWaitsForTheAnswerStillReadsIt)
{
    ScriptedHttpServer server;
    ScriptedHttpServer::SReply reply = ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "text/plain", "late"));
    reply.held = true;
    server.SetDefaultReply(reply);

    // Zeroed flags leave out SA_RESTART, so the kernel is not asked to resume the interrupted read
    // by itself.
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = Interrupted;
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    // The kernel's thread id is needed because /proc lists threads by it, not by their pthread
    // handle.
    std::atomic<pid_t> exchanging{0};
    // Ends both waiting loops if the exchange returns early, so the test fails on its expectations
    // instead of spinning forever. `ok` and `answer` are plain variables and are read only after
    // the join.
    std::atomic<bool> done{false};
    bool ok = false;
    std::string answer;
    std::thread client(
        [&]
        {
            exchanging = static_cast<pid_t>(::syscall(SYS_gettid));
            answer = TestBackend::Exchange(server.Port(), "GET", "/slow", "", ok);
            done = true;
        });
    ASSERT_TRUE(server.WaitForRequests(1, 60000));
    // Interrupted inside the read itself, not before it.
    while (!done && WaitingIn(exchanging) != SYS_recvfrom)
        std::this_thread::yield();
    interruptions = 0;
    // Aimed at the client thread; a signal sent to the whole process could be handled by another
    // one.
    pthread_kill(client.native_handle(), SIGUSR1);
    // The answer is released only once the handler has run, otherwise the read could finish before
    // it was interrupted.
    while (!done && interruptions == 0)
        std::this_thread::yield();
    server.ReleaseHeld();
    client.join();
    // Restored after the join, when the client can no longer receive the signal: the default
    // action of SIGUSR1 ends the process.
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(answer, "late");
}

TEST(SenderWithBackend, EachFaultOfTheBackendReachesEveryCallOfTheBatch)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    const JsonRpc::CResponse::EStatus ok = JsonRpc::CResponse::STATUS_ANSWERED;
    const JsonRpc::CResponse::EStatus error = JsonRpc::CResponse::STATUS_ERROR;
    const JsonRpc::CResponse::EStatus late = JsonRpc::CResponse::STATUS_TIMED_OUT;
    struct SCase
    {
        const char* fault;
        JsonRpc::CResponse::EStatus expected[3];
        // True when the answered calls carry an error member instead of a result. Such calls still
        // count as answered, so the "error" case expects `ok` three times.
        bool errorMembers;
    };
    // An empty fault queues nothing and gives the plain answer. Statuses are per call: "short"
    // expects the first two answered and only the third failed, while a body unusable as a whole
    // fails all three.
    const SCase cases[] = {
        {"", {ok, ok, ok}, false},
        {"{\"fault\":\"gzip\"}", {ok, ok, ok}, false},
        {"{\"fault\":\"error\"}", {ok, ok, ok}, true},
        {"{\"fault\":\"short\"}", {ok, ok, error}, false},
        {"{\"fault\":\"object\"}", {error, error, error}, false},
        {"{\"fault\":\"content_type\"}", {error, error, error}, false},
        {"{\"fault\":\"html500\"}", {error, error, error}, false},
        {"{\"fault\":\"close\"}", {error, error, error}, false},
        {"{\"fault\":\"delay\",\"seconds\":2}", {late, late, late}, false},
    };
    Http::CHttpCurlAsyncSender http;
    // Compressed bodies; only the batch of the delay case has a short timeout.
    WatchedHttpSender watched(http);
    JsonRpc::CSender sender(&watched, true, false, WatchedHttpSender::ANSWER_TIMEOUT_SECONDS, 3);
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.fault);
        if (test.fault[0] != '\0')
        {
            ASSERT_TRUE(watched.QueueFault(backend, test.fault));
        }
        // A fresh listener per case starts the count at zero. The sender gets its address, so the
        // poll below waits for all three responses before it goes out of scope.
        BackendListener listener;
        for (int i = 0; i < 3; ++i)
            sender.AddRequest(JsonRpc::CRequest("127.0.0.1", "rpc?_probe=s", backend.Port(), BackendCall(i).c_str()),
                              &listener);
        sender.SendAll(false);
        ASSERT_TRUE(PollUntil(http, [&] { return listener.heard.size() == 3; }));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(listener.heard[i].status, test.expected[i]) << "call " << i;
            if (test.expected[i] == ok)
            {
                // Unequal flags mean exactly one is true: an answered call has a result unless the
                // case expects error members.
                EXPECT_NE(listener.heard[i].hasResult, test.errorMembers) << "call " << i;
            }
            // A call that failed or timed out must show no error member, whatever the case.
            EXPECT_EQ(listener.heard[i].hasError, test.errorMembers && test.expected[i] == ok) << "call " << i;
        }
    }

    // The backend saw each batch whole: path, query and the calls in order.
    const std::string log = backend.BatchLog();
    Json::CJsonParser parser;
    ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(log.data()),
                                        static_cast<int>(log.size())));
    const CVector<Json::CJsonNode*>& batches = *parser.GetRoot()->GetArray();
    // One entry per case, failed ones included: nine cases must give nine batches, so a batch lost
    // or logged twice shows here.
    ASSERT_EQ(batches.GetSize(), static_cast<int>(std::size(cases)));
    for (int b = 0; b < batches.GetSize(); ++b)
    {
        EXPECT_STREQ(batches[b]->GetObjectValue("path")->GetString(), "/rpc");
        EXPECT_STREQ(batches[b]->GetObjectValue("query")->GetString(), "_probe=s");
        const CVector<Json::CJsonNode*>& calls = *batches[b]->GetObjectValue("calls")->GetArray();
        ASSERT_EQ(calls.GetSize(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(calls[i]->GetObjectValue("id")->GetInteger(), i);
    }
}

// A fault that is not an object, names no fault, or gives a value not of its type is refused when
// queued: the batch after it is answered whole instead of finding it queued and breaking on it.
TEST(SenderWithBackend, AFaultThatIsNoObjectOrNamesNoFaultIsRefusedAndQueuesNothing)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    // First come values that are no object, broken JSON and missing or unknown names, then known
    // faults with a bad value. "delay" and "error" are accepted in the test above, so here it is
    // the value that gets them refused.
    const char* const faults[] = {
        "[\"short\"]",
        "\"short\"",
        "42",
        "null",
        "{\"fault\":",
        "{\"fault\":\"shortest\"}",
        "{\"seconds\":1}",
        "{\"fault\":[\"short\"]}",
        "{\"fault\":\"delay\",\"seconds\":\"abc\"}",
        "{\"fault\":\"delay\",\"seconds\":-1}",
        "{\"fault\":\"delay\",\"seconds\":null}",
        "{\"fault\":\"delay\",\"seconds\":\"nan\"}",
        "{\"fault\":\"delay\",\"seconds\":NaN}",
        "{\"fault\":\"delay\",\"seconds\":[1]}",
        "{\"fault\":\"error\",\"indices\":\"ab\"}",
        "{\"fault\":\"error\",\"indices\":1}",
        "{\"fault\":\"error\",\"indices\":[null]}",
        "{\"fault\":\"error\",\"indices\":[1.5]}",
        "{\"fault\":\"forged\",\"method\":\"/game/mobile/levels.json\",\"content\":5}",
    };
    for (const char* fault : faults)
    {
        SCOPED_TRACE(fault);
        EXPECT_FALSE(backend.QueueFault(fault));
        bool ok = false;
        // The same backend serves all entries, so a fault queued despite the refusal would hit
        // this exchange. Two calls are sent and both ids checked, to notice an answer that lacks
        // one.
        const std::string answer = TestBackend::Exchange(backend.Port(), "POST", "/rpc",
                                                         "[" + BackendCall(1) + "," + BackendCall(2) + "]", ok);
        EXPECT_TRUE(ok);
        EXPECT_NE(answer.find("\"id\": 1"), std::string::npos) << answer;
        EXPECT_NE(answer.find("\"id\": 2"), std::string::npos) << answer;
    }
}
