// Any bytes as an address: the download split and the opened-URL check never crash, and what
// they accept holds what they promise.
#include "app/HttpFileDownloader.h"
#include "core/base/CLog.h"
#include "core/platform/COpenUrlSystem.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size > 8192)
        return 0;
    const std::string url(reinterpret_cast<const char*>(data), size);

    HttpFileDownloader::SUrlParts parts;
    if (HttpFileDownloader::SplitUrl(url, parts))
    {
        // A host of plain name characters, a port in range, and nothing in the path that could
        // end or change the request line.
        if (parts.host.empty() || parts.port < 1 || parts.port > 65535)
            std::abort();
        if (parts.host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") !=
            std::string::npos)
            std::abort();
        for (const char c : parts.path)
        {
            if (c <= ' ' || c >= 0x7f)
                std::abort();
        }
        // TLS exactly when the scheme asks for it: never downgraded.
        if (parts.https != (url[4] == 's' || url[4] == 'S'))
            std::abort();
    }

    // The check reads up to the first NUL, as a C string does.
    const std::string text = url.substr(0, url.find('\0'));
    if (COpenUrlSystem::IsAcceptableUrl(text.c_str()))
    {
        if (text.size() > static_cast<size_t>(COpenUrlSystem::MAX_URL_LENGTH) || text.find(':') == std::string::npos)
            std::abort();
        for (const char c : text)
        {
            if (c <= ' ' || c >= 0x7f)
                std::abort();
        }
    }
    return 0;
}
