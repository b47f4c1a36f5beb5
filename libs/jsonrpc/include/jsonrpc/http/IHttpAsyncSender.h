#pragma once
// Asynchronous HTTP: requests are handed over whole and belong to the sender from then on;
// answers reach their listeners on the main thread.

namespace Http
{
class CRequest;
class IResponseListener;

class IHttpAsyncSender
{
public:
    virtual ~IHttpAsyncSender() {}
    // Takes the request over and returns its id; a null listener lets it run unheard.
    virtual int AddRequest(CRequest* request, IResponseListener* listener) = 0;
    // Stops delivery to the listener, or of one request; the requests still run.
    virtual void UnregisterResponseListener(IResponseListener* listener) = 0;
    virtual void UnregisterResponseListener(int requestId) = 0;
    virtual bool SendAll() = 0;
};
} // namespace Http
