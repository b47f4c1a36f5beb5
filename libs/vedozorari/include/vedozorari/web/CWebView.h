#pragma once
// The hidden web view: loads an address once in the background and tells whether the load
// succeeded. Here it is one GET through the backend transport (TLS verified, 30 s, the body
// capped by the transport and discarded, no scripts, no cookies); a 2xx answer is a success.
// The listener hears on the main thread, from the transport's Poll. A second load replaces the
// first: only the newest listener hears, once.

#include "jsonrpc/http/IResponseListener.h"

#include <string>

namespace Http
{
class IHttpAsyncSender;
}

class IWebViewListener
{
public:
    virtual ~IWebViewListener() {}
    virtual void OnWebViewPageLoadSuccess() = 0;
    // A short description: the status code or the transfer failure.
    virtual void OnWebViewPageLoadError(const char* error) = 0;
};

class CWebView : private Http::IResponseListener
{
public:
    static const int TIMEOUT_SECONDS = 30;

    explicit CWebView(Http::IHttpAsyncSender& transport);
    ~CWebView() override;
    CWebView(const CWebView&) = delete;
    CWebView& operator=(const CWebView&) = delete;

    // Only http and https addresses are loaded; anything else fails at once (still told from
    // the call, not later).
    void LaunchHiddenWebView(const char* url, IWebViewListener* listener);

    // Splits "scheme://host[:port]/path?query"; false for anything else.
    static bool SplitUrl(const char* url, bool& https, std::string& host, int& port, std::string& path);

private:
    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;

    Http::IHttpAsyncSender& transport;
    IWebViewListener* listener;
    int requestId;
};
