#pragma once
// The batching JSON-RPC interface of the API stubs and the tracker: calls made during a frame
// leave together, one POST per endpoint, when SendAll runs.

namespace JsonRpc
{
class CRequest;
class IResponseListener;
class IRpcStatisticsListener;

class ISender
{
public:
    virtual ~ISender() {}
    // Null restores the silent default.
    virtual void SetRpcStatisticsListener(IRpcStatisticsListener* listener) = 0;
    // Queues one call and returns its id at once; a null listener sends it unheard.
    virtual int AddRequest(const CRequest& request, IResponseListener* listener) = 0;
    // Cancels one call: its listener hears status 3 once and nothing more.
    virtual void RemoveRequest(int requestId) = 0;
    // Forgets the listener everywhere; its calls still go out.
    virtual void RemoveListener(IResponseListener* listener) = 0;
    virtual void SendAll(bool flush) = 0;
};
} // namespace JsonRpc
