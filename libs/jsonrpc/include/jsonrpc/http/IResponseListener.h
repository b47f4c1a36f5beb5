#pragma once
// Receives answers on the main thread, during the transport's poll. Request and response
// belong to the transport and live only during the call.

namespace Http
{
class CRequest;
class CResponse;

class IResponseListener
{
public:
    virtual ~IResponseListener() {}
    virtual void OnResponse(const CRequest& request, const CResponse& response, int requestId) = 0;
};
} // namespace Http
