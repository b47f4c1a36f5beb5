/*
 * Judges whether there is a usable network from the kernel's route tables and interface states,
 * read as text under a root directory. HasChanged is polled with the current time and says when a
 * new reading is worthwhile: it empties a netlink socket of notices, or goes by a timer when there
 * is no socket. ReadFlags then does the reading for the host last given to WatchHost. Nothing is
 * sent to that host, so "reachable" means that a fitting route exists, not that the host answers.
 */
#include "core/platform/CLinuxNetworkState.h"

#include "core/base/CLog.h"
#include "core/platform/CReachability.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/route.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Network
{
namespace
{
// Gives -1 on failure instead of stopping, which makes HasChanged fall back to its timer.
int OpenNetlink()
{
    // Non-blocking, because DrainNotices reads until nothing is left and would otherwise stall its
    // caller; close-on-exec keeps the descriptor out of programs started later.
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
    {
        CLog::Warning("network: no netlink socket (errno %d); the network is checked every %.0f s", errno,
                      CLinuxNetworkState::CHECK_INTERVAL_SECONDS);
        return -1;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    // Links, addresses and routes of both IP versions: the events that can alter what ReadFlags
    // finds.
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        CLog::Warning("network: the netlink socket takes no notices (errno %d); the network is checked every %.0f s",
                      errno, CLinuxNetworkState::CHECK_INTERVAL_SECONDS);
        close(fd);
        return -1;
    }
    return fd;
}
} // namespace

CLinuxNetworkState::CLinuxNetworkState() : CLinuxNetworkState(OpenNetlink(), "/") {}

// Takes over noticeFd, which is closed by DrainNotices or the destructor; a negative one means no
// notices. A root such as "/data" becomes "/data/", since the file paths are appended to it
// directly. An empty root stays empty and makes those paths relative to the working directory.
CLinuxNetworkState::CLinuxNetworkState(int noticeFd, const char* root)
    : noticeFd(noticeFd), root(root != nullptr ? root : "/"), read(false), hostChanged(false), nextCheck(0.0)
{
    if (!this->root.empty() && this->root.back() != '/')
        this->root += '/';
    // A descriptor handed in may still be blocking, and the loop in DrainNotices would then hang
    // once the socket is empty.
    if (noticeFd >= 0)
        fcntl(noticeFd, F_SETFL, fcntl(noticeFd, F_GETFL) | O_NONBLOCK);
}

CLinuxNetworkState::~CLinuxNetworkState()
{
    if (noticeFd >= 0)
        close(noticeFd);
}

void CLinuxNetworkState::WatchHost(const char* text)
{
    const std::string watched = text != nullptr ? text : "";
    // The flag is only ever raised here, so a host that is changed and changed back between two
    // polls still counts as a change.
    hostChanged = hostChanged || watched != host;
    host = watched;
}

bool CLinuxNetworkState::IsLoopbackHost(const char* text)
{
    if (text == nullptr)
        return false;
    const std::string name = text;
    if (name == "localhost" || name == "::1")
        return true;
    in_addr address{};
    return inet_pton(AF_INET, text, &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool CLinuxNetworkState::DrainNotices()
{
    bool any = false;
    // The contents are never parsed: that something arrived is enough, so a notice cut short by
    // the buffer does no harm.
    char buffer[8192];
    while (noticeFd >= 0)
    {
        const ssize_t got = ::read(noticeFd, buffer, sizeof(buffer));
        if (got > 0)
        {
            any = true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // Notices came faster than they were read: some are lost, so read the tables anyway.
        if (got < 0 && errno == ENOBUFS)
        {
            any = true;
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        {
            CLog::Warning("network: the notices ended; the network is checked every %.0f s", CHECK_INTERVAL_SECONDS);
            close(noticeFd);
            // From here on HasChanged goes by its timer. The timer was not used while the socket
            // lived, so nextCheck is still 0 and the tables are due in this same poll.
            noticeFd = -1;
        }
        break;
    }
    return any;
}

bool CLinuxNetworkState::HasChanged(double nowSeconds)
{
    // Must come before the test of noticeFd below, as draining may close the socket.
    const bool notices = DrainNotices();
    // Without notices to tell, the tables are read now and then.
    const bool due = noticeFd < 0 && nowSeconds >= nextCheck;
    if (due)
        nextCheck = nowSeconds + CHECK_INTERVAL_SECONDS;
    // The first poll reports a change whatever the notices say, because read is still false.
    const bool changed = !read || hostChanged || notices || due;
    read = true;
    hostChanged = false;
    return changed;
}

bool CLinuxNetworkState::IsInterfaceUp(const std::string& name) const
{
    std::ifstream file(root + "sys/class/net/" + name + "/operstate");
    std::string state;
    // Without the file nothing says it is down; "unknown" is what links without a carrier of
    // their own (tunnels, point-to-point) report while they work.
    if (!(file >> state))
        return true;
    return state == "up" || state == "unknown";
}

bool CLinuxNetworkState::HasIpv4Route(bool literal, unsigned int address) const
{
    std::ifstream file(root + "proc/net/route");
    std::string line;
    // Skips the heading line of the table.
    std::getline(file, line);
    while (std::getline(file, line))
    {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags, references, use, metric, mask;
        if (!(fields >> name >> destination >> gateway >> flags >> references >> use >> metric >> mask))
            continue;
        // The table shows each address as the number its bytes in network order make.
        const unsigned long to = std::strtoul(destination.c_str(), nullptr, 16);
        const unsigned long netmask = std::strtoul(mask.c_str(), nullptr, 16);
        const unsigned long routeFlags = std::strtoul(flags.c_str(), nullptr, 16);
        if ((routeFlags & RTF_UP) == 0 || (routeFlags & RTF_REJECT) != 0 || name == "lo")
            continue;
        const bool fits = netmask == 0 ? to == 0 : literal && (address & netmask) == to;
        if (fits && IsInterfaceUp(name))
            return true;
    }
    return false;
}

bool CLinuxNetworkState::HasIpv6DefaultRoute() const
{
    std::ifstream file(root + "proc/net/ipv6_route");
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, references, use, flags, name;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> references >> use >>
              flags >> name))
            continue;
        const unsigned long routeFlags = std::strtoul(flags.c_str(), nullptr, 16);
        // The default route is 32 zero digits, written without colons, with prefix length 00.
        // Routes that are down, that reject or that lead to loopback do not count.
        if (destination != std::string(32, '0') || prefix != "00" || (routeFlags & RTF_UP) == 0 ||
            (routeFlags & RTF_REJECT) != 0 || name == "lo")
            continue;
        if (IsInterfaceUp(name))
            return true;
    }
    return false;
}

unsigned int CLinuxNetworkState::ReadFlags()
{
    // Loopback needs no outside route, so it stays reachable even with every link down.
    if (IsLoopbackHost(host.c_str()))
        return REACHABILITY_FLAG_REACHABLE;
    // Without route tables to read (a sandbox without them), nothing says the network is down.
    if (!std::ifstream(root + "proc/net/route").is_open() && !std::ifstream(root + "proc/net/ipv6_route").is_open())
        return REACHABILITY_FLAG_REACHABLE;
    in_addr address{};
    // For a host name or an empty host this is false, and only default routes are then considered.
    const bool literal = inet_pton(AF_INET, host.c_str(), &address) == 1;
    const bool reachable = HasIpv4Route(literal, address.s_addr) || HasIpv6DefaultRoute();
    return reachable ? static_cast<unsigned int>(REACHABILITY_FLAG_REACHABLE) : 0u;
}
} // namespace Network
