#pragma once
// The listener object of one remote method: hands each answer of the method's calls to the
// callback interface set by the latest call with a listener, as the success callback (with
// the result read by TResult, one of RpcResult's readers) or the failure callback; a result of
// the wrong shape is a failure. The generated listener classes of the stubs are thin
// subclasses naming the method, the interface and its two callbacks.

#include "jsonrpc/rpc/CResponse.h"
#include "vedozorari-common/rpc/CJsonResponseListenerBase.h"
#include "vedozorari-common/rpc/RpcJson.h"

namespace Vedozorari
{
template <typename TListener, typename TResult, auto SUCCESS, auto FAILED>
class CJsonResponseListener : public CJsonResponseListenerBase
{
public:
    typedef TListener Listener;

    // The method as sent, for the log; a literal that outlives the object.
    explicit CJsonResponseListener(const char* method = "") : CJsonResponseListenerBase(method) {}

    // Replaces the callback interface for every call still in flight.
    void SetListener(TListener* listener) { this->listener = listener; }
    TListener* GetListener() const { return listener; }

    int Send(JsonRpc::ISender& sender, const JsonRpc::CRequest& request, TListener* listener)
    {
        SetListener(listener);
        return Queue(sender, request);
    }

    // The id leaves the list before the callback, which may delete the stub that owns this
    // object: nothing here touches a member afterwards.
    void OnResponse(const JsonRpc::CResponse& response, int requestId) override
    {
        RemoveRequestId(requestId);
        TListener* target = listener;
        if (target == nullptr)
            return;
        const Json::CJsonNode* result = nullptr;
        SRpcError error;
        if (Judge(response, TResult::HAS_RESULT, result, error))
        {
            RpcJson::CReadCheck check;
            if (TResult::Deliver(*target, SUCCESS, requestId, result, check))
                return;
            ReportWrongShape(check);
            error.code = SRpcError::CODE_WRONG_RESULT;
        }
        (target->*FAILED)(requestId, error);
    }

private:
    TListener* listener = nullptr;
};
} // namespace Vedozorari
