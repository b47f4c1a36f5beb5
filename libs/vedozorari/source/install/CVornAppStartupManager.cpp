/*
 * Settles which install id the app reports under and announces app starts to the tracking backend.
 * Construction loads the stored ids, lets CMoid update them for this device, derives the current
 * and previous id from the resulting kinds and writes everything back. OnAppStart only reads that
 * settled state to send the install, id-change, start and device-info calls, so it relies on
 * Initialize having run in the constructor.
 */
#include "vedozorari/install/CVornAppStartupManager.h"

#include "core/platform/IDevice.h"
#include "vedozorari-clientapi/app/AppApi.h"
#include "vedozorari/attribution/CAdTruth.h"
#include "vedozorari/install/CInstallIdStore.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/web/CWebView.h"

#include <cstdio>

namespace Vedozorari
{
namespace
{
// Null becomes "" here, so device getters, unset strings and optional arguments can go straight
// into the API calls.
const char* Text(const char* text) { return text != nullptr ? text : ""; }

const char* Text(const CString& text) { return Text(text.Get()); }
} // namespace

// The initialiser of adTruth dereferences webView, so webView has to be declared before adTruth in
// the class: members are built in declaration order, whatever the order of this list. adTruth also
// receives *this before Initialize has settled the install id.
CVornAppStartupManager::CVornAppStartupManager(const SVornAppDeviceData& device, AppApi& api, const SRpcData& rpcData,
                                               CClientFlavourProvider& flavours, ISignInSourceProvider& sources,
                                               ICoreUserIdProvider& users, CInstallIdStore& store, ITimeProvider& time,
                                               const IPersistenceManager& home, Http::IHttpAsyncSender& transport,
                                               const char* adTruthUrl)
    : device(device)
    , api(api)
    , rpcData(rpcData)
    , sources(sources)
    , users(users)
    , store(store)
    , time(time)
    , webView(new CWebView(transport))
    , adTruth(new CAdTruth(*webView, home, *this, flavours, time, device.device->GetAdvertisingIdentifier(),
                           device.device->IsAdvertisingTrackingEnabled(), Text(adTruthUrl)))
    , firstStart(true)
{
    Initialize();
}

CVornAppStartupManager::~CVornAppStartupManager() = default;

void CVornAppStartupManager::Initialize()
{
    // Everything is reset first, so a failed load leaves null ids instead of those of an earlier
    // call.
    firstStart = true;
    currentInstallId = CString();
    previousInstallId = CString();
    installIds.primaryInstallId = CString();
    installIds.vendorInstallId = CString();
    const bool loaded = store.Load();
    if (loaded)
    {
        installIds.primaryInstallId.Set(store.GetStoredPrimaryId());
        installIds.vendorInstallId.Set(store.GetStoredVendorId());
        previousInstallId.Set(store.GetPreviousInstallId());
    }
    // A store with nothing to load is what marks a first start, and OnAppStart reports a new
    // install on that ground alone.
    firstStart = !loaded;
    // Fills in the ids and sets currentKind, previousKind and changed, which the choices below
    // depend on. It has to come after the stored ids were copied in.
    CMoid::UpdateInstallIds(device.platform, *device.device, installIds);
    if (installIds.currentKind == CMoid::KIND_VENDOR)
    {
        currentInstallId = installIds.vendorInstallId;
    }
    else if (installIds.currentKind >= CMoid::KIND_DEVICE_ID && installIds.currentKind <= CMoid::KIND_PLATFORM_NAME)
    {
        // A kind that fits neither branch leaves currentInstallId null, and GetInstallId then
        // returns "".
        currentInstallId = installIds.primaryInstallId;
    }
    if (installIds.changed && installIds.previousKind >= 0 && installIds.previousKind <= 3)
    {
        // A change detected now replaces the previous id read from the store; without one the
        // stored value stays.
        previousInstallId =
            installIds.previousKind == CMoid::KIND_VENDOR ? installIds.vendorInstallId : installIds.primaryInstallId;
    }
    store.UpdateAndSave(installIds.primaryInstallId.Get(), installIds.vendorInstallId.Get(), Text(currentInstallId),
                        previousInstallId.Get());
}

const char* CVornAppStartupManager::GetInstallId() { return Text(currentInstallId); }

void CVornAppStartupManager::SetAppstart6Data(SAppStart6Data& data) const
{
    // Only these two kinds report the raw ids. For others both fields are set to "" and not left
    // null.
    if (installIds.currentKind == CMoid::KIND_MAC || installIds.currentKind == CMoid::KIND_VENDOR)
    {
        data.primaryInstallId.Set(Text(installIds.primaryInstallId));
        data.vendorInstallId.Set(Text(installIds.vendorInstallId));
    }
    else
    {
        data.primaryInstallId.Set("");
        data.vendorInstallId.Set("");
    }
}

void CVornAppStartupManager::OnAppStart(const char* installReferrer)
{
    IDevice& host = *device.device;
    const SignInSource source = sources.GetSignInSource();
    const long long now = time.GetSecsSince1970();
    if (firstStart)
    {
        char screen[32];
        // The longer side goes first, so the text does not depend on orientation: 1080 by 1920 and
        // 1920 by 1080 both give "1920x1080".
        const int longer = device.screenWidth > device.screenHeight ? device.screenWidth : device.screenHeight;
        const int shorter = device.screenWidth > device.screenHeight ? device.screenHeight : device.screenWidth;
        std::snprintf(screen, sizeof(screen), "%dx%d", longer, shorter);
        api.newAppInstall2(rpcData, source, GetInstallId(), now, Text(installReferrer), Text(host.GetManufacturer()),
                           Text(host.GetModel()), Text(host.GetOSVersion()), screen);
    }
    adTruth->NotifyInstallAndFirstStart();
    if (!previousInstallId.IsNull() && previousInstallId.Get()[0] != '\0')
    {
        api.trackAppChangedInstallId(rpcData, source, GetInstallId(), previousInstallId.Get());
    }
    SAppStart6Data start;
    SetAppstart6Data(start);
    const long long userId = users.GetCoreUserId();
    api.trackAppStart6(rpcData, source, userId, GetInstallId(), start.primaryInstallId.Get(),
                       start.vendorInstallId.Get(), now, Text(host.GetOSVersion()), Text(device.version));
    const Math::CVector2i dpi = host.GetDpi();
    // Stays empty when the device reports 0, so the backend gets no value instead of "0".
    char cpu[16] = "";
    if (host.GetCpuInfo() != 0)
    {
        std::snprintf(cpu, sizeof(cpu), "%d", host.GetCpuInfo());
    }
    api.trackAppDeviceInfo(rpcData, source, userId, GetInstallId(), now, Text(host.GetAdvertisingIdentifier()),
                           host.IsAdvertisingTrackingEnabled() ? "true" : "false", Text(host.GetDeviceId()),
                           Text(host.GetManufacturer()), Text(host.GetModel()), Text(host.GetOSVersion()), cpu,
                           device.screenWidth, device.screenHeight, static_cast<double>(dpi.x),
                           static_cast<double>(dpi.y));
    // A second OnAppStart in the same run then sends no further install report.
    firstStart = false;
}
} // namespace Vedozorari
