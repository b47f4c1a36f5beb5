/*
 * Builds the client's backend services, wires them together, drives them once per Update and takes
 * them down again. The constructor loads the configuration and then creates objects from the
 * bottom up: transport, RPC sender, tracker and APIs, then the account, install and device data,
 * then the connection and start-up managers that use them. Later objects are handed references or
 * pointers to earlier ones, so the order of creation matters, and the destructor must let users go
 * before what they use. Update needs the transport, sender, tracker, session renewal and
 * connection manager, which exist for as long as this object does.
 */
#include "derar/manager/CDerarManager.h"

#include "core/platform/CReachability.h"
#include "core/platform/CTimer.h"
#include "core/platform/IDevice.h"
#include "core/platform/IDeviceLocale.h"
#include "core/platform/IFileSystem.h"
#include "core/platform/ISystem.h"
#include "derar/manager/CSocialSessionFactoryImpl.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/rpc/CSender.h"
#include "vedozorari-clientapi/account/AppVorndomApi.h"
#include "vedozorari-clientapi/app/AppApi.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari-common/rpc/CIdGenerator.h"
#include "vedozorari-common/tracking/CTracker.h"
#include "vedozorari-common/tracking/CTrackingLog.h"
#include "vedozorari/account/CVorndomAccountManager.h"
#include "vedozorari/attribution/CAdTruth.h"
#include "vedozorari/connection/CSessionRenewal.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "vedozorari/connection/CVornConnectors.h"
#include "vedozorari/install/CInstallIdStore.h"
#include "vedozorari/install/CTimeProvider.h"
#include "vedozorari/install/CVornAppStartupManager.h"

#include <cstdio>
#include <string>

// Appended directly to the home directory, with no separator put in between.
const char* const CDerarManager::mTrackingLogFileName = "tracklog.dat";

namespace
{
const int CONNECT_ATTEMPT_LIMIT = 3;
const int RPC_TIMEOUT_SECONDS = 20;
const int RPC_REQUEST_TAG = 3;

// Hosts, the locale and the configuration may give null, and building a std::string from null is
// undefined, so such text passes through here first.
const char* Text(const char* text) { return text != nullptr ? text : ""; }

// Stands in for a host that gives no device, so the start reports still have one to read.
class CBlankDevice : public IDevice
{
public:
    const char* GetDeviceId() override { return ""; }
    const char* GetOSVersion() override { return ""; }
    const char* GetManufacturer() override { return ""; }
    const char* GetModel() override { return ""; }
    const char* GetInstallerPackageName() override { return ""; }
    // Returns false and leaves the caller's array unwritten.
    bool GetMacAddress(unsigned char (&)[6]) override { return false; }
    const char* GetAdvertisingIdentifier() override { return ""; }
    bool IsAdvertisingTrackingEnabled() override { return false; }
    Math::CVector2i GetDpi() override { return Math::CVector2i(); }
    int GetCpuInfo() override { return 0; }
};

// Has static storage because the device data keeps a plain pointer to it; the manager never
// deletes the device it points at.
CBlankDevice blankDevice;
} // namespace

CDerarManager::CDerarManager(ISystem* system, const Math::CVector2i& screenSize, EPlatform platform,
                             Vedozorari::VornApp app, IPlatformProxy* proxy)
    : system(system)
    , fileSystem(system != nullptr ? system->GetFileSystem() : nullptr)
    , screenSize(screenSize)
    , platform(platform)
    , app(app)
    , proxy(proxy)
{
    config = new DerarConfig(DerarConfig::Load(DerarConfig::mFileName));

    // Without a file system both directories become empty strings, so the names built from them
    // are relative paths.
    const std::string home = Text(fileSystem != nullptr ? fileSystem->GetHomeDirectory() : nullptr);
    const std::string nonSynced = Text(fileSystem != nullptr ? fileSystem->GetNonSyncedHomeDirectory() : nullptr);

    trackingLog = CTrackingLogFactory::Open((home + mTrackingLogFileName).c_str(), ITrackingLog::MODE_OPEN);
    trackingLog->SetRetryCount(TRACKING_RETRY_COUNT);
    httpSender = new Http::CHttpCurlAsyncSender();
    // An absent or empty "caFile" leaves the transport's own certificate setting alone.
    if (config->caFile.Get() != nullptr && config->caFile.Get()[0] != '\0')
        httpSender->SetCaFile(config->caFile.Get());
    rpcSender =
        new JsonRpc::CSender(httpSender, config->compressData, config->https, RPC_TIMEOUT_SECONDS, RPC_REQUEST_TAG);
    tracker = new Vedozorari::CTracker(*rpcSender, rpcData, *trackingLog);
    idGenerator = new Vedozorari::CIdGenerator();
    persistence = new Vedozorari::CSDPersistenceManager(home.c_str(), false);
    nonSyncedPersistence = new Vedozorari::CSDPersistenceManager(nonSynced.c_str(), false);
    // One bundle of sender, tracker and id generator, which both APIs and the connector factory
    // are built from.
    apiInitData = new Vedozorari::SApiInitData();
    apiInitData->sender = rpcSender;
    apiInitData->tracker = tracker;
    apiInitData->idGenerator = idGenerator;
    appApi = new Vedozorari::AppApi(*apiInitData);
    accountApi = new Vedozorari::AppVorndomApi(*apiInitData);

    // The tracker was already given rpcData above, while the account manager and the objects after
    // it receive it once host, path and port are filled in.
    rpcData.host = Text(config->host.Get());
    // Reachability is the backend's: a loopback backend is there whatever the network does.
    Network::SetReachabilityHost(rpcData.host.c_str());
    rpcData.path = Text(config->page.Get());
    rpcData.port = config->port;

    timeProvider = new Vedozorari::CTimeProvider();
    accountManager = SP<Vedozorari::CVorndomAccountManager>(
        new Vedozorari::CVorndomAccountManager(*persistence, *accountApi, rpcData, this));
    installIdStore = SP<Vedozorari::CInstallIdStore>(new Vedozorari::CInstallIdStore(nonSyncedPersistence));

    deviceData = new Vedozorari::SVornAppDeviceData();
    deviceData->screenWidth = screenSize.x;
    deviceData->screenHeight = screenSize.y;
    deviceData->platform = platform;
    deviceData->device = system != nullptr ? system->GetDevice() : nullptr;
    // The system may be null or may have no device. Either way the pointer is set from here on, so
    // code that reads the device data needs no null check.
    if (deviceData->device == nullptr)
        deviceData->device = &blankDevice;
    deviceData->version = config->version;
    IDeviceLocale* locale = system != nullptr ? system->GetDeviceLocale() : nullptr;
    deviceData->countryCode = CString(Text(locale != nullptr ? locale->GetCountry() : nullptr));
    deviceData->language = CString(Text(locale != nullptr ? locale->GetLanguage() : nullptr));
    // Language and country must fit 14 characters together; a longer pair is cut, never overrun.
    char localeText[16];
    // Language comes first: "en" and "US" give "en_US". The buffer holds 15 characters and the
    // terminator, and the underscore takes one of the 15.
    std::snprintf(localeText, sizeof(localeText), "%s_%s", Text(deviceData->language.Get()),
                  Text(deviceData->countryCode.Get()));
    deviceData->locale = CString(localeText);

    connectorFactory = new Vedozorari::CVornConnectorFactory(*apiInitData, rpcData, *deviceData, *installIdStore);
    sessionFactory =
        new CSocialSessionFactoryImpl(config->appId.Get(), config->appSecret.Get(), home.c_str(), *timeProvider,
                                      *httpSender, rpcData.host.c_str(), rpcData.port, config->https);
    // Takes the session and connector factories by reference, so both must exist before it and
    // outlast it.
    connectionManager = SP<Vedozorari::CVornConnectionManager>(
        new Vedozorari::CVornConnectionManager(*sessionFactory, *connectorFactory, rpcData, deviceData->platform,
                                               *persistence, *accountManager, CONNECT_ATTEMPT_LIMIT));
    sessionRenewal = new Vedozorari::CSessionRenewal(*rpcSender, *connectionManager, rpcData);
    flavourProvider = new Vedozorari::CClientFlavourProvider(*connectionManager, app);
    // The attribution service sits on the backend's host; offline its load fails and is counted.
    const std::string adTruthUrl =
        config->live ? Vedozorari::CAdTruth::GetDefaultLiveUrl(rpcData.host.c_str(), rpcData.port, config->https)
                     : Vedozorari::CAdTruth::GetDefaultQAUrl(rpcData.host.c_str(), rpcData.port, config->https);
    startupManager = new Vedozorari::CVornAppStartupManager(
        *deviceData, *appApi, rpcData, *flavourProvider, *connectionManager, *connectionManager, *installIdStore,
        *timeProvider, *persistence, *httpSender, adTruthUrl.c_str());
}

CDerarManager::~CDerarManager()
{
    // The start-up manager was built on references to the flavour provider, connection manager,
    // stores, APIs and transport, so it goes before them.
    delete startupManager;
    delete flavourProvider;
    delete sessionRenewal;
    // Assigning an empty pointer gives up this object's share now. Left to the member destructors,
    // it would be released after this body, when the factories and persistence it was built on are
    // already deleted.
    connectionManager = SP<Vedozorari::CVornConnectionManager>();
    delete sessionFactory;
    delete connectorFactory;
    accountManager = SP<Vedozorari::CVorndomAccountManager>();
    installIdStore = SP<Vedozorari::CInstallIdStore>();
    delete accountApi;
    delete config;
    delete apiInitData;
    delete appApi;
    delete timeProvider;
    delete nonSyncedPersistence;
    delete persistence;
    delete deviceData;
    delete idGenerator;
    // The sender unregisters from the transport and the tracker from the sender before the
    // transport goes; the transport cancels what is still in flight, which its callers keep.
    delete tracker;
    delete rpcSender;
    delete trackingLog;
    delete httpSender;
}

void CDerarManager::Update(const CTimer& timer)
{
    // Seconds become milliseconds, so 12.5 gives 12500. The step through long long matters:
    // converting a double too large for unsigned int directly is undefined, while the integer
    // conversion wraps, which happens after about 49.7 days.
    const unsigned int now = static_cast<unsigned int>(static_cast<long long>(timer.GetTime() * 1000.0));
    // Session renewal and the connection manager run before SendAll, so calls they queue can leave
    // in the same update, and Poll then serves the transport.
    sessionRenewal->Update(now);
    connectionManager->Update();
    rpcSender->SendAll(false);
    httpSender->Poll();
    if (now - lastTrackingPublication > TRACKING_INTERVAL_MS)
    {
        // The next interval is counted from the update that published, not from a fixed schedule,
        // so a late update moves the later ones as well.
        lastTrackingPublication = now;
        tracker->PublishTracking();
    }
}
