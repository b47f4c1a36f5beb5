/*
 * Loads a page unseen and reports the result to a listener, or hands a page to CPageOpener to be
 * shown. Both ways first pass the address through SplitUrl, which accepts plain http and https
 * addresses. A hidden load runs through the shared transport, one at a time: requestId names the
 * load under way, and OnResponse ignores any other id.
 */
#include "vedozorari/web/CWebView.h"

#include "core/base/CLog.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IHttpAsyncSender.h"
#include "vedozorari/web/CPageOpener.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CWebView::CWebView(Http::IHttpAsyncSender& transport) : transport(transport), listener(nullptr), requestId(-1) {}

CWebView::~CWebView() { transport.UnregisterResponseListener(this); }

bool CWebView::SplitUrl(const char* url, bool& https, std::string& host, int& port, std::string& path)
{
    if (url == nullptr)
    {
        return false;
    }
    const char* rest = nullptr;
    if (std::strncmp(url, "http://", 7) == 0)
    {
        https = false;
        port = 80;
        rest = url + 7;
    }
    else if (std::strncmp(url, "https://", 8) == 0)
    {
        https = true;
        port = 443;
        rest = url + 8;
    }
    else
    {
        return false;
    }
    const size_t hostEnd = std::strcspn(rest, ":/?#");
    host.assign(rest, hostEnd);
    // Plain host names only: user info ("a@b") or brackets would change where the load goes.
    if (host.empty() ||
        host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") != std::string::npos)
    {
        return false;
    }
    rest += hostEnd;
    if (*rest == ':')
    {
        char* end = nullptr;
        const long value = std::strtol(rest + 1, &end, 10);
        if (end == rest + 1 || value <= 0 || value > 65535)
        {
            return false;
        }
        port = static_cast<int>(value);
        rest = end;
    }
    if (*rest == '/')
    {
        ++rest;
    }
    else if (*rest != '\0' && *rest != '?')
    {
        return false;
    }
    // The fragment never goes to the server.
    path.assign(rest, std::strcspn(rest, "#"));
    // A space or line break would split the HTTP request line. The cast makes bytes from 0x80 up
    // compare as large values, so UTF-8 passes.
    for (const char c : path)
    {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
        {
            return false;
        }
    }
    return true;
}

void CWebView::LaunchHiddenWebView(const char* url, IWebViewListener* newListener)
{
    // A new launch replaces the one under way, whose listener hears nothing more.
    if (requestId >= 0)
    {
        transport.UnregisterResponseListener(requestId);
        requestId = -1;
    }
    listener = newListener;
    bool https = false;
    std::string host;
    std::string path;
    int port = 0;
    if (!SplitUrl(url, https, host, port, path))
    {
        if (listener != nullptr)
        {
            // Called from inside LaunchHiddenWebView, before it returns, unlike the results that
            // come through OnResponse.
            listener->OnWebViewPageLoadError("not an http address");
        }
        return;
    }
    requestId = transport.AddRequest(new Http::CRequest(Http::PACKET_TYPE_GET, nullptr, host.c_str(), path.c_str(),
                                                        port, nullptr, 0, false, https, TIMEOUT_SECONDS, 0),
                                     this);
}

void CWebView::OnResponse(const Http::CRequest&, const Http::CResponse& response, int id)
{
    if (id != requestId)
    {
        return;
    }
    // Both members are reset before the listener is called, so it may launch the next load from
    // its callback without having that overwritten here.
    requestId = -1;
    IWebViewListener* told = listener;
    listener = nullptr;
    if (told == nullptr)
    {
        return;
    }
    if (response.GetStatus() != Http::CResponse::STATUS_COMPLETED)
    {
        told->OnWebViewPageLoadError(response.GetStatus() == Http::CResponse::STATUS_TIMED_OUT ? "timed out"
                                                                                               : "transfer failed");
        return;
    }
    const int code = response.GetHeader().GetStatusCode();
    // The status alone decides; the body is not looked at. A 404 is told as "HTTP status 404".
    if (code >= 200 && code < 300)
    {
        told->OnWebViewPageLoadSuccess();
        return;
    }
    char error[32];
    std::snprintf(error, sizeof(error), "HTTP status %d", code);
    told->OnWebViewPageLoadError(error);
}

void CWebView::ShowWebView(const char* url, const char* title, const char* offlineUrl)
{
    bool https = false;
    std::string host;
    std::string path;
    int port = 0;
    // The address is not logged: it may carry a session key.
    if (!SplitUrl(url, https, host, port, path))
    {
        CLog::Warning("web view: refused a page that is not an http or https address");
        return;
    }
    std::string offline;
    if (offlineUrl != nullptr)
    {
        // A refused name gives an empty path: the page is still opened, just without a fallback.
        offline = CPageOpener::OfflinePagePath(offlineUrl);
        if (offline.empty())
            CLog::Warning("web view: the offline page is not a plain file name of the bundle; none is kept");
    }
    // Tested after the address, so a bad address is reported on a machine without a display too.
    if (CPageOpener::GetSettings().headless)
    {
        CLog::Info("web view: page \"%s\" on %s not shown: no display", title != nullptr ? title : "", host.c_str());
        return;
    }
    if (!CPageOpener::Open(url, offline))
        CLog::Error("web view: %s could not be started; page \"%s\" not shown",
                    CPageOpener::GetSettings().program.c_str(), title != nullptr ? title : "");
}
