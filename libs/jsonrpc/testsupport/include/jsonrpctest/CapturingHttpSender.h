#pragma once
// An HTTP sender that performs nothing: it keeps the requests handed to it, so that a test can
// look at them and answer each one with a response of its choosing.

#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IHttpAsyncSender.h"
#include "jsonrpc/http/IResponseListener.h"

#include <memory>
#include <string>
#include <vector>

class CapturingHttpSender : public Http::IHttpAsyncSender
{
public:
    struct SSent
    {
        std::unique_ptr<Http::CRequest> request;
        Http::IResponseListener* listener;
        int id;
    };

    int AddRequest(Http::CRequest* request, Http::IResponseListener* listener) override
    {
        sent.push_back(SSent{std::unique_ptr<Http::CRequest>(request), listener, nextId});
        return nextId++;
    }
    void UnregisterResponseListener(Http::IResponseListener* listener) override
    {
        for (SSent& entry : sent)
        {
            if (entry.listener == listener)
                entry.listener = nullptr;
        }
        ++unregistered;
    }
    void UnregisterResponseListener(int requestId) override
    {
        for (SSent& entry : sent)
        {
            if (entry.id == requestId)
                entry.listener = nullptr;
        }
    }
    bool SendAll() override
    {
        ++sendAllCalls;
        return true;
    }

    std::string Body(size_t index) const
    {
        const Tcp::CPacket& body = sent.at(index).request->GetBody();
        return std::string(body.GetData() != nullptr ? body.GetData() : "", body.GetSize());
    }

    // Answers request index as the transport would, with the listener it was given.
    void Answer(size_t index, Http::CResponse::EStatus status, const std::string& contentType, const std::string& body,
                int statusCode = 200)
    {
        Http::CHeaderFields fields;
        if (!contentType.empty())
            fields["Content-Type"] = contentType;
        const Http::CResponse response(Http::CResponseHeader(Http::HEADER_VERSION_RESPONSE, statusCode, fields),
                                       Tcp::CPacket(body.data(), static_cast<unsigned int>(body.size())), 0, 0, status);
        SSent& entry = sent.at(index);
        if (entry.listener != nullptr)
            entry.listener->OnResponse(*entry.request, response, entry.id);
    }

    std::vector<SSent> sent;
    int nextId = 0;
    int sendAllCalls = 0;
    int unregistered = 0;
};
