#include "core/platform/CReachability.h"

#include "core/base/CLog.h"
#include "core/platform/INetworkState.h"

#include <atomic>
#include <string>

namespace Network
{
namespace
{
// Main thread only, as every change.
bool reachabilityScheduled = false;
bool settingOnline = true;
INetworkState* networkState = nullptr;
std::string watchedHost;
// Read by any thread.
std::atomic<bool> netOk{false};

unsigned int CurrentFlags()
{
    if (!settingOnline)
        return 0u;
    return networkState != nullptr ? networkState->ReadFlags() : static_cast<unsigned int>(REACHABILITY_FLAG_REACHABLE);
}

// announce: the network itself changed, not the setting (which logs on its own).
void ReachabilityCallback(unsigned int flags, bool announce)
{
    const bool reachable = IsReachableFromFlags(flags);
    if (announce && reachable != netOk.load())
        CLog::Info("network: %s", reachable ? "reachable again" : "lost");
    netOk.store(reachable);
}
} // namespace

bool IsReachableFromFlags(unsigned int flags)
{
    return (flags & REACHABILITY_FLAG_REACHABLE) != 0 && (flags & REACHABILITY_FLAG_CONNECTION_REQUIRED) == 0;
}

void InitReachability()
{
    if (reachabilityScheduled)
        return;
    reachabilityScheduled = true;
    // The first answer is an immediate reading, before any change is reported.
    ReachabilityCallback(CurrentFlags(), false);
}

void SetReachabilitySetting(bool online)
{
    if (online == settingOnline)
        return;
    CLog::Info("network: %s", online ? "online" : "offline");
    settingOnline = online;
    if (reachabilityScheduled)
        ReachabilityCallback(CurrentFlags(), false);
}

void SetNetworkState(INetworkState* state)
{
    networkState = state;
    if (networkState != nullptr)
        networkState->WatchHost(watchedHost.c_str());
    if (reachabilityScheduled)
        ReachabilityCallback(CurrentFlags(), false);
}

void SetReachabilityHost(const char* host)
{
    watchedHost = host != nullptr ? host : "";
    // The source sees the new host as a change at the next update.
    if (networkState != nullptr)
        networkState->WatchHost(watchedHost.c_str());
}

void UpdateReachability(double nowSeconds)
{
    InitReachability();
    if (networkState != nullptr && networkState->HasChanged(nowSeconds))
        ReachabilityCallback(CurrentFlags(), true);
}

bool CReachability::IsInternetReachable()
{
    InitReachability();
    return netOk.load();
}
} // namespace Network
