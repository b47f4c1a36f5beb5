#pragma once
// The loopback test backend with the program's transport in front of it, for the API stub
// tests: stubs built from api send through a counting sender to the backend, and their
// fire-and-forget calls land in a recording tracker. The transport is watched, so that a test
// can wait until every batch sent has been answered.

#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CSender.h"
#include "jsonrpc/rpc/IResponseListener.h"
#include "jsonrpctest/TestBackend.h"
#include "jsonrpctest/TransportPolling.h"
#include "jsonrpctest/WatchedHttpSender.h"
#include "vedozorari-common/rpc/CIdGenerator.h"
#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari-common/tracking/ITracker.h"
#include "vedozoraricommontest/CallbackRecorder.h"

#include <string>
#include <vector>

// Keeps what the stubs hand to the tracker.
class RecordingTracker : public Vedozorari::ITracker
{
public:
    struct SCall
    {
        std::string body;
        std::string path;
        ITrackingLog::EPriority priority;
    };

    int AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority) override
    {
        calls.push_back(SCall{request.GetBody(), request.GetPath(), priority});
        return 0;
    }
    void PublishTracking() override {}

    std::vector<SCall> calls;
};

// Passes everything on to the real sender and counts the calls queued.
class CountingSender : public JsonRpc::ISender
{
public:
    explicit CountingSender(JsonRpc::ISender& sender) : sender(sender) {}

    void SetRpcStatisticsListener(JsonRpc::IRpcStatisticsListener* listener) override
    {
        sender.SetRpcStatisticsListener(listener);
    }
    int AddRequest(const JsonRpc::CRequest& request, JsonRpc::IResponseListener* listener) override
    {
        ++added;
        return sender.AddRequest(request, listener);
    }
    void RemoveRequest(int requestId) override { sender.RemoveRequest(requestId); }
    void RemoveListener(JsonRpc::IResponseListener* listener) override { sender.RemoveListener(listener); }
    void SendAll(bool flush) override { sender.SendAll(flush); }

    int added = 0;

private:
    JsonRpc::ISender& sender;
};

class StubBackend : private JsonRpc::IResponseListener
{
public:
    // Answers may take as long as a loaded machine needs; only the batch a "delay" fault queued
    // through QueueFault holds back times out, after a second.
    StubBackend()
        : watched(http), sender(&watched, false, false, WatchedHttpSender::ANSWER_TIMEOUT_SECONDS, 7), counting(sender)
    {
        api.sender = &counting;
        api.tracker = &tracker;
        api.idGenerator = &ids;
        rpcData.host = "127.0.0.1";
        rpcData.path = "rpc";
        rpcData.port = backend.Port();
    }

    bool IsRunning() const { return backend.Port() != 0; }

    // Makes a new device account and puts its session into rpcData, as the game's sign-in does:
    // the backend acts for a player only under that player's session. The account's core user
    // id, 0 on failure.
    long long SignIn()
    {
        bool ok = false;
        const std::string answer = TestBackend::Exchange(
            backend.Port(), "POST", "/rpc",
            "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppVorndomApi.connect\",\"params\":[0,\"stub@example.com\","
            "\"pw\"]}]",
            ok);
        const size_t key = answer.find("\"sessionKey\": \"");
        const size_t user = answer.find("\"coreUserId\": ");
        if (!ok || key == std::string::npos || user == std::string::npos)
            return 0;
        rpcData.sessionKey = answer.substr(key + 15, answer.find('"', key + 15) - key - 15);
        return std::stoll(answer.substr(user + 14, 20));
    }

    // Queues a fault for the next batch, as its JSON object: {"fault": "short"}.
    bool QueueFault(const std::string& fault) { return watched.QueueFault(backend, fault); }

    // Sends what the stubs queued and polls until every batch sent has its answer: what the
    // answers caused has happened, and nothing sent so far can still arrive.
    bool Settle()
    {
        sender.SendAll(true);
        return PollUntil(http, [&] { return watched.Unanswered() == 0; });
    }

    // Sends what the stubs queued and polls until the recorder holds count records.
    bool Deliver(CallbackRecorder& recorder, size_t count)
    {
        sender.SendAll(true);
        return PollUntil(http, [&] { return recorder.records.size() >= count; });
    }

    // Posts the tracked call's body to the backend as the tracker would, so that the backend
    // logs it like the others; true once it was answered.
    bool PostTracked(const RecordingTracker::SCall& call)
    {
        answered = false;
        sender.AddRequest(
            JsonRpc::CRequest(rpcData.host.c_str(), rpcData.path.c_str(), rpcData.port, call.body.c_str()), this);
        sender.SendAll(true);
        return PollUntil(http, [&] { return answered; });
    }

    TestBackend backend;
    Http::CHttpCurlAsyncSender http;
    WatchedHttpSender watched;
    JsonRpc::CSender sender;
    CountingSender counting;
    RecordingTracker tracker;
    Vedozorari::CIdGenerator ids;
    Vedozorari::SApiInitData api;
    Vedozorari::SRpcData rpcData;

private:
    void OnResponse(const JsonRpc::CResponse&, int) override { answered = true; }

    bool answered = false;
};
