/*
 * Downloads files over http or https through an asynchronous sender and writes them to disk. A
 * call checks and splits the address, queues a GET request and stores the two actions in pending
 * under the request's id. OnResponse takes that record out, checks the answer, writes the file and
 * runs the matching action. When the address is refused or the sender takes no request, the
 * failure action runs at once, inside the call. The sender is held by reference and must outlive
 * this object.
 */
#include "app/HttpFileDownloader.h"

#include "core/base/CLog.h"
#include "core/io/CAtomicFileWriter.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IHttpAsyncSender.h"

#include <strings.h>

#include <cstdlib>

namespace
{
// Plain ranges keep the answer independent of the locale. Characters such as '@', '[' and '_' are
// refused.
bool IsHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// What may stand in a request line without changing it: printable ASCII, no space.
bool IsPathCharacter(char c) { return c > ' ' && c < 0x7f; }
} // namespace

HttpFileDownloader::HttpFileDownloader(Http::IHttpAsyncSender& sender, int timeoutSeconds)
    : sender(sender), timeoutSeconds(timeoutSeconds)
{
}

// While requests are pending the sender still knows this listener, so it is unregistered before it
// goes away. The actions of those requests are dropped without running.
HttpFileDownloader::~HttpFileDownloader()
{
    if (!pending.empty())
        sender.UnregisterResponseListener(this);
    pending.clear();
}

// After the scheme, "host:8443/a/b?v=1#top" gives the host "host", port 8443 and path "a/b?v=1".
// The scheme is matched in any case and sets the default port. When the result is false, parts may
// be half filled and must not be used.
bool HttpFileDownloader::SplitUrl(const std::string& url, SUrlParts& parts)
{
    size_t rest = 0;
    if (url.size() >= 7 && strncasecmp(url.c_str(), "http://", 7) == 0)
    {
        parts.https = false;
        parts.port = 80;
        rest = 7;
    }
    else if (url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0)
    {
        parts.https = true;
        parts.port = 443;
        rest = 8;
    }
    else
    {
        return false;
    }
    // A '?' or '#' ahead of the first slash also means there is no path.
    const size_t authorityEnd = url.find_first_of("/?#", rest);
    // A path is required: "http://host" alone names no file.
    if (authorityEnd == std::string::npos || url[authorityEnd] != '/')
        return false;
    const std::string authority = url.substr(rest, authorityEnd - rest);
    const size_t colon = authority.find(':');
    parts.host = authority.substr(0, colon);
    // User info ("user@host") and bracketed addresses are refused: they would change where the
    // request goes, or hand a password to the transport.
    if (parts.host.empty())
        return false;
    for (const char c : parts.host)
    {
        if (!IsHostCharacter(c))
            return false;
    }
    if (colon != std::string::npos)
    {
        const std::string digits = authority.substr(colon + 1);
        // At most five digits reach atoi, so the number fits an int; the range test then refuses 0
        // and 65536 to 99999.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int port = std::atoi(digits.c_str());
        if (port <= 0 || port > 65535)
            return false;
        parts.port = port;
    }
    // The fragment never goes to the server.
    const size_t fragment = url.find('#', authorityEnd);
    // The path is stored without its leading slash and keeps the query.
    parts.path =
        url.substr(authorityEnd + 1, fragment == std::string::npos ? std::string::npos : fragment - authorityEnd - 1);
    // Refusing control characters keeps a line break in the address from adding lines to the
    // request.
    for (const char c : parts.path)
    {
        if (!IsPathCharacter(c))
            return false;
    }
    return true;
}

void HttpFileDownloader::operator()(const std::string& url, const std::string& localPath, const FAction& success,
                                    const FAction& failure)
{
    SUrlParts parts;
    if (!SplitUrl(url, parts))
    {
        // The address itself is not logged: it may carry a token.
        CLog::Warning("Download: refused an address that is not a plain http or https file address (for %s)",
                      localPath.c_str());
        if (failure)
            failure();
        return;
    }
    Http::CRequest* request = new Http::CRequest(Http::PACKET_TYPE_GET, "", parts.host.c_str(), parts.path.c_str(),
                                                 parts.port, nullptr, 0, false, parts.https, timeoutSeconds, 3);
    // Sets the same limit that OnResponse checks again before writing.
    request->SetMaxAnswerBytes(MAX_FILE_BYTES);
    // OnResponse ignores an id that has no record yet, so the answer has to come after the record
    // is stored below, not from within this call.
    const int id = sender.AddRequest(request, this);
    if (id < 0)
    {
        CLog::Warning("Download: the transport took no request for %s", localPath.c_str());
        if (failure)
            failure();
        return;
    }
    // An id still pending keeps its first record.
    pending.emplace(id, SPending{success, failure, localPath});
}

void HttpFileDownloader::OnResponse(const Http::CRequest&, const Http::CResponse& response, int requestId)
{
    const auto found = pending.find(requestId);
    if (found == pending.end())
        return;
    // The record leaves the map before an action runs: an action may start new downloads.
    const SPending record = found->second;
    pending.erase(found);

    // Becomes true only through the writer, so a failed transfer, a status other than 200 (206 and
    // 304 included), an oversized body and a failed write all lead to the failure action.
    bool written = false;
    const Tcp::CPacket& body = response.GetBody();
    if (response.GetStatus() != Http::CResponse::STATUS_COMPLETED)
        CLog::Warning("Download: the transfer for %s failed", record.localPath.c_str());
    else if (response.GetHeader().GetStatusCode() != 200)
        CLog::Warning("Download: status %d for %s", static_cast<int>(response.GetHeader().GetStatusCode()),
                      record.localPath.c_str());
    else if (body.GetSize() > MAX_FILE_BYTES)
        CLog::Warning("Download: %u bytes for %s, more than the %u allowed", body.GetSize(), record.localPath.c_str(),
                      MAX_FILE_BYTES);
    else
        written = CAtomicFileWriter::Write(record.localPath.c_str(), body.GetData(), body.GetSize());

    // Runs last and from the local copy: no member is used after an action. Either action may be
    // empty.
    if (written && record.success)
        record.success();
    else if (!written && record.failure)
        record.failure();
}
