#pragma once
// Settles the install ids once, at construction and before any connect, and sends the start
// reports through the tracker: the new-install report on a first start only, the ad-attribution
// load (until one succeeds), the changed-id report at every start after a change, then the start
// and device reports.

#include "core/strings/CString.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/CMoid.h"

#include <memory>

class CWebView;

namespace Http
{
class IHttpAsyncSender;
}

namespace Vedozorari
{
class AppApi;
class CAdTruth;
class CInstallIdStore;
class IPersistenceManager;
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

    // device.device must be set. Everything is kept by reference. The hidden web view of the
    // attribution loads through transport; home keeps the attribution's state; adTruthUrl is
    // the attribution's base address (may be null: every load then fails and is counted).
    CVornAppStartupManager(const SVornAppDeviceData& device, AppApi& api, const SRpcData& rpcData,
                           CClientFlavourProvider& flavours, ISignInSourceProvider& sources, ICoreUserIdProvider& users,
                           CInstallIdStore& store, ITimeProvider& time, const IPersistenceManager& home,
                           Http::IHttpAsyncSender& transport, const char* adTruthUrl);
    ~CVornAppStartupManager() override;
    CVornAppStartupManager(const CVornAppStartupManager&) = delete;
    CVornAppStartupManager& operator=(const CVornAppStartupManager&) = delete;

    // installReferrer may be null.
    void OnAppStart(const char* installReferrer);
    const char* GetInstallId() override;

    bool IsFirstStart() const { return firstStart; }
    const CAdTruth& GetAdTruth() const { return *adTruth; }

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
    // Made in this order, gone in the other: the attribution listens to the web view.
    std::unique_ptr<CWebView> webView;
    std::unique_ptr<CAdTruth> adTruth;
    bool firstStart;
    CString currentInstallId;
    CString previousInstallId;
    CMoid::SInstallIdData installIds;
};
} // namespace Vedozorari
