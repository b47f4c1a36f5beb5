#pragma once
// Whether the internet can be reached at all, asked before anything that needs the backend.
// The answer follows the machine's network as a network-state source reports it (the host
// installs one; without it the network counts as there), read through the same flag rule a
// device's network-state service would feed. A setting overrides it: offline (the host's
// --offline, or a test) is offline whatever the network says. Transfers still fail on their own
// when the network is down.

namespace Network
{
class INetworkState;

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

// The source of the network's state; borrowed until replaced, null for none.
void SetNetworkState(INetworkState* state);
// The backend's host, the one whose reachability counts.
void SetReachabilityHost(const char* host);
// Once a frame on the main thread: a change the source reports gives a new answer, logged.
void UpdateReachability(double nowSeconds);

class CReachability
{
public:
    // The first question (or update) sets up monitoring on the main thread; after that the
    // answer may be asked from any thread, and changes only on the main thread.
    static bool IsInternetReachable();
};
} // namespace Network
