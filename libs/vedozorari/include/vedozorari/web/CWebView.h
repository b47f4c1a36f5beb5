#pragma once
// The web view service. A visible page opens in the desktop's browser (CPageOpener), falling
// back to a page of the bundle when it cannot be shown; headless runs only log it.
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

    // Only http and https pages are shown; offlineUrl, a plain file name in the bundle (or null),
    // is shown instead when the page cannot be. Nothing is reported back.
    void ShowWebView(const char* url, const char* title, const char* offlineUrl);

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
