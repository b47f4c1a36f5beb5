#pragma once
// Hears the answer to one backend call, on the main thread.

namespace JsonRpc
{
class CResponse;

class IResponseListener
{
public:
    virtual ~IResponseListener() {}
    virtual void OnResponse(const CResponse& response, int requestId) = 0;
};
} // namespace JsonRpc
