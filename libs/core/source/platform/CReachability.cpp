#include "core/platform/CReachability.h"

#include "core/base/CLog.h"

namespace Network
{
namespace
{
// Main thread only, as every caller.
bool reachabilityScheduled = false;
bool settingOnline = true;
bool netOk = false;

unsigned int FlagsOfSetting() { return settingOnline ? static_cast<unsigned int>(REACHABILITY_FLAG_REACHABLE) : 0u; }

void ReachabilityCallback(unsigned int flags) { netOk = IsReachableFromFlags(flags); }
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
    ReachabilityCallback(FlagsOfSetting());
}

void SetReachabilitySetting(bool online)
{
    if (online != settingOnline)
        CLog::Info("network: %s", online ? "online" : "offline");
    settingOnline = online;
    if (reachabilityScheduled)
        ReachabilityCallback(FlagsOfSetting());
}

bool CReachability::IsInternetReachable()
{
    InitReachability();
    return netOk;
}
} // namespace Network
