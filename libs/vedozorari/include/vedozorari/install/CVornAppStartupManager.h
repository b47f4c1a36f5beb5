#pragma once
// Settles the install ids once, at construction and before any connect, and sends the start
// reports through the tracker: the new-install report on a first start only, the changed-id
// report at every start after a change, then the start and device reports.

#include "core/strings/CString.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/CMoid.h"

namespace Vedozorari
{
class AppApi;
class CAdTruth;
class CInstallIdStore;
class ITimeProvider;
struct SRpcData;

// The client flavour several calls send: the application number plus 10000 times the sign-in
// source, so every sign-in path of every application has a number of its own.
class CClientFlavourProvider
{
public:
    CClientFlavourProvider(ISignInSourceProvider& sources, int vornApp) : sources(sources), vornApp(vornApp) {}
    int GetClientFlavour() { return vornApp + 10000 * sources.GetSignInSource(); }

private:
    ISignInSourceProvider& sources;
    int vornApp;
};

class CVornAppStartupManager : public IInstallIdProvider
{
public:
    struct SAppStart6Data
    {
        CString primaryInstallId;
        CString vendorInstallId;
    };

    // device.device must be set. Everything is kept by reference; adTruth may be null.
    CVornAppStartupManager(const SVornAppDeviceData& device, AppApi& api, const SRpcData& rpcData,
                           ISignInSourceProvider& sources, ICoreUserIdProvider& users, CInstallIdStore& store,
                           ITimeProvider& time, CAdTruth* adTruth = nullptr);
    CVornAppStartupManager(const CVornAppStartupManager&) = delete;
    CVornAppStartupManager& operator=(const CVornAppStartupManager&) = delete;

    // installReferrer may be null.
    void OnAppStart(const char* installReferrer);
    const char* GetInstallId() override;

    bool IsFirstStart() const { return firstStart; }

private:
    void Initialize();
    void SetAppstart6Data(SAppStart6Data& data) const;

    const SVornAppDeviceData& device;
    AppApi& api;
    const SRpcData& rpcData;
    ISignInSourceProvider& sources;
    ICoreUserIdProvider& users;
    CInstallIdStore& store;
    ITimeProvider& time;
    CAdTruth* adTruth;
    bool firstStart;
    CString currentInstallId;
    CString previousInstallId;
    CMoid::SInstallIdData installIds;
};
} // namespace Vedozorari
