#pragma once
// Data files the server can replace without a new build (the level descriptions among them).
// Once per run it asks the backend which version of each file is current, downloads every
// file whose cached copy is out of date by a GET from the backend's host (over TLS when the
// backend is reached so), and keeps the copies in files shared by every player of the device
// (user 0). A download is kept only when it matches the MD5 the listing announced for it and
// passes the check its reader set for it; a long check runs off the frame, and its verdict is
// taken in a later frame. While the network counts as unreachable nothing is asked; the listing
// waits until it can be.
// Readers get the cached copy, or the bundle's file while none has been downloaded.

#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "jsonrpc/http/IResponseListener.h"
#include "vedozorari-clientapi/staticfile/StaticFileManagerApi.h"
#include "vedozorari/staticresource/CStaticResource.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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

    // A check of one download that may take longer than a frame. Prepare runs first, on a
    // thread of its own: it touches nothing but the check's own data and the bytes, and stops
    // early once cancelled is set (the provider is going). Step then runs once per frame on the
    // main thread until it gives true; each step should cost no more than a frame can spare.
    class IContentCheck
    {
    public:
        virtual ~IContentCheck() = default;
        virtual void Prepare(const std::atomic<bool>& cancelled) = 0;
        virtual bool Step() = 0;
        // After Step gave true: false, with the reason, when the bytes are not usable.
        virtual bool Passed(std::string& why) const = 0;
    };
    // Makes the check of a download's bytes, which stay where they are until the check is gone.
    typedef std::function<std::unique_ptr<IContentCheck>(const std::string& data)> ContentCheckMaker;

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
    // The same for a check that may take longer than a frame.
    void SetContentCheck(const char* url, const ContentCheckMaker& make);
    // Hears the verdict on a kept copy, on the main thread: the check that gave it, and the reason
    // when it refused.
    typedef std::function<void(IContentCheck& check, bool passed, const std::string& why)> KeptCopyVerdict;
    // Judges the url's kept copy as a download is judged, off the frame, so that a start does not
    // wait for it; false, with nothing judged, when there is none. A refused copy is no longer up
    // to date. A download of the url stored before the verdict wins: the older copy's check is
    // dropped unheard.
    bool CheckKeptCopy(const char* url, const ContentCheckMaker& make, const KeptCopyVerdict& verdict);
    // True while a download's or a kept copy's check has not given its verdict.
    bool IsChecking() const { return !checks.empty(); }
    // True when GetContent gives the url's kept copy rather than the fallback.
    bool HasKeptCopy(const char* url) const;
    // A kept copy found unusable after it was stored: no longer up to date, so the next listing
    // downloads the server's copy again.
    void MarkOutOfDate(const char* url);
    // Once per frame: the run's one refresh (once the network can be reached), the downloads
    // not yet handed over, then a step of each download's check that is ready for one.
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
    // A download that passed its checksum, waiting for its check's verdict.
    struct SPendingCheck
    {
        std::string url;
        std::string data;
        std::unique_ptr<IContentCheck> check;
        // Set for a kept copy's check: who hears its verdict.
        KeptCopyVerdict keptCopy;
        std::atomic<bool> prepared{false};
        // Set when the provider goes or a newer copy is stored: the worker stops early.
        std::atomic<bool> cancelled{false};
        // A newer copy was stored: the check ends unheard.
        bool superseded = false;
        std::thread worker;
    };

    // Stores a completed download when it matches the announced checksum (or that is no MD5)
    // and its check, if any, passes; a check starts here and ends in a later Update.
    void Store(CStaticResource& resource, const char* data, unsigned int size);
    // Writes the bytes as the resource's copy and marks it up to date.
    void Keep(CStaticResource& resource, const char* data, unsigned int size);
    // Prepares the check on a thread of its own, counted with the network's transfers, after read
    // (when given) has read the bytes and made the check there; its steps and verdict come in later
    // Updates. A check that is not made ends unheard.
    void StartCheck(std::unique_ptr<SPendingCheck> pending,
                    const std::function<void(SPendingCheck&)>& read = std::function<void(SPendingCheck&)>());
    // One step of every check whose preparation is done; the verdicts are acted on.
    void StepChecks();

    const IPersistenceManager& persistence;
    const SRpcData& rpcData;
    Http::IHttpAsyncSender* http;
    bool https;
    StaticFileManagerApi api;
    CVector<SFileRequest*> downloads;
    CStringIdHashMap<CStaticResource*> resources;
    std::vector<std::pair<std::string, ContentCheckMaker>> contentChecks;
    std::vector<std::unique_ptr<SPendingCheck>> checks;
    bool listingInFlight = false;
    bool refreshed = false;
};
} // namespace Vedozorari
