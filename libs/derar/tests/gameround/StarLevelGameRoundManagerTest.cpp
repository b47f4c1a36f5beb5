/*
 * Checks that the start and the end of a round each become one call in the tracking log, with
 * exactly the expected parameters. Fixed answers for all the providers and holds a clock that the
 * test moves by hand, StubBackend collects the calls, and Params cuts the parameter array out of a
 * request body for comparison. An end is reported only while a round is running, so the order of
 * start and end matters.
 */
#include "derar/gameround/CStarLevelGameRoundManager.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Derar;

class Fixed : public Vedozorari::IInstallIdProvider,
              public Vedozorari::ICoreUserIdProvider,
              public Vedozorari::ISignInSourceProvider,
              public Vedozorari::ITimeProvider
{
public:
    const char* GetInstallId() override { return "install"; }
    long long GetCoreUserId() override { return 9; }
    Vedozorari::SignInSource GetSignInSource() override { return 3; }
    long long GetSecsSince1970() override { return now; }
    // Stands still until a test sets it, which makes the times in the reports exact.
    long long now = 1000;
};

std::string Params(const std::string& body)
{
    const size_t at = body.find("\"params\":");
    const size_t end = body.find(",\"id\"", at);
    // The 9 is the length of "params": with its quotes and colon. The cut ends at the first ,"id"
    // after it, so a parameter containing that text would be cut short; without a match the rest
    // of the body is returned.
    return at == std::string::npos ? std::string() : body.substr(at + 9, end - at - 9);
}

TEST(StarLevelGameRoundManager, ARoundIsReportedAtItsStartAndEndThroughTheTrackingLog)
{
    StubBackend stub;
    Fixed fixed;
    Vedozorari::CClientFlavourProvider flavours(fixed, 26);
    CStarLevelGameRoundManager rounds(stub.rpcData, stub.api, &fixed, &fixed, &fixed, &flavours, fixed);
    rounds.start(7, 0);
    EXPECT_TRUE(rounds.IsRoundRunning());
    // Moves the clock by 65 seconds, so that the time of the end report, 1065, can be told from
    // the round's start, 1000.
    fixed.now = 1065;
    rounds.end(7, 480, 2, 1, nullptr);
    EXPECT_FALSE(rounds.IsRoundRunning());

    // Neither report may take the path that this counter watches; both are found in the tracker.
    EXPECT_EQ(stub.counting.added, 0);
    ASSERT_EQ(stub.tracker.calls.size(), 2u);
    EXPECT_NE(stub.tracker.calls[0].body.find("AppStarLevelGameRoundApi.startGame"), std::string::npos);
    // The sign-in source 3 and the 26 given to the flavour provider appear together as 30026. The
    // 1000 occurs twice because a start report is made at the moment the round starts.
    EXPECT_EQ(Params(stub.tracker.calls[0].body), "[3,9,30026,\"install\",1000,7,1000,0]");
    EXPECT_NE(stub.tracker.calls[1].body.find("AppStarLevelGameRoundApi.endGame"), std::string::npos);
    // The end carries its own time and the round's start.
    EXPECT_EQ(Params(stub.tracker.calls[1].body), "[3,9,30026,\"install\",1065,7,1000,480,2,1,\"\"]");
}

TEST(StarLevelGameRoundManager, WithoutProvidersTheReportsCarryNeutralValues)
{
    StubBackend stub;
    Fixed fixed;
    CStarLevelGameRoundManager rounds(stub.rpcData, stub.api, nullptr, nullptr, nullptr, nullptr, fixed);
    rounds.start(3, 0);
    rounds.end(3, 10, 0, 2, "quit");
    ASSERT_EQ(stub.tracker.calls.size(), 2u);
    // Without providers the source is 6, the user and flavour are 0 and the install id is empty.
    // The times are still real, as the clock is passed by reference and cannot be left out.
    EXPECT_EQ(Params(stub.tracker.calls[1].body), "[6,0,0,\"\",1000,3,1000,10,0,2,\"quit\"]");
}

TEST(StarLevelGameRoundManager, AnEndWithoutARoundRunningIsNotReported)
{
    StubBackend stub;
    Fixed fixed;
    CStarLevelGameRoundManager rounds(stub.rpcData, stub.api, nullptr, nullptr, nullptr, nullptr, fixed);
    // A level whose board could not be made ends without a start, and a round ends once.
    rounds.end(3, 0, 0, 1, nullptr);
    rounds.start(4, 0);
    rounds.end(4, 10, 1, 0, nullptr);
    rounds.end(4, 10, 1, 0, nullptr);
    // Four calls leave two reports: the end before the start and the repeated end are both
    // dropped.
    ASSERT_EQ(stub.tracker.calls.size(), 2u);
    EXPECT_NE(stub.tracker.calls[0].body.find("AppStarLevelGameRoundApi.startGame"), std::string::npos);
    EXPECT_NE(stub.tracker.calls[1].body.find("AppStarLevelGameRoundApi.endGame"), std::string::npos);
}
} // namespace
