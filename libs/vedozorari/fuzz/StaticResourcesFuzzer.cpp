// One text as the stored "static-resources.dat" and as the backend's listing, then as the body
// of every download the listing starts. No crash, hang or leak; what was stored reads back to
// the same resources.
#include "core/base/CLog.h"
#include "core/strings/CString.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IHttpAsyncSender.h"
#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"
#include "vedozoraricommontest/MemoryPersistence.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Keeps the requests handed over, answering none.
class HeldRequests : public Http::IHttpAsyncSender
{
public:
    ~HeldRequests() override
    {
        for (Http::CRequest* request : requests)
            delete request;
    }
    int AddRequest(Http::CRequest* request, Http::IResponseListener*) override
    {
        requests.push_back(request);
        return static_cast<int>(requests.size()) - 1;
    }
    void UnregisterResponseListener(Http::IResponseListener*) override {}
    void UnregisterResponseListener(int) override {}
    bool SendAll() override { return true; }

    std::vector<Http::CRequest*> requests;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    MemoryPersistence files;
    files.SaveText(Vedozorari::CStaticResourceProvider::mStateFileName, text.data(),
                   static_cast<unsigned int>(text.size()), 0);
    HeldRequests http;
    Vedozorari::SRpcData rpc;
    rpc.host = "127.0.0.1";
    rpc.port = 1;
    Vedozorari::SApiInitData init;
    {
        Vedozorari::CStaticResourceProvider provider(files, rpc, &http, init, false);
        CString out;
        provider.GetContent("/game/mobile/levels.json", nullptr, &out);
        provider.GetContent("/a", nullptr, &out);
        provider.onGetFilesSuccess(1, text.c_str());
        // Without a sender the listing call is refused, logged; the wait it started ends below.
        provider.Refresh();
        provider.onGetFilesFailed(2, Vedozorari::SRpcError());
        const int pending = provider.GetDownloads().GetSize();
        provider.Update();
        if (static_cast<int>(http.requests.size()) != pending)
            std::abort();
        for (size_t i = 0; i < http.requests.size(); ++i)
        {
            const Http::CResponse response(
                Http::CResponseHeader(Http::HEADER_VERSION_RESPONSE, 200, Http::CHeaderFields()),
                Tcp::CPacket(text.data(), static_cast<unsigned int>(text.size())), 0, 0,
                Http::CResponse::STATUS_COMPLETED);
            provider.OnResponse(*http.requests[i], response, static_cast<int>(i));
            provider.GetContent("/a", nullptr, &out);
        }
        if (provider.GetDownloads().GetSize() != 0)
            std::abort();
    }

    // What one provider saved, the next reads and saves again unchanged.
    {
        Vedozorari::CStaticResourceProvider second(files, rpc, &http, init, false);
        second.onGetFilesSuccess(3, "{}");
    }
    const std::string saved = files.files["static-resources.dat.0"];
    {
        Vedozorari::CStaticResourceProvider third(files, rpc, &http, init, false);
        third.onGetFilesSuccess(4, "{}");
    }
    if (files.files["static-resources.dat.0"] != saved)
        std::abort();
    return 0;
}
