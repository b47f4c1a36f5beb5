/*
 * Keeps device-wide copies of data files that a server lists with checksums, and hands out the
 * best text at hand: the stored copy, else a fallback. GetContent registers an unknown url in a
 * table; the listing, asked for by Update, brings checksums for the registered urls, and stale
 * ones are queued as downloads that Update passes to the HTTP sender. An answer goes through
 * OnResponse and Store, then either straight to Keep or first to a content check, which a worker
 * thread prepares and StepChecks finishes. Update has to be called repeatedly, since it drives the
 * listing, the downloads and the verdicts.
 */
#include "vedozorari/staticresource/CStaticResourceProvider.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "core/platform/CReachability.h"
#include "core/strings/CStringId.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IHttpAsyncSender.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/install/CMd5.h"

#include <strings.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>

namespace Vedozorari
{
const char* const CStaticResourceProvider::mStateFileName = "static-resources.dat";

namespace
{
// Shared by every player of the device.
const long long DEVICE_USER = 0;
const int HTTP_OK = 200;
// Kept with the request for the caller; the transport never reads it.
const int DOWNLOAD_TAG = 3;
const size_t MD5_HEX_DIGITS = 32;

const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

// The parsed root, or null for a text that is not JSON.
const Json::CJsonNode* Parse(Json::CJsonParser& parser, const char* text, size_t length)
{
    // A null or empty text counts as not JSON, which covers a listing answer without a result.
    // Both callers keep the parser on their stack for as long as they walk the root it gave.
    if (text == nullptr || length == 0 ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length)) ||
        !parser.IsValid())
        return nullptr;
    return parser.GetRoot();
}

// The transport's account of a transfer that did not complete, for the download's own line.
std::string FailureCause(const Http::CResponse& response)
{
    // The transport's text may be empty, so each outcome has words of its own: a timeout with the
    // text "x" gives "timed out (x)", one without it names the limit in seconds.
    const std::string& transport = response.GetFailure();
    if (response.GetStatus() == Http::CResponse::STATUS_TIMED_OUT)
        return "timed out" + (transport.empty()
                                  ? " after " + std::to_string(CStaticResourceProvider::DOWNLOAD_TIMEOUT_SECONDS) + " s"
                                  : " (" + transport + ")");
    if (response.GetStatus() == Http::CResponse::STATUS_CANCELLED)
        return "cancelled";
    return transport.empty() ? std::string("the transfer broke off") : transport;
}

// A check that takes one frame: it runs on the main thread, as its reader wrote it.
class CFrameCheck : public CStaticResourceProvider::IContentCheck
{
public:
    // Holds a reference to the bytes, not a copy. They live in the SPendingCheck on the heap,
    // whose address stays the same when its unique_ptr moves into the list.
    CFrameCheck(const CStaticResourceProvider::ContentCheck& check, const std::string& data) : check(check), data(data)
    {
    }
    void Prepare(const std::atomic<bool>& /*cancelled*/) override {}
    bool Step() override
    {
        passed = check(data.data(), static_cast<unsigned int>(data.size()), why);
        return true;
    }
    bool Passed(std::string& reason) const override
    {
        reason = why;
        return passed;
    }

private:
    CStaticResourceProvider::ContentCheck check;
    const std::string& data;
    bool passed = false;
    std::string why;
};

// Decides in Store whether the announced checksum can be compared at all. Hex digits of either
// case pass; "0aF3" fails by its length, and a text of 32 characters with a "g" in it fails by
// that digit.
bool IsMd5(const char* checksum)
{
    if (std::strlen(checksum) != MD5_HEX_DIGITS)
        return false;
    for (const char* c = checksum; *c != '\0'; ++c)
    {
        if (!std::isxdigit(static_cast<unsigned char>(*c)))
            return false;
    }
    return true;
}
} // namespace

CStaticResourceProvider::CStaticResourceProvider(const IPersistenceManager& persistence, const SRpcData& rpcData,
                                                 Http::IHttpAsyncSender* http, SApiInitData& init, bool https)
    : persistence(persistence), rpcData(rpcData), http(http), https(https), api(init), resources(20, true)
{
    Load();
}

CStaticResourceProvider::~CStaticResourceProvider()
{
    // A check still preparing stops at its next token: a quit does not wait for a large file.
    for (const std::unique_ptr<SPendingCheck>& pending : checks)
        pending->cancelled.store(true);
    // All flags are set before the first join, so the workers wind down side by side. The joins
    // come before anything is freed: a worker writes into its SPendingCheck and may read through
    // this provider, and destroying a joinable std::thread ends the program.
    for (const std::unique_ptr<SPendingCheck>& pending : checks)
    {
        if (pending->worker.joinable())
            pending->worker.join();
    }
    // Downloads still running must not answer to a provider that is gone.
    if (http != nullptr)
        http->UnregisterResponseListener(this);
    // A request still held here was not yet handed to the sender. For one handed over the pointer
    // is null, and the delete does nothing.
    for (SFileRequest* download : downloads)
    {
        delete download->request;
        delete download;
    }
    for (const auto& entry : resources.GetEntries())
        delete entry.value;
}

void CStaticResourceProvider::Load()
{
    std::string text;
    if (!persistence.LoadText(mStateFileName, text, DEVICE_USER) || text.empty())
        return;
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Parse(parser, text.data(), text.size());
    if (root == nullptr || root->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Static resources: %s is not a JSON array; starting without resources", mStateFileName);
        return;
    }
    for (const Json::CJsonNode* element : *root->GetArray())
    {
        CStaticResource* resource = new CStaticResource();
        resource->FromJsonNode(element);
        const CStringId key(Text(resource->url));
        // A later entry of the same url replaces an earlier one.
        if (CStaticResource** old = resources.Get(key))
        {
            delete *old;
            *old = resource;
        }
        else
        {
            resources.Set(key, resource);
        }
    }
}

void CStaticResourceProvider::Save() const
{
    // The array is joined by hand from the JSON of each entry. An empty table gives "[]", which
    // Load accepts.
    std::string text = "[";
    const auto& entries = resources.GetEntries();
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        CString json;
        entries[i].value->ToJson(json);
        if (i > 0)
            text += ",";
        text += Text(json);
    }
    text += "]";
    persistence.SaveText(mStateFileName, text.c_str(), static_cast<unsigned int>(text.size()), DEVICE_USER);
}

CStaticResource* CStaticResourceProvider::Find(const char* url)
{
    CStaticResource** found = resources.Get(CStringId(url != nullptr ? url : ""));
    return found != nullptr ? *found : nullptr;
}

const CStaticResource* CStaticResourceProvider::GetResource(const char* url) const
{
    CStaticResource* const* found = resources.Get(CStringId(url != nullptr ? url : ""));
    return found != nullptr ? *found : nullptr;
}

// Leaves out untouched when no fallback is named; GetContent has set it to an empty text by then.
// For "data/a.json" the stored name tried first is "a.json", and the bundle is asked for
// "data/a.json" if that copy is missing or empty.
void CStaticResourceProvider::ReadFallback(const char* fallbackFileName, CString* out) const
{
    if (fallbackFileName == nullptr || fallbackFileName[0] == '\0')
        return;
    // A stored copy for user 0 goes by the file's own name (stored names have no folders);
    // without one the bundle's file is read as it stands.
    const char* slash = std::strrchr(fallbackFileName, '/');
    std::string text;
    if (!persistence.LoadText(slash != nullptr ? slash + 1 : fallbackFileName, text, DEVICE_USER) || text.empty())
    {
        unsigned int size = 0;
        unsigned char* data = CAppFileUtil::LoadFileData(fallbackFileName, size);
        if (data != nullptr)
            text.assign(reinterpret_cast<const char*>(data), size);
        delete[] data;
    }
    *out = CString(text.c_str());
}

// Asking for an unknown url also registers it, and the listing is matched against registered urls
// alone. A url first asked for after the listing came therefore gets no download from that
// listing. The new entry reaches the disk with the next Save.
void CStaticResourceProvider::GetContent(const char* url, const char* fallbackFileName, CString* out)
{
    if (out == nullptr)
        return;
    *out = CString("");
    const char* path = url != nullptr ? url : "";
    CStaticResource* resource = Find(path);
    if (resource == nullptr)
    {
        resources.Set(CStringId(path), new CStaticResource(path));
        ReadFallback(fallbackFileName, out);
        return;
    }
    // An out-of-date copy is still better than none.
    if (persistence.Exists(Text(resource->localFilename), DEVICE_USER))
    {
        std::string text;
        persistence.LoadText(Text(resource->localFilename), text, DEVICE_USER);
        *out = CString(text.c_str());
        return;
    }
    ReadFallback(fallbackFileName, out);
}

void CStaticResourceProvider::SetContentCheck(const char* url, const ContentCheck& check)
{
    // An empty check must not be wrapped: the lambda below would count as a maker, and calling the
    // empty check would throw. An empty maker makes Store pass over the entry instead.
    if (!check)
    {
        SetContentCheck(url, ContentCheckMaker());
        return;
    }
    SetContentCheck(url,
                    [check](const std::string& data) -> std::unique_ptr<IContentCheck>
                    { return std::make_unique<CFrameCheck>(check, data); });
}

// Keeps one entry for each url and replaces it in place. Setting an empty maker turns the check
// off for later downloads; checks already started run on.
void CStaticResourceProvider::SetContentCheck(const char* url, const ContentCheckMaker& make)
{
    const std::string path = url != nullptr ? url : "";
    for (auto& entry : contentChecks)
    {
        if (entry.first == path)
        {
            entry.second = make;
            return;
        }
    }
    contentChecks.emplace_back(path, make);
}

// Judges the stored file again without a download. False means that nothing was started and
// verdict will not be called. After true, StepChecks calls verdict in a later frame, unless a
// newer download is stored first, the maker gives no check or the provider is destroyed.
bool CStaticResourceProvider::CheckKeptCopy(const char* url, const ContentCheckMaker& make,
                                            const KeptCopyVerdict& verdict)
{
    CStaticResource* resource = Find(url);
    if (!make || !verdict || resource == nullptr || !persistence.Exists(Text(resource->localFilename), DEVICE_USER))
        return false;
    std::unique_ptr<SPendingCheck> pending = std::make_unique<SPendingCheck>();
    pending->url = Text(resource->url);
    pending->keptCopy = verdict;
    CLog::Info("Static resources: the kept copy of %s is read and judged off the frame", pending->url.c_str());
    // The copy is read on the check's thread too: a large one costs the start frame nothing.
    const std::string name = Text(resource->localFilename);
    // The maker runs on the worker here, but on the caller's thread in Store, so it has to cope
    // with both. The file name is copied into the lambda so that the worker does not touch the
    // resource entry.
    StartCheck(std::move(pending),
               [this, name, make](SPendingCheck& waiting)
               {
                   persistence.LoadText(name.c_str(), waiting.data, DEVICE_USER);
                   waiting.check = make(waiting.data);
               });
    return true;
}

// Runs read, if given, and then Prepare on a thread of its own. Until prepared is set, data and
// check belong to the worker; the main thread keeps to the atomics, superseded and the fields
// filled beforehand.
void CStaticResourceProvider::StartCheck(std::unique_ptr<SPendingCheck> pending,
                                         const std::function<void(SPendingCheck&)>& read)
{
    SPendingCheck* waiting = pending.get();
    // Begun before the thread starts, so the work does not run for a moment without it; the worker
    // ends it as its last step.
    Http::CHttpCurlAsyncSender::BeginAwaitedWork();
    waiting->worker = std::thread(
        [waiting, read]
        {
            if (read)
                read(*waiting);
            if (waiting->check)
                waiting->check->Prepare(waiting->cancelled);
            // The release pairs with the acquire in StepChecks: once that reads true, it also sees
            // the data and the check written on this thread.
            waiting->prepared.store(true, std::memory_order_release);
            Http::CHttpCurlAsyncSender::EndAwaitedWork();
        });
    checks.push_back(std::move(pending));
}

bool CStaticResourceProvider::HasKeptCopy(const char* url) const
{
    const CStaticResource* resource = GetResource(url);
    return resource != nullptr && persistence.Exists(Text(resource->localFilename), DEVICE_USER);
}

// Clears the checksum of the stored copy so that it no longer counts as current. The file itself
// stays, and GetContent goes on serving it. An unknown url or a checksum already empty costs no
// write.
void CStaticResourceProvider::MarkOutOfDate(const char* url)
{
    CStaticResource* resource = Find(url);
    if (resource == nullptr || Text(resource->localChecksum)[0] == '\0')
        return;
    resource->localChecksum = CString("");
    Save();
}

void CStaticResourceProvider::Update()
{
    // Offline a listing could only fail, and would use up the run's one refresh.
    if (!refreshed && Network::CReachability::IsInternetReachable())
        Refresh();
    if (http != nullptr)
    {
        for (SFileRequest* download : downloads)
        {
            // A download is submitted once: -1 with a request still held means it was not handed
            // over. The pointer is cleared before AddRequest, which takes the request over, so
            // neither OnResponse nor the destructor deletes it a second time.
            if (download->requestId != -1 || download->request == nullptr)
                continue;
            Http::CRequest* request = download->request;
            download->request = nullptr;
            download->requestId = http->AddRequest(request, this);
        }
    }
    StepChecks();
}

void CStaticResourceProvider::StepChecks()
{
    // The index stands still after an erase, because the next check has moved into that slot: with
    // three checks and the one at 1 dropped, the former 2 is looked at next as 1.
    for (size_t i = 0; i < checks.size();)
    {
        SPendingCheck& pending = *checks[i];
        if (!pending.prepared.load(std::memory_order_acquire))
        {
            ++i;
            continue;
        }
        // The worker has at most its closing EndAwaitedWork left, so this join is brief. A check
        // that needs several steps comes by here again, already joined.
        if (pending.worker.joinable())
            pending.worker.join();
        // A superseded kept copy goes without a verdict. A maker may also have returned null, and
        // then there is nothing to step.
        if (pending.superseded || !pending.check)
        {
            checks.erase(checks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // One step for each prepared check in a call, so a long check is spread over several
        // frames.
        if (!pending.check->Step())
        {
            ++i;
            continue;
        }
        // Out of the list before anyone hears the verdict: a listener may start another check.
        std::unique_ptr<SPendingCheck> done = std::move(checks[i]);
        checks.erase(checks.begin() + static_cast<std::ptrdiff_t>(i));
        std::string why;
        const bool passed = done->check->Passed(why);
        if (done->keptCopy)
        {
            // Marked before the listener is told, so a listener that looks at the resource finds
            // the new state.
            if (!passed)
                MarkOutOfDate(done->url.c_str());
            done->keptCopy(*done->check, passed, why);
            continue;
        }
        CStaticResource* resource = Find(done->url.c_str());
        if (!passed)
            // Not stored and not up to date: the copy in use stays, and the next run asks again.
            CLog::Warning("Static resources: the download of %s is not usable (%s); not stored", done->url.c_str(),
                          why.c_str());
        else if (resource != nullptr)
            Keep(*resource, done->data.data(), static_cast<unsigned int>(done->data.size()));
        Save();
    }
}

void CStaticResourceProvider::Refresh()
{
    if (listingInFlight)
        return;
    // Set before getFiles is called: should the answer come from inside that call, its reset of
    // the flag is not overwritten afterwards.
    listingInFlight = true;
    // Once per run: the flag is never cleared.
    refreshed = true;
    api.getFiles(rpcData, false, *this);
}

void CStaticResourceProvider::onGetFilesSuccess(int /*requestId*/, const char* result)
{
    listingInFlight = false;
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Parse(parser, result, result != nullptr ? std::strlen(result) : 0);
    if (root == nullptr)
    {
        CLog::Error("Static resources: the file listing is not JSON; nothing is downloaded");
        return;
    }
    const auto& entries = resources.GetEntries();
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        CStaticResource& resource = *entries[i].value;
        // The listing is an object with the urls as its keys. A url that is missing there, or
        // whose value is not a string, leaves its resource as it was.
        const Json::CJsonNode* value = root->GetObjectValue(Text(resource.url));
        if (value == nullptr || value->GetType() != Json::CJsonNode::JSON_STRING || value->GetString() == nullptr)
            continue;
        // "name@checksum": the checksum is what follows the last "@".
        const char* announced = value->GetString();
        const char* at = std::strrchr(announced, '@');
        resource.remoteChecksum = CString(at != nullptr ? at + 1 : announced);
        if (resource.IsUpToDate())
            continue;
        CString path;
        if (!resource.GetCDNUrl(&path))
        {
            CLog::Error("Static resources: the path of %s is longer than %d characters; not downloaded",
                        Text(resource.url), CStaticResource::MAX_CDN_URL_LENGTH);
            continue;
        }
        // The download carries the url, not a pointer to the entry, and OnResponse looks the entry
        // up again. It is just queued here; the next Update with a sender hands it over.
        SFileRequest* download = new SFileRequest();
        download->url = resource.url;
        download->request =
            new Http::CRequest(Http::PACKET_TYPE_GET, "application/json", rpcData.host.c_str(), Text(path),
                               rpcData.port, "", 0, false, https, DOWNLOAD_TIMEOUT_SECONDS, DOWNLOAD_TAG);
        downloads.PushBack(download);
    }
    Save();
}

void CStaticResourceProvider::onGetFilesFailed(int /*requestId*/, const SRpcError& /*error*/)
{
    // Not asked again in this run: the cached copies and the fallbacks keep serving.
    listingInFlight = false;
    CLog::Warning("Static resources: the file listing failed; the cached copies stay in use");
}

void CStaticResourceProvider::OnResponse(const Http::CRequest& /*request*/, const Http::CResponse& response,
                                         int requestId)
{
    int index = -1;
    for (int i = 0; i < downloads.GetSize(); ++i)
    {
        if (downloads[i]->requestId == requestId)
        {
            index = i;
            break;
        }
    }
    if (index >= 0)
    {
        SFileRequest* download = downloads[index];
        const Tcp::CPacket& body = response.GetBody();
        CStaticResource* resource = Find(Text(download->url));
        const int status = response.GetHeader().GetStatusCode();
        // The order of the tests decides what is logged: a transfer that broke off is not judged
        // by status or size, and an empty body comes before the status, so an empty 404 is
        // reported as answered with nothing.
        if (response.GetStatus() != Http::CResponse::STATUS_COMPLETED || resource == nullptr)
        {
            CLog::Warning("Static resources: the download of %s failed: %s; the old copy stays", Text(download->url),
                          FailureCause(response).c_str());
        }
        else if (body.GetSize() == 0)
        {
            CLog::Warning("Static resources: the download of %s answered HTTP %d with nothing; the old copy stays",
                          Text(download->url), status);
        }
        else if (status != HTTP_OK)
        {
            // An error page is no data file: the copy in use stays, and a later run tries again.
            CLog::Error("Static resources: the download of %s answered HTTP %d; the old copy stays",
                        Text(download->url), status);
        }
        else
        {
            Store(*resource, body.GetData(), body.GetSize());
        }
        // Out of the list before the delete, so the list holds no dangling pointer. The request
        // pointer is null by now, since Update cleared it on handing it over.
        downloads.RemoveElement(index);
        delete download->request;
        delete download;
    }
    Save();
}

void CStaticResourceProvider::Store(CStaticResource& resource, const char* data, unsigned int size)
{
    const char* announced = Text(resource.remoteChecksum);
    if (IsMd5(announced))
    {
        const std::string received = CMd5::HexDigest(data, size);
        // The announced digits may be in either case. Not stored and not up to date: the copy in
        // use stays, and the next run asks again.
        if (strcasecmp(received.c_str(), announced) != 0)
        {
            CLog::Warning("Static resources: the download of %s has MD5 %s, not the announced %s; not stored",
                          Text(resource.url), received.c_str(), announced);
            return;
        }
    }
    else
    {
        // Another backend's checksum scheme: nothing here can check it.
        CLog::Info("Static resources: the checksum \"%s\" of %s is no MD5; the download is stored unchecked", announced,
                   Text(resource.url));
    }
    for (const auto& entry : contentChecks)
    {
        if (entry.first != Text(resource.url) || !entry.second)
            continue;
        // The verdict comes in a later frame (StepChecks); the bytes wait with the check.
        std::unique_ptr<SPendingCheck> pending = std::make_unique<SPendingCheck>();
        pending->url = Text(resource.url);
        // The bytes are copied because the body belongs to the response, which need not outlive
        // OnResponse. The maker is called after the copy, as the check it returns may refer to
        // pending->data.
        pending->data.assign(data, size);
        pending->check = entry.second(pending->data);
        StartCheck(std::move(pending));
        return;
    }
    Keep(resource, data, size);
}

void CStaticResourceProvider::Keep(CStaticResource& resource, const char* data, unsigned int size)
{
    if (!persistence.SaveText(Text(resource.localFilename), data, size, DEVICE_USER))
    {
        CLog::Error("Static resources: the download of %s could not be stored in %s", Text(resource.url),
                    Text(resource.localFilename));
        return;
    }
    // Reached after a successful write only. A failed one leaves the old checksum in place, so the
    // resource does not pass for current.
    resource.SetUpToDate();
    // The copy just stored is newer than a kept copy still being judged.
    for (const std::unique_ptr<SPendingCheck>& pending : checks)
    {
        if (pending->keptCopy && pending->url == Text(resource.url))
        {
            // Without this a bad verdict on the old copy would clear the checksum of the new one.
            // StepChecks looks at superseded, the worker at cancelled; checks of downloads in the
            // same list are left alone.
            pending->superseded = true;
            pending->cancelled.store(true);
        }
    }
}
} // namespace Vedozorari
