/*
 * Puts the parts that talk to the backend under one object and drives them from a single per-frame
 * call. The constructor takes what the host supplies, and other code then reaches the shared parts
 * through the getters. Update moves the traffic on: without it queued calls stay unsent and
 * finished answers undelivered. The class can also stand as listener for account changes, but its
 * callbacks leave those results unhandled.
 */
#pragma once
// Owns the backend client: transport, JSON-RPC sender, tracking log and tracker, the per-user
// files, the identity side (accounts, install ids, connection manager, start-up reports) and
// what every API stub is built from. Nothing is sent while it is built; each frame it updates
// the connection manager, posts the queued calls, delivers finished answers and publishes
// tracking at most once per second of frame time.

#include "core/base/SP.h"
#include "core/math/CVector2i.h"
#include "core/platform/EPlatform.h"
#include "derar/manager/DerarConfig.h"
#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/account/IVorndomAccountManager.h"
#include "vedozorari/connection/SignIn.h"

// Names are enough for the pointers below; code that deletes or calls through them needs the full
// definitions, since deleting an incomplete type is undefined behaviour if it has a destructor of
// its own.
class CTimer;
class IFileSystem;
class IPlatformProxy;
class ISystem;
class CSocialSessionFactoryImpl;
class ITrackingLog;

namespace Http
{
class CHttpCurlAsyncSender;
}
namespace JsonRpc
{
class CSender;
}
namespace Vedozorari
{
class AppApi;
class AppVorndomApi;
class CClientFlavourProvider;
class CIdGenerator;
class CInstallIdStore;
class CSDPersistenceManager;
class CSessionRenewal;
class CTimeProvider;
class CTracker;
class CVornAppStartupManager;
class CVornConnectionManager;
class CVornConnectorFactory;
class CVorndomAccountManager;
// An alias, not a type of its own: the compiler accepts any int in its place.
typedef int VornApp;
} // namespace Vedozorari

class CDerarManager : public Vedozorari::IVorndomAccountManagerListener
{
public:
    static const char* const mTrackingLogFileName;
    static const int TRACKING_RETRY_COUNT = 10000;
    // In milliseconds: a publication at frame time 5000 rules out another at 5400.
    static const unsigned int TRACKING_INTERVAL_MS = 1000;

    // The system must give a file system; the device and its locale may be null (headless).
    CDerarManager(ISystem* system, const Math::CVector2i& screenSize, EPlatform platform, Vedozorari::VornApp app,
                  IPlatformProxy* proxy);
    // Raw pointers free nothing by themselves, so the parts owned through them must be deleted in
    // the body, while the SP members let go only after it. The session factory has to outlive the
    // sessions the connection manager deletes, so connectionManager must be released before
    // sessionFactory is deleted.
    ~CDerarManager() override;
    // A copy would hold the same raw pointers, and both destructors would free them.
    CDerarManager(const CDerarManager&) = delete;
    CDerarManager& operator=(const CDerarManager&) = delete;

    void Update(const CTimer& timer);

    // The pointers handed out from here on are borrowed: callers must neither delete them nor keep
    // them beyond the manager's life.
    IFileSystem* GetFileSystem() const { return fileSystem; }
    EPlatform GetPlatform() const { return platform; }
    Http::CHttpCurlAsyncSender* GetHttpSender() const { return httpSender; }
    JsonRpc::CSender* GetRpcSender() const { return rpcSender; }
    Vedozorari::CTracker* GetTracker() const { return tracker; }
    Vedozorari::SVornAppDeviceData* GetDeviceData() const { return deviceData; }
    Vedozorari::CVornAppStartupManager* GetAppStartupManager() const { return startupManager; }
    Vedozorari::CSDPersistenceManager* GetPersistenceManager() const { return persistence; }
    Vedozorari::CTimeProvider* GetTimeProvider() const { return timeProvider; }
    Vedozorari::SApiInitData* GetApiInitData() const { return apiInitData; }
    // Dereferences without a check, so it must not be called before the constructor has set
    // config.
    const DerarConfig& GetConfig() const { return *config; }
    // Gives a plain pointer out of the SP, which does not keep the object alive.
    Vedozorari::CVornConnectionManager* GetConnectionManager() const { return connectionManager.Get(); }
    Vedozorari::CVorndomAccountManager* GetAccountManager() const { return accountManager.Get(); }
    Vedozorari::CClientFlavourProvider* GetClientFlavourProvider() const { return flavourProvider; }
    // Gives the manager's own copy, not a snapshot: a change made through the reference is seen by
    // every later reader.
    Vedozorari::SRpcData& GetRpcData() { return rpcData; }
    unsigned int GetLastTrackingPublication() const { return lastTrackingPublication; }

    // The empty bodies here and below only satisfy the listener interface: neither outcome changes
    // the manager's state.
    void OnUpdateUserNameSuccess(const Vedozorari::IVorndomAccount&) override {}
    void OnUpdateUserNameFailure(const Vedozorari::IVorndomAccount&, const char*,
                                 Vedozorari::EUpdateUserNameError) override
    {
    }
    void OnUpdateUserEmailSuccess(const Vedozorari::IVorndomAccount&) override {}
    void OnUpdateUserEmailFailure(const Vedozorari::IVorndomAccount&, const char*,
                                  Vedozorari::EUpdateUserEmailError) override
    {
    }
    void OnUpdateSelectableAvatarSuccess(const Vedozorari::IVorndomAccount&) override {}
    void OnUpdateSelectableAvatarFailure(const Vedozorari::IVorndomAccount&, long long,
                                         Vedozorari::EUpdateSelectableAvatarError) override
    {
    }
    void OnUpdatePasswordSuccess(const Vedozorari::IVorndomAccount&) override {}
    void OnUpdatePasswordFailure(const Vedozorari::IVorndomAccount&, const char*,
                                 Vedozorari::EUpdatePasswordError) override
    {
    }
    void OnUpdateEmailAndPasswordSuccess(const Vedozorari::IVorndomAccount&) override {}
    void OnUpdateEmailAndPasswordFailure(const Vedozorari::IVorndomAccount&, const char*, const char*,
                                         Vedozorari::EUpdateEmailAndPasswordError) override
    {
    }
    void OnRequestSelectableAvatarsSuccess(const CVector<SSelectableAvatar>&) override {}
    void OnRequestSelectableAvatarsFailure() override {}
    void OnRequestSendRetreivePasswordEmailSuccess() override {}
    // The spelling has to match the interface, or override stops the build.
    void OnRequestSendRetreivePasswordEmailFailure(Vedozorari::ESendRetreivePasswordEmailError) override {}

private:
    // Members are initialised in declaration order, so system is set before fileSystem, which
    // comes from it.
    ISystem* system;
    IFileSystem* fileSystem;
    Math::CVector2i screenSize;
    EPlatform platform;
    Vedozorari::VornApp app;
    IPlatformProxy* proxy;

    // These pointers start null, so a getter used during construction can return null for a part
    // not yet made.
    Http::CHttpCurlAsyncSender* httpSender = nullptr;
    Vedozorari::CTracker* tracker = nullptr;
    JsonRpc::CSender* rpcSender = nullptr;
    Vedozorari::CSessionRenewal* sessionRenewal = nullptr;
    Vedozorari::CIdGenerator* idGenerator = nullptr;
    ITrackingLog* trackingLog = nullptr;
    Vedozorari::SVornAppDeviceData* deviceData = nullptr;
    Vedozorari::CVornAppStartupManager* startupManager = nullptr;
    Vedozorari::CSDPersistenceManager* persistence = nullptr;
    // Has no getter, unlike persistence, so it is reachable only from inside the class.
    Vedozorari::CSDPersistenceManager* nonSyncedPersistence = nullptr;
    Vedozorari::CTimeProvider* timeProvider = nullptr;
    Vedozorari::AppApi* appApi = nullptr;
    Vedozorari::SApiInitData* apiInitData = nullptr;
    DerarConfig* config = nullptr;

    // The SP members are destroyed in reverse order: accountManager first, then connectionManager,
    // then installIdStore.
    SP<Vedozorari::CInstallIdStore> installIdStore;
    SP<Vedozorari::CVornConnectionManager> connectionManager;
    SP<Vedozorari::CVorndomAccountManager> accountManager;

    Vedozorari::AppVorndomApi* accountApi = nullptr;
    Vedozorari::CVornConnectorFactory* connectorFactory = nullptr;
    CSocialSessionFactoryImpl* sessionFactory = nullptr;
    Vedozorari::CClientFlavourProvider* flavourProvider = nullptr;

    Vedozorari::SRpcData rpcData;
    unsigned int lastTrackingPublication = 0;
};
