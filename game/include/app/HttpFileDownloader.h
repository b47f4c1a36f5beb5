#pragma once
// Fetches a file by HTTP GET into a local path through the asynchronous transport and runs a
// success or failure action on the main thread when the answer arrives. Only http and https
// addresses are fetched, each as its scheme says; a complete 200 answer of at most
// MAX_FILE_BYTES replaces the file atomically, anything else leaves it as it was. The transfer
// itself stops once the answer passes MAX_FILE_BYTES, so no more than that is ever held.

#include "jsonrpc/http/IResponseListener.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace Http
{
class IHttpAsyncSender;
}

class HttpFileDownloader : public Http::IResponseListener
{
public:
    typedef std::function<void()> FAction;

    struct SUrlParts
    {
        bool https = false;
        std::string host;
        int port = 0;
        // Without the leading "/", query included, fragment dropped.
        std::string path;
    };

    static const int DEFAULT_TIMEOUT_SECONDS = 30;
    static const unsigned int MAX_FILE_BYTES = 1u << 20;

    // The sender is borrowed and must outlive the downloader.
    explicit HttpFileDownloader(Http::IHttpAsyncSender& sender, int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS);
    ~HttpFileDownloader() override;
    HttpFileDownloader(const HttpFileDownloader&) = delete;
    HttpFileDownloader& operator=(const HttpFileDownloader&) = delete;

    // Starts a download. A refused address (logged, without its text), or a request the sender
    // does not take, starts nothing and runs the failure action before this returns. Either
    // action may be empty.
    void operator()(const std::string& url, const std::string& localPath, const FAction& success,
                    const FAction& failure);

    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;

    // "http://host[:port]/path" or "https://..."; false for other schemes, user info, a missing
    // "/" after the host, a bad port or characters that do not belong in a request line.
    static bool SplitUrl(const std::string& url, SUrlParts& parts);

    size_t GetPendingCount() const { return pending.size(); }

private:
    struct SPending
    {
        FAction success;
        FAction failure;
        std::string localPath;
    };

    Http::IHttpAsyncSender& sender;
    int timeoutSeconds;
    std::unordered_map<int, SPending> pending;
};
