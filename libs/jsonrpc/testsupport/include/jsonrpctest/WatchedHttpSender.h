#pragma once
// Stands between a test's JSON-RPC sender and the real HTTP transport. It counts the requests
// still unanswered, so that a test waits for the answers themselves rather than for a while, and
// gives the batch the loopback backend holds back (its "delay" fault) a timeout of a second while
// every other request may take as long as a loaded machine needs.

#include "jsonrpc/http/IHttpAsyncSender.h"
#include "jsonrpc/http/IResponseListener.h"

#include <map>
#include <string>

class TestBackend;

class WatchedHttpSender : public Http::IHttpAsyncSender, private Http::IResponseListener
{
public:
    // For the senders in front of this one: long enough for any answer the backend gives at
    // once, however busy the machine.
    static const int ANSWER_TIMEOUT_SECONDS = 60;
    // For the batch a "delay" fault holds back; every delay the tests ask for is longer.
    static const int LATE_ANSWER_TIMEOUT_SECONDS = 1;

    // The transport is borrowed and must outlive this object.
    explicit WatchedHttpSender(Http::IHttpAsyncSender& transport) : transport(transport) {}
    ~WatchedHttpSender() override;
    WatchedHttpSender(const WatchedHttpSender&) = delete;
    WatchedHttpSender& operator=(const WatchedHttpSender&) = delete;

    int AddRequest(Http::CRequest* request, Http::IResponseListener* listener) override;
    void UnregisterResponseListener(Http::IResponseListener* listener) override;
    void UnregisterResponseListener(int requestId) override;
    bool SendAll() override { return transport.SendAll(); }

    // Queues the fault for the next batch the backend receives; a "delay" fault also gives the
    // next request handed over here LATE_ANSWER_TIMEOUT_SECONDS, so that it times out at once.
    bool QueueFault(TestBackend& backend, const std::string& fault);
    // Requests handed over whose answer (or failure) has not reached this object yet.
    size_t Unanswered() const { return listeners.size(); }

private:
    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;

    Http::IHttpAsyncSender& transport;
    // Every unanswered request by its id, with the listener it was handed over with (null when
    // unheard or unregistered).
    std::map<int, Http::IResponseListener*> listeners;
    bool shortenNext = false;
};
