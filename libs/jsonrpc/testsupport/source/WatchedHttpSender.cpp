/*
 * Stands between callers and the transport: it registers itself as the listener of each request
 * and keeps the caller's listener under the id the transport returned. OnResponse uses that id to
 * pass the answer on. A queued fault containing "delay" sets shortenNext, which makes the next
 * non-null request go out with the short timeout.
 */
#include "jsonrpctest/WatchedHttpSender.h"

#include "jsonrpc/http/CRequest.h"
#include "jsonrpctest/TestBackend.h"

WatchedHttpSender::~WatchedHttpSender() { transport.UnregisterResponseListener(this); }

int WatchedHttpSender::AddRequest(Http::CRequest* request, Http::IResponseListener* listener)
{
    if (request != nullptr && shortenNext)
    {
        // The request has no setter for its timeout: the same request again with the short one.
        const Http::CRequestHeader& header = request->GetHeader();
        Http::CRequest* late = new Http::CRequest(
            header.GetPacketType(), header.GetContentType().c_str(), header.GetHost().c_str(), header.GetPath().c_str(),
            header.GetPort(), request->GetBody().GetData(), request->GetBody().GetSize(), request->IsGzip(),
            request->IsHttps(), LATE_ANSWER_TIMEOUT_SECONDS, request->GetTag());
        for (const auto& field : header.GetFields())
            late->GetHeader().SetFieldValue(field.first.c_str(), field.second.c_str());
        // header refers into the old request, so the delete has to wait until the fields are
        // copied.
        delete request;
        request = late;
        shortenNext = false;
    }
    // Every answer comes here first, heard or not, so that it is counted.
    const int id = transport.AddRequest(request, this);
    // A negative id leaves no entry, so the listener is never called for that request.
    if (id >= 0)
        listeners[id] = listener;
    return id;
}

void WatchedHttpSender::UnregisterResponseListener(Http::IResponseListener* listener)
{
    for (auto& entry : listeners)
    {
        // The entry stays with a null listener until its answer arrives; one listener may have
        // several requests waiting.
        if (entry.second == listener)
            entry.second = nullptr;
    }
}

void WatchedHttpSender::UnregisterResponseListener(int requestId)
{
    const auto found = listeners.find(requestId);
    if (found != listeners.end())
        found->second = nullptr;
}

bool WatchedHttpSender::QueueFault(TestBackend& backend, const std::string& fault)
{
    if (!backend.QueueFault(fault))
        return false;
    // Only a fault the backend accepted may shorten the next request.
    if (fault.find("\"delay\"") != std::string::npos)
        shortenNext = true;
    return true;
}

void WatchedHttpSender::OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId)
{
    const auto found = listeners.find(requestId);
    if (found == listeners.end())
        return;
    Http::IResponseListener* listener = found->second;
    // Out of the list first: the listener may hand over new requests.
    listeners.erase(found);
    if (listener != nullptr)
        listener->OnResponse(request, response, requestId);
}
