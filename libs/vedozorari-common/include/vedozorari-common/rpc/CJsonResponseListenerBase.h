#pragma once
// What every listener object of a stub shares, whatever its method: the ids of its calls in
// flight, the sender that holds them, and the sorting of an answer into success or failure.

#include "core/containers/CVector.h"
#include "jsonrpc/rpc/IResponseListener.h"
#include "vedozorari-common/rpc/SRpcError.h"

namespace Json
{
class CJsonNode;
}

namespace JsonRpc
{
class CRequest;
class ISender;
} // namespace JsonRpc

namespace Vedozorari
{
namespace RpcJson
{
class CReadCheck;
}

class CJsonResponseListenerBase : public JsonRpc::IResponseListener
{
public:
    explicit CJsonResponseListenerBase(const char* method = "") : sender(nullptr), method(method) {}
    // With calls in flight, leaves the sender first: their answers are dropped, never delivered
    // to a deleted object.
    ~CJsonResponseListenerBase() override;
    CJsonResponseListenerBase(const CJsonResponseListenerBase&) = delete;
    CJsonResponseListenerBase& operator=(const CJsonResponseListenerBase&) = delete;

    void SetRequestId(int requestId) { requestIds.PushBack(requestId); }
    // The first equal id; the others keep their order.
    void RemoveRequestId(int requestId);
    // Exactly the calls not yet answered or cancelled.
    const CVector<int>& GetRequestIds() const { return requestIds; }

protected:
    // Queues the call with this object as its listener and records its id.
    int Queue(JsonRpc::ISender& sender, const JsonRpc::CRequest& request);

    // True for a success, with the "result" member in result (null when the method has no
    // result). Otherwise the failure code: 0 timed out, 1 an "error" member (with or without
    // "result"), 2 anything else, including an answered element that has neither member (or
    // is not an object) for a method with a result: the caller always hears back.
    static bool Judge(const JsonRpc::CResponse& response, bool hasResult, const Json::CJsonNode*& result,
                      SRpcError& error);

    // Logs a result of the wrong shape, once per method and kind of problem in the program's life.
    void ReportWrongShape(const RpcJson::CReadCheck& check) const;

private:
    CVector<int> requestIds;
    JsonRpc::ISender* sender;
    const char* method;
};
} // namespace Vedozorari
