#pragma once
// Data files the server can replace without a new build (the level descriptions among them).
// Once per run it asks the backend which version of each file is current, downloads every
// file whose cached copy is out of date by a GET from the backend's host (over TLS when the
// backend is reached so), and keeps the copies in files shared by every player of the device
// (user 0). A download is kept only when it matches the MD5 the listing announced for it and
// passes the check its reader set for it. While the network counts as unreachable nothing is
// asked; the listing waits until it can be.
// Readers get the cached copy, or the bundle's file while none has been downloaded.

#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "jsonrpc/http/IResponseListener.h"
#include "vedozorari-clientapi/staticfile/StaticFileManagerApi.h"
#include "vedozorari/staticresource/CStaticResource.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Http
{
class CRequest;
class IHttpAsyncSender;
} // namespace Http

namespace Vedozorari
{
class IPersistenceManager;
struct SApiInitData;
struct SRpcData;

class CStaticResourceProvider : public IStaticFileManagerApiGetFilesResponseListener, public Http::IResponseListener
{
public:
    static const char* const mStateFileName;
    static constexpr int DOWNLOAD_TIMEOUT_SECONDS = 60;

    // Whether a download's bytes read as the data they stand for; false with the reason when not.
    typedef std::function<bool(const char* data, unsigned int size, std::string& why)> ContentCheck;

    struct SFileRequest
    {
        CString url;
        // Ours until handed to the transport, then the transport's (null here).
        Http::CRequest* request = nullptr;
        // -1 until handed to the transport.
        int requestId = -1;
    };

    // Loads "static-resources.dat". Downloads go to the endpoint's host and port, over TLS when
    // https is set, as the calls to that endpoint do.
    CStaticResourceProvider(const IPersistenceManager& persistence, const SRpcData& rpcData,
                            Http::IHttpAsyncSender* http, SApiInitData& init, bool https);
    ~CStaticResourceProvider() override;
    CStaticResourceProvider(const CStaticResourceProvider&) = delete;
    CStaticResourceProvider& operator=(const CStaticResourceProvider&) = delete;

    // The cached copy of the url, else the fallback file (may be null); empty when neither
    // exists. A url not known yet is registered, so that this run's listing considers it.
    void GetContent(const char* url, const char* fallbackFileName, CString* out);
    // A download of the url replaces the kept copy only when the check passes; a refused one
    // is not marked up to date, so the next run asks again. The check must not borrow its
    // setter: it may run after the setter is gone.
    void SetContentCheck(const char* url, const ContentCheck& check);
    // True when GetContent gives the url's kept copy rather than the fallback.
    bool HasKeptCopy(const char* url) const;
    // A kept copy found unusable after it was stored: no longer up to date, so the next listing
    // downloads the server's copy again.
    void MarkOutOfDate(const char* url);
    // Once per frame: the run's one refresh (once the network can be reached), then the
    // downloads not yet handed over.
    void Update();
    // Asks for the current versions unless an earlier request is still waiting.
    void Refresh();

    void onGetFilesSuccess(int requestId, const char* result) override;
    void onGetFilesFailed(int requestId, const SRpcError& error) override;
    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;

    const CStaticResource* GetResource(const char* url) const;
    const CVector<SFileRequest*>& GetDownloads() const { return downloads; }
    // True from sending the listing request until its answer (or failure) arrives.
    bool IsListingInFlight() const { return listingInFlight; }

private:
    void Load();
    void Save() const;
    CStaticResource* Find(const char* url);
    void ReadFallback(const char* fallbackFileName, CString* out) const;
    // Stores a completed download when it matches the announced checksum (or that is no MD5).
    void Store(CStaticResource& resource, const char* data, unsigned int size);

    const IPersistenceManager& persistence;
    const SRpcData& rpcData;
    Http::IHttpAsyncSender* http;
    bool https;
    StaticFileManagerApi api;
    CVector<SFileRequest*> downloads;
    CStringIdHashMap<CStaticResource*> resources;
    std::vector<std::pair<std::string, ContentCheck>> contentChecks;
    bool listingInFlight = false;
    bool refreshed = false;
};
} // namespace Vedozorari
