#pragma once
// The game-service facade: turns the connection, account and version-check callbacks into the
// game-service events, initialises the managers in list order and, on its first update,
// reports the app start and starts the version check once.

#include "core/containers/CVector.h"
#include "derar/core/CDerarListenerEventDispatcher.h"
#include "vedozorari/account/IVorndomAccountManager.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "vedozorari/install/CClientVersionChecker.h"

namespace Vedozorari
{
class CVornAppStartupManager;
class CVorndomAccountManager;
class IAppSocialUserManager;
} // namespace Vedozorari

namespace Derar
{
class CDerar : public IDerar,
               private Vedozorari::IVornConnectionListener,
               private Vedozorari::IVorndomAccountChangeListener,
               private Vedozorari::IClientVersionCheckerListener
{
public:
    // Everything is kept by reference; the managers are not owned.
    CDerar(SDerarInitData& initData, Vedozorari::SVornAppDeviceData& device,
           Vedozorari::CVornAppStartupManager* startup, Vedozorari::IAppSocialUserManager* socialUsers,
           Vedozorari::CVornConnectionManager* connection, Vedozorari::CVorndomAccountManager* accounts,
           CVector<IBaseManager*>& managers);
    ~CDerar() override;
    CDerar(const CDerar&) = delete;
    CDerar& operator=(const CDerar&) = delete;

    void Initialize() override;
    void Connect(bool silent) override;
    void ConnectToSocialNetwork(bool silent) override;
    void DisconnectFromSocialNetwork() override;
    void Update() override;

    // The account, connection and version-check callbacks, public for the tests' drivers.
    void OnVorndomAccountChanged(const Vedozorari::IVorndomAccount& current,
                                 const Vedozorari::IVorndomAccount* previous,
                                 Vedozorari::EVorndomAccountChangeAction action) override;
    void OnConnectionStateChange(EVornConnectionState state) override;
    void OnConnectDone(SVornConnectionResult& result) override;
    void OnCheckClientVersionStarted() override;
    void OnCheckClientVersionComplete(SCheckClientVersionResponse& response) override;

private:
    void NotifyInstallAndStartOnce();
    const char* InstallId() const;

    SDerarInitData& initData;
    Vedozorari::CVornAppStartupManager* startup;
    Vedozorari::IAppSocialUserManager* socialUsers;
    Vedozorari::CVornConnectionManager* connection;
    Vedozorari::CVorndomAccountManager* accounts;
    CVector<IBaseManager*> managers;
    CDerarListenerEventDispatcher dispatcher;
    bool startReported = false;
    Vedozorari::CClientVersionChecker* versionChecker = nullptr;
    long long lastCoreUserId = 0;
};
} // namespace Derar
