// Any answer (transport status, content type, body) to a posted batch: no crash, hang or leak,
// every call hears exactly once, and only answered calls get a node.
#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/CSender.h"
#include "jsonrpc/rpc/IResponseListener.h"
#include "jsonrpctest/CapturingHttpSender.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
class CheckingListener : public JsonRpc::IResponseListener
{
public:
    void OnResponse(const JsonRpc::CResponse& response, int) override
    {
        ++calls;
        const bool answered = response.GetStatus() == JsonRpc::CResponse::STATUS_ANSWERED;
        if (answered != (response.GetNode() != nullptr))
            std::abort();
        // Listeners read their element: it must be a whole tree.
        if (response.GetNode() != nullptr)
            Json::CJsonEncoder::Encode(*response.GetNode());
    }
    int calls = 0;
};
} // namespace

// Input: one byte (transport status in the low 2 bits, 1 to 4 calls in the next 2), the content
// type up to the first newline, then the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size < 1 || size > (1u << 24))
        return 0;
    const Http::CResponse::EStatus status = static_cast<Http::CResponse::EStatus>(data[0] & 3);
    const int callCount = 1 + ((data[0] >> 2) & 3);
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t newline = rest.find('\n');
    const std::string contentType = newline == std::string::npos ? rest : rest.substr(0, newline);
    const std::string body = newline == std::string::npos ? std::string() : rest.substr(newline + 1);

    CapturingHttpSender http;
    CheckingListener listeners[4];
    {
        JsonRpc::CSender sender(&http, false, false, 20, 3);
        for (int i = 0; i < callCount; ++i)
            sender.AddRequest(JsonRpc::CRequest("host", "rpc", 80, "{\"id\":1}"), &listeners[i]);
        sender.SendAll(false);
        http.Answer(0, status, contentType, body);
    }
    for (int i = 0; i < callCount; ++i)
    {
        if (listeners[i].calls != 1)
            std::abort();
    }
    return 0;
}
