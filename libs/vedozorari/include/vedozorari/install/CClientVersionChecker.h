/*
 * Turns one backend call into a started and a complete notice for a listener. The checker is
 * itself the call's response listener, privately, so its users see only CheckClientVersion and the
 * notices.
 */
#pragma once
// Asks the backend whether a newer client exists or an update is required.

#include "vedozorari-clientapi/version/ClientVersionCheck.h"
#include "vedozorari/connection/SignIn.h"

namespace Vedozorari
{
class IClientVersionCheckerListener
{
public:
    struct SCheckClientVersionResponse
    {
        // 1 when the call failed.
        int failed = 0;
        // Look at failed first: with both flags at their default of false, a failed check would
        // otherwise pass for an up-to-date client.
        bool newVersionAvailable = false;
        bool updateRequired = false;
    };

    virtual ~IClientVersionCheckerListener() {}
    virtual void OnCheckClientVersionStarted() = 0;
    virtual void OnCheckClientVersionComplete(SCheckClientVersionResponse& response) = 0;
};

class CClientVersionChecker : private IClientVersionCheckCheckVersionResponseListener
{
public:
    // listener may be null.
    CClientVersionChecker(IInstallIdProvider& installIds, const SVornAppDeviceData& device, const SApiInitData& init,
                          const SRpcData& rpcData, IClientVersionCheckerListener* listener);

    void CheckClientVersion();

private:
    void onCheckVersionSuccess(int requestId, const ClientVersion& result) override;
    void onCheckVersionFailed(int requestId, const SRpcError& error) override;

    // Held by reference, as are the two below, so all three must outlive the checker.
    IInstallIdProvider& installIds;
    const SVornAppDeviceData& device;
    const SRpcData& rpcData;
    ClientVersionCheck api;
    IClientVersionCheckerListener* listener;
};
} // namespace Vedozorari
