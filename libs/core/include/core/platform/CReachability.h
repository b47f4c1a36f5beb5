#pragma once
// Whether the internet can be reached at all, asked before anything that needs the backend.
// Here the answer comes from a setting (online unless the host was started with --offline, or
// a test says otherwise), read through the same flag rule a device's network-state service
// would feed; transfers still fail on their own when the network is down.

namespace Network
{
// Flags of the network-state source.
enum EReachabilityFlags
{
    REACHABILITY_FLAG_REACHABLE = 2,
    REACHABILITY_FLAG_CONNECTION_REQUIRED = 4,
};

// Reachable when the reachable flag is set and no connection must be made first.
bool IsReachableFromFlags(unsigned int flags);

// Sets up monitoring once; later calls return at once.
void InitReachability();

// The setting behind the answer; a change is reported as the network-state source would.
void SetReachabilitySetting(bool online);

class CReachability
{
public:
    static bool IsInternetReachable();
};
} // namespace Network
