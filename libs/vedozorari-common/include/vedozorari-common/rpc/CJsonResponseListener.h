#pragma once
// The listener object of one remote method: hands each answer of the method's calls to the
// callback interface set by the latest call with a listener, as the success callback (with
// the result read by TResult, one of RpcResult's readers) or the failure callback. The
// generated listener classes of the stubs are thin subclasses naming the interface and its
// two callbacks.

#include "jsonrpc/rpc/CResponse.h"
#include "vedozorari-common/rpc/CJsonResponseListenerBase.h"

namespace Vedozorari
{
template <typename TListener, typename TResult, auto SUCCESS, auto FAILED>
class CJsonResponseListener : public CJsonResponseListenerBase
{
public:
    typedef TListener Listener;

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
            TResult::Deliver(*target, SUCCESS, requestId, result);
        else
            (target->*FAILED)(requestId, error);
    }

private:
    TListener* listener = nullptr;
};
} // namespace Vedozorari
