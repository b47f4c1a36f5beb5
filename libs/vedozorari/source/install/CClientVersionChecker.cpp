/*
 * Asks the backend whether a newer client version exists and translates the answer for one
 * optional listener. The check passes itself as the callback object, so the outcome returns
 * through the success or failure method, and both end in the same completion call.
 */
#include "vedozorari/install/CClientVersionChecker.h"

namespace Vedozorari
{
namespace
{
// Replaces a null string, so the version and locale arguments are never null pointers.
const char* Text(const CString& text) { return text.IsNull() ? "" : text.Get(); }
} // namespace

CClientVersionChecker::CClientVersionChecker(IInstallIdProvider& installIds, const SVornAppDeviceData& device,
                                             const SApiInitData& init, const SRpcData& rpcData,
                                             IClientVersionCheckerListener* listener)
    : installIds(installIds), device(device), rpcData(rpcData), api(init), listener(listener)
{
}

void CClientVersionChecker::CheckClientVersion()
{
    if (listener != nullptr)
    {
        listener->OnCheckClientVersionStarted();
    }
    // Sent even without a listener; the answer is then dropped.
    api.checkVersion(rpcData, installIds.GetInstallId(), Text(device.version), Text(device.locale), *this);
}

void CClientVersionChecker::onCheckVersionSuccess(int, const ClientVersion& result)
{
    if (listener == nullptr)
    {
        return;
    }
    IClientVersionCheckerListener::SCheckClientVersionResponse response;
    response.newVersionAvailable = result.IsNewVersionAvailable();
    response.updateRequired = result.IsUpdateRequired();
    listener->OnCheckClientVersionComplete(response);
}

void CClientVersionChecker::onCheckVersionFailed(int, const SRpcError&)
{
    if (listener == nullptr)
    {
        return;
    }
    IClientVersionCheckerListener::SCheckClientVersionResponse response;
    // The error details are not passed on; the listener learns only that the check failed.
    response.failed = 1;
    listener->OnCheckClientVersionComplete(response);
}
} // namespace Vedozorari
