/*
 * Checks the path from the state of the network to the one answer whether the internet is
 * reachable. A source reports that something changed and supplies flags; UpdateReachability asks
 * it and takes over new flags only after a reported change, and the setting can force the answer
 * to offline. The Linux source is tried on route tables and interface states written to a
 * temporary folder, with a pipe for its notices. Setting, host and source are process-wide, so the
 * tests put them back.
 */
#include "core/platform/CLinuxNetworkState.h"
#include "core/platform/CReachability.h"
#include "core/platform/INetworkState.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

TEST(Reachability, OnlyTheReachableFlagWithoutAConnectionToMakeIsReachable)
{
    struct SCase
    {
        unsigned int flags;
        bool reachable;
    };
    // The bit of value 2 must be set and the bit of value 4 clear; the others do not matter. So 2
    // | 1 | 8 passes, while all bits together fail because 4 is among them.
    const SCase cases[] = {{0, false}, {2, true}, {2 | 4, false}, {4, false}, {2 | 1 | 8, true}, {0xffffffffu, false}};
    for (const SCase& flagCase : cases)
        EXPECT_EQ(flagCase.reachable, Network::IsReachableFromFlags(flagCase.flags)) << flagCase.flags;
}

TEST(Reachability, FollowsTheSettingWhichIsOnlineByDefault)
{
    EXPECT_TRUE(Network::CReachability::IsInternetReachable());
    Network::SetReachabilitySetting(false);
    EXPECT_FALSE(Network::CReachability::IsInternetReachable());
    // Initialising does not bring the setting back to online.
    Network::InitReachability();
    EXPECT_FALSE(Network::CReachability::IsInternetReachable());
    // Back to the default, which later tests start from.
    Network::SetReachabilitySetting(true);
    EXPECT_TRUE(Network::CReachability::IsInternetReachable());
}

namespace
{
// A network whose state the test sets and whose changes it reports.
class ScriptedNetwork : public Network::INetworkState
{
public:
    void WatchHost(const char* host) override { watched = host; }
    // Reports a change once: asking clears the mark until the next call of Become.
    bool HasChanged(double) override
    {
        const bool reported = changed;
        changed = false;
        return reported;
    }
    unsigned int ReadFlags() override { return flags; }

    // Sets the flags and marks the change. Writing to flags directly leaves the change unreported,
    // which the steps below make use of.
    void Become(unsigned int newFlags)
    {
        flags = newFlags;
        changed = true;
    }

    std::string watched;
    unsigned int flags = Network::REACHABILITY_FLAG_REACHABLE;
    // True from the start, so that the first update reads the flags.
    bool changed = true;
};
} // namespace

TEST(Reachability, FollowsTheNetworkAsItsSourceReportsItAndOfflineOverridesIt)
{
    ScriptedNetwork network;
    LogCapture log(CLog::LEVEL_INFO);
    // The host is set before the source, which has to be told of it when it is installed.
    Network::SetReachabilityHost("backend.example");
    Network::SetNetworkState(&network);
    EXPECT_EQ("backend.example", network.watched);
    Network::UpdateReachability(0.0);
    EXPECT_TRUE(Network::CReachability::IsInternetReachable());

    struct SStep
    {
        const char* name;
        bool setting;
        bool report;
        unsigned int flags;
        bool reachable;
    };
    // The steps run in order on one network, each from the state the last one left. In the first
    // the flags are already 0 but no change is reported, so the answer stays at true.
    const SStep steps[] = {
        {"a change not yet reported", true, false, 0, true},
        {"the network is lost", true, true, 0, false},
        {"it needs a connection first", true, true, 2 | 4, false},
        {"it is found again", true, true, 2, true},
        {"offline by setting", false, false, 2, false},
        {"offline by setting while the network changes", false, true, 2, false},
        {"online by setting", true, false, 2, true},
    };
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.name);
        Network::SetReachabilitySetting(step.setting);
        if (step.report)
            network.Become(step.flags);
        else
            network.flags = step.flags;
        Network::UpdateReachability(1.0);
        EXPECT_EQ(step.reachable, Network::CReachability::IsInternetReachable());
    }
    EXPECT_TRUE(log.Contains("network: lost"));
    EXPECT_TRUE(log.Contains("network: reachable again"));

    // The source is a local object, so it is taken out before it goes out of scope. Without one
    // the answer rests on the setting alone, which the last step left online.
    Network::SetNetworkState(nullptr);
    Network::SetReachabilityHost("");
    EXPECT_TRUE(Network::CReachability::IsInternetReachable());
}

namespace
{
// A machine's tables in a folder, and a pipe standing in for the kernel's notices.
struct LinuxNetworkFixture : ::testing::Test
{
    LinuxNetworkFixture()
    {
        // The read end goes to the state below, and the fixture keeps the write end to send
        // notices.
        EXPECT_EQ(0, pipe(notices));
        state = std::make_unique<Network::CLinuxNetworkState>(notices[0], folder.Path().c_str());
    }
    ~LinuxNetworkFixture() override
    {
        // A test that has closed the write end sets it to -1, so that it is not closed twice.
        if (notices[1] >= 0)
            close(notices[1]);
    }

    void Notice() { EXPECT_EQ(1, write(notices[1], "x", 1)); }

    // Declared before the state, so that the folder is destroyed after the object that reads from
    // it.
    TempFolder folder;
    int notices[2] = {-1, -1};
    std::unique_ptr<Network::CLinuxNetworkState> state;
};

const char* const ROUTE_HEADER =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Destination and mask are both zero and match any address, which makes this the default route.
// Flags 0003 combine up (1) and gateway (2).
const char* const DEFAULT_ETH0 = "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
// 192.168.1.0/24.
const char* const LAN_ETH0 = "eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// Flags 0002 lack the up bit, so this default route must not count.
const char* const DEFAULT_ETH0_DOWN_FLAG = "eth0\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
const char* const DEFAULT_PPP0 = "ppp0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
// Defined ahead of the two strings that use it, since objects at namespace scope are initialised
// in the order they appear in the file.
const std::string ZEROS(32, '0');
const std::string IPV6_DEFAULT_WLAN0 =
    ZEROS + " 00 " + ZEROS + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00450003 wlan0\n";
// The destination is as open as in the route above, but it lies on the loopback interface and
// leads nowhere.
const std::string IPV6_UNREACHABLE_LO =
    ZEROS + " 00 " + ZEROS + " 00 " + ZEROS + " ffffffff 00000001 00000000 00200200 lo\n";
} // namespace

TEST_F(LinuxNetworkFixture, TheHostIsReachableOverLoopbackOrARouteOnAWorkingInterface)
{
    struct SCase
    {
        const char* name;
        const char* host;
        std::string routes;
        std::string ipv6Routes;
        // Text for the interface's state file, or null to write no such file.
        const char* eth0;
        bool reachable;
    };
    const SCase cases[] = {
        {"loopback address, no tables", "127.0.0.1", "", "", nullptr, true},
        {"loopback name", "localhost", "", "", nullptr, true},
        {"no tables", "backend.example", "", "", nullptr, false},
        {"default route, interface up", "backend.example", DEFAULT_ETH0, "", "up", true},
        {"default route, interface down", "backend.example", DEFAULT_ETH0, "", "down", false},
        {"default route, interface without a carrier", "backend.example", DEFAULT_ETH0, "", "lowerlayerdown", false},
        {"default route not up", "backend.example", DEFAULT_ETH0_DOWN_FLAG, "", "up", false},
        {"default route on a link of unknown state", "backend.example", DEFAULT_PPP0, "", nullptr, true},
        {"only the local network, for a name", "backend.example", LAN_ETH0, "", "up", false},
        {"only the local network, for an address in it", "192.168.1.20", LAN_ETH0, "", "up", true},
        {"only the local network, for an address outside", "10.0.0.5", LAN_ETH0, "", "up", false},
        {"IPv6 default route", "backend.example", "", IPV6_DEFAULT_WLAN0, nullptr, true},
        {"IPv6 unreachable route on loopback", "backend.example", "", IPV6_UNREACHABLE_LO, nullptr, false},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        folder.Write("proc/net/route", std::string(ROUTE_HEADER) + test.routes);
        folder.Write("proc/net/ipv6_route", test.ipv6Routes);
        // Removes the state file of the case before, which would otherwise still answer for a case
        // with a null eth0.
        std::filesystem::remove_all(folder.Path() + "sys");
        if (test.eth0 != nullptr)
            folder.Write("sys/class/net/eth0/operstate", std::string(test.eth0) + "\n");
        state->WatchHost(test.host);
        EXPECT_EQ(test.reachable ? static_cast<unsigned int>(Network::REACHABILITY_FLAG_REACHABLE) : 0u,
                  state->ReadFlags());
    }
    // A sandbox without route tables to read: nothing says the network is down.
    std::filesystem::remove_all(folder.Path() + "proc");
    state->WatchHost("backend.example");
    EXPECT_EQ(static_cast<unsigned int>(Network::REACHABILITY_FLAG_REACHABLE), state->ReadFlags());
}

TEST_F(LinuxNetworkFixture, ANoticeOrANewHostIsAChangeAndWithoutNoticesTheTablesAreCheckedNowAndThen)
{
    // The first question is answered with yes, so that the initial state gets read; asking again
    // finds nothing new.
    EXPECT_TRUE(state->HasChanged(0.0));
    EXPECT_FALSE(state->HasChanged(0.0));
    Notice();
    Notice();
    // Both notices are used up by one question and count as one change.
    EXPECT_TRUE(state->HasChanged(1.0));
    EXPECT_FALSE(state->HasChanged(1.0));
    state->WatchHost("backend.example");
    EXPECT_TRUE(state->HasChanged(2.0));
    // Naming the host already being watched is not a change.
    state->WatchHost("backend.example");
    EXPECT_FALSE(state->HasChanged(2.0));
    // With notices alive, time alone changes nothing.
    EXPECT_FALSE(state->HasChanged(2.0 + 10 * Network::CLinuxNetworkState::CHECK_INTERVAL_SECONDS));

    LogCapture log(CLog::LEVEL_WARNING);
    // This was the pipe's only write end, so the reader now meets the end of the stream, and that
    // counts as a change itself.
    close(notices[1]);
    notices[1] = -1;
    const double lost = 100.0;
    EXPECT_TRUE(state->HasChanged(lost));
    EXPECT_TRUE(log.Contains("the notices ended"));
    // Without notices a check falls due once per interval: not after half of it, but after the
    // whole. The same time asked again gives no, because the interval starts anew with each check.
    EXPECT_FALSE(state->HasChanged(lost + Network::CLinuxNetworkState::CHECK_INTERVAL_SECONDS / 2));
    EXPECT_TRUE(state->HasChanged(lost + Network::CLinuxNetworkState::CHECK_INTERVAL_SECONDS));
    EXPECT_FALSE(state->HasChanged(lost + Network::CLinuxNetworkState::CHECK_INTERVAL_SECONDS));
}

TEST(LinuxNetwork, TheMachinesOwnStateOpensAndReachesALoopbackBackend)
{
    // Built without arguments, it does not use the fixture's pipe and folder. A loopback host is
    // reachable whatever the routes say, so the result does not depend on the machine being
    // online.
    Network::CLinuxNetworkState state;
    state.WatchHost("127.0.0.1");
    EXPECT_TRUE(state.HasChanged(0.0));
    EXPECT_EQ(static_cast<unsigned int>(Network::REACHABILITY_FLAG_REACHABLE), state.ReadFlags());
}
