#pragma once
// The network state of a Linux machine: the kernel's link, address and route notices arrive on
// a netlink socket, and each notice (or, should the socket be lost, a check every
// CHECK_INTERVAL_SECONDS) reads the route tables again. The watched host is reachable when it
// is a loopback address, or when a route on a working interface leads to it: the default
// route (IPv4 or IPv6), or for an IPv4 address a route of its network.

#include "core/platform/INetworkState.h"

#include <string>

namespace Network
{
class CLinuxNetworkState : public INetworkState
{
public:
    static constexpr double CHECK_INTERVAL_SECONDS = 10.0;

    // The machine's own notices and tables.
    CLinuxNetworkState();
    // Notices are any bytes on noticeFd (owned; -1 for none); the tables are read under root
    // ("proc/net/route", "proc/net/ipv6_route", "sys/class/net/NAME/operstate").
    CLinuxNetworkState(int noticeFd, const char* root);
    ~CLinuxNetworkState() override;
    CLinuxNetworkState(const CLinuxNetworkState&) = delete;
    CLinuxNetworkState& operator=(const CLinuxNetworkState&) = delete;

    void WatchHost(const char* host) override;
    bool HasChanged(double nowSeconds) override;
    unsigned int ReadFlags() override;

    static bool IsLoopbackHost(const char* host);

private:
    // Reads what waits on the notice descriptor; true when anything did (or notices were lost).
    bool DrainNotices();
    bool IsInterfaceUp(const std::string& name) const;
    bool HasIpv4Route(bool literal, unsigned int address) const;
    bool HasIpv6DefaultRoute() const;

    int noticeFd;
    std::string root;
    std::string host;
    bool read;
    bool hostChanged;
    double nextCheck;
};
} // namespace Network
