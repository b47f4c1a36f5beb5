#pragma once
// The machine's network as the reachability answer sees it: a source that tells when the
// network may have changed and reads the reachability flags of the watched host. Asked on the
// main thread once a frame; it never waits.

namespace Network
{
class INetworkState
{
public:
    virtual ~INetworkState() {}
    // The backend's host; a change of host counts as a change of the network.
    virtual void WatchHost(const char* host) = 0;
    // Whether the network may have changed since the last reading (always before the first).
    virtual bool HasChanged(double nowSeconds) = 0;
    // The flags (EReachabilityFlags) for the watched host now.
    virtual unsigned int ReadFlags() = 0;
};
} // namespace Network
