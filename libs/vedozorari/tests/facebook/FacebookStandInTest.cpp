#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "vedozorari/facebook/CFacebookSession.h"
#include "vedozorari/facebook/CFacebookStandIn.h"
#include "vedozorari/facebook/CRequestBridge.h"
#include "vedozorari/install/ITimeProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fb;

namespace
{
class StandInClock : public Vedozorari::ITimeProvider
{
public:
    long long GetSecsSince1970() override { return now; }
    long long now = 1700000000;
};

// Implements all four listener interfaces in one object, so answers of different kinds land in one
// list and their relative order can be checked.
class StandInHeard : public IFacebookSessionListener,
                     public IDialogListener,
                     public IGraphListener,
                     public IUserListener
{
public:
    void OnOpenWithReadPermissions(const char* error, EOpenSessionResult result) override
    {
        // The result is written as its enum number and a null error as "-", so a login that
        // succeeds reads "open 0 -" and one that times out "open 3 Timed out".
        records.push_back("open " + std::to_string(result) + " " + (error ? error : "-"));
    }
    void OnReauthorizeWithPublishPermissions(const char* error, EOpenSessionResult result) override
    {
        records.push_back("publish " + std::to_string(result) + " " + (error ? error : "-"));
    }
    void OnDialogComplete(unsigned id, const CParameters& parameters) override
    {
        std::string text = "dialog " + std::to_string(id);
        for (int i = 0; i < parameters.GetSize(); ++i)
            text += std::string(" ") + parameters[i].first + "=" + parameters[i].second;
        records.push_back(text);
    }
    void OnDialogCancel(unsigned id) override { records.push_back("cancel " + std::to_string(id)); }
    void OnDialogError(unsigned id, const char* error) override
    {
        records.push_back("dialog error " + std::to_string(id) + " " + error);
    }
    // The request id is left out, so the record is the bare body and can be compared with the
    // expected JSON as it stands.
    void OnGraphComplete(unsigned, const char* body) override { records.push_back(body); }
    void OnGraphError(unsigned, const char* error) override { records.push_back(error); }
    void OnGetUser(const char* id, const char* name, const char*, const char*, const char*, const char*) override
    {
        records.push_back(std::string("user ") + id + " " + name);
    }
    void OnGetUserFailed(const char* error) override { records.push_back(std::string("user failed ") + error); }

    std::vector<std::string> records;
};

struct StandInFixture : ::testing::Test
{
    // Members are initialised in the order they are declared, whatever this list says: folder must
    // stay ahead of path, and path and clock ahead of standIn, which is built from both.
    StandInFixture() : path(folder.Path() + "facebook-profile.json"), standIn(path.c_str(), clock) {}

    // Tests call this after standIn is built, and sometimes again in mid-login, so they rely on
    // the file being read later than construction.
    void Profile(const std::string& json) { folder.Write("facebook-profile.json", json); }

    TempFolder folder;
    std::string path;
    StandInClock clock;
    CFacebookStandIn standIn;
    StandInHeard heard;
    CVector<const char*> permissions;
};

// Has no "openResult", and the logins made with it are expected to end in 0, success.
// "cachedLogin" is what lets a silent login, the one opened with true as last argument, succeed.
const char* const ANN = "{\"token\":\"token-of-ann\",\"permissions\":[\"email\",\"basic_info\"],\"cachedLogin\":true,"
                        "\"user\":{\"id\":\"100\",\"name\":\"Ann Lee\"},"
                        "\"friends\":[{\"uid\":\"101\",\"name\":\"Bob\",\"pic_square\":\"p\"}]}";
} // namespace

TEST_F(StandInFixture, ALoginWithoutProfileEndsTwoSecondsAfterFocusReturns)
{
    standIn.OpenWithReadPermissions(permissions, &heard, nullptr, false);
    standIn.Poll();
    // The wait is measured from here: with focus back at 1700000000, the poll at 1700000001
    // reports nothing and the one at 1700000002 reports the timeout.
    standIn.HandleGotFocus();
    clock.now += 1;
    standIn.Poll();
    EXPECT_TRUE(heard.records.empty());
    clock.now += 1;
    standIn.Poll();
    // A second poll at the same time shows that the ended login is reported once, since the list
    // must hold exactly one record.
    standIn.Poll();
    EXPECT_EQ(std::vector<std::string>{"open 3 Timed out"}, heard.records);
    EXPECT_EQ(nullptr, standIn.GetAccessToken());
}

TEST_F(StandInFixture, TheProfileDecidesTheLoginAndASilentOneNeedsACachedLogin)
{
    const struct
    {
        const char* result;
        const char* heard;
    } rows[] = {{"0", "open 0 -"},
                {"1", "open 1 No Permissions"},
                {"2", "open 2 User Cancelled"},
                {"3", "open 3 Timed out"},
                {"4", "open 4 Unexpected Error"}};
    for (const auto& row : rows)
    {
        // The result is pasted in without quotes, so the profile holds it as a JSON number.
        Profile("{\"token\":\"t\",\"openResult\":" + std::string(row.result) + "}");
        heard.records.clear();
        standIn.OpenWithReadPermissions(permissions, &heard, nullptr, false);
        EXPECT_TRUE(heard.records.empty());
        standIn.Poll();
        EXPECT_EQ(std::vector<std::string>{row.heard}, heard.records);
    }

    Profile(ANN);
    heard.records.clear();
    standIn.OpenWithReadPermissions(permissions, &heard, nullptr, true);
    standIn.Poll();
    EXPECT_STREQ("token-of-ann", standIn.GetAccessToken());
    CVector<const char*> email;
    email.PushBack("email");
    EXPECT_TRUE(standIn.HasPermissions(email));
    // The check needs every permission in the list: "email" alone is granted by the profile, but
    // adding "publish_actions", which it lacks, turns the answer to false.
    email.PushBack("publish_actions");
    EXPECT_FALSE(standIn.HasPermissions(email));
    // The profile is not written again after this, yet the next silent login ends with 4: clearing
    // the cache outweighs the "cachedLogin" the test wrote.
    standIn.CloseAndClearCache();
    standIn.OpenWithReadPermissions(permissions, &heard, nullptr, true);
    standIn.Poll();
    EXPECT_EQ((std::vector<std::string>{"open 0 -", "open 4 Unexpected Error"}), heard.records);
}

TEST_F(StandInFixture, RequestsNameTheirRecipientsAndFriendsAndUserComeFromTheProfile)
{
    Profile(ANN);
    standIn.OpenWithReadPermissions(permissions, &heard, nullptr, true);
    standIn.Poll();
    heard.records.clear();
    CParameters parameters;
    parameters.PushBack(CPair<const char*, const char*>{"message", "Help me"});
    parameters.PushBack(CPair<const char*, const char*>{"to", "101,102"});
    const unsigned id = standIn.Dialog("apprequests", parameters, &heard);
    // Without a "to" parameter there is no recipient, and the dialog ends as cancelled.
    CParameters nobody;
    const unsigned none = standIn.Dialog("apprequests", nobody, &heard);
    CParameters query;
    query.PushBack(CPair<const char*, const char*>{"q", "SELECT uid FROM user"});
    standIn.RequestWithGraphPath(IFacebookSession::METHOD_GET, "fql", query, &heard);
    standIn.RequestUser(&heard);
    EXPECT_TRUE(heard.records.empty());
    standIn.Poll();
    // Answers come in the order the calls were made. The comma-separated "to" is split into to[0]
    // and to[1], the request number is 1000 plus the dialog id, and each friend gains an
    // "is_app_user" that the profile does not have.
    EXPECT_EQ((std::vector<std::string>{
                  "dialog " + std::to_string(id) + " request=" + std::to_string(1000 + id) + " to[0]=101 to[1]=102",
                  "cancel " + std::to_string(none),
                  "{\"data\":[{\"uid\":\"101\",\"name\":\"Bob\",\"pic_square\":\"p\",\"is_app_user\":true}]}",
                  "user 100 Ann Lee"}),
              heard.records);
}

TEST_F(StandInFixture, AnOpenedUrlCountsOnlyWhileALoginIsPending)
{
    Profile(ANN);
    EXPECT_FALSE(standIn.OpenUrl("fb123://authorize#access_token=x"));
    standIn.Poll();
    EXPECT_EQ(nullptr, standIn.GetAccessToken());
    // The login starts under a profile that would cancel it. The profile is replaced before the
    // URL arrives, and the single record must be a success, so the earlier result must not stick.
    Profile("{\"token\":\"t\",\"openResult\":2}");
    standIn.OpenWithReadPermissions(permissions, &heard, nullptr, false);
    Profile(ANN);
    EXPECT_TRUE(standIn.OpenUrl("fb123://authorize#access_token=x"));
    standIn.Poll();
    EXPECT_EQ(std::vector<std::string>{"open 0 -"}, heard.records);
}

TEST_F(StandInFixture, TheSessionReportsOpenWithTheTokenAndGoesInvalidWhenTheLoginEnds)
{
    Profile(ANN);
    CVector<const char*> read;
    read.PushBack("email");
    Facebook::CSession session(new CFacebookStandIn(path.c_str(), clock), read, "123");
    session.Open(nullptr, true);
    EXPECT_EQ(Social::SESSION_STATE_OPENING, session.GetState());
    session.Poll();
    EXPECT_EQ(Social::SESSION_STATE_OPEN, session.GetState());
    EXPECT_STREQ("token-of-ann", session.GetAccessToken());
    EXPECT_FALSE(session.HandleUrl("http://fb.example/"));
    // Closes the adapter directly, not through the session, to show that the session's state
    // follows the adapter's.
    session.GetAdapter().Close();
    EXPECT_EQ(Social::SESSION_STATE_INVALID, session.GetState());
}

// A request dialog completed with friends goes on to the backend's host as the network would
// carry it: the sender's access token, the friends' Facebook ids and the data text; once per
// dialog. The dialog completes once the bridge has answered, naming only the friends reached.
TEST_F(StandInFixture, ACompletedRequestGoesToTheBridgeInTheSendersName)
{
    CapturingHttpSender transport;
    // Declared after transport and before carrying, which is given its address: locals are
    // destroyed in reverse, so each object goes before the one it uses.
    CRequestBridge bridge(transport, "backend.example", 8443, true);
    CFacebookStandIn carrying(path.c_str(), clock, &bridge);
    Profile(ANN);
    carrying.OpenWithReadPermissions(permissions, &heard, nullptr, true);
    carrying.Poll();
    CParameters parameters;
    parameters.PushBack(CPair<const char*, const char*>{"message", "Help me"});
    parameters.PushBack(CPair<const char*, const char*>{"data", "{\"type\":\"requestLife\",\"data\":null}"});
    parameters.PushBack(CPair<const char*, const char*>{"to", "101,102"});
    const unsigned sent = carrying.Dialog("apprequests", parameters, &heard);
    // Without friends or without data nothing is carried.
    CParameters nobody;
    nobody.PushBack(CPair<const char*, const char*>{"data", "{\"type\":\"requestLife\"}"});
    carrying.Dialog("apprequests", nobody, &heard);
    CParameters noData;
    noData.PushBack(CPair<const char*, const char*>{"to", "101"});
    carrying.Dialog("apprequests", noData, &heard);
    carrying.Poll();
    ASSERT_EQ(1u, transport.sent.size());
    const Http::CRequest& request = *transport.sent[0].request;
    EXPECT_EQ(std::string("backend.example"), request.GetHeader().GetHost());
    EXPECT_EQ(8443, request.GetHeader().GetPort());
    EXPECT_STREQ(CRequestBridge::BRIDGE_PATH, request.GetHeader().GetPath().c_str());
    EXPECT_TRUE(request.IsHttps());
    // The data text travels as a JSON string, hence its escaped quotes, while "to" becomes an
    // array of id strings. The message is not part of the body.
    EXPECT_EQ("{\"token\":\"token-of-ann\",\"to\":[\"101\",\"102\"],\"data\":\"{\\\"type\\\":\\\"requestLife\\\","
              "\\\"data\\\":null}\"}",
              transport.Body(0));
    // Still waiting for the bridge: the two dialogs without a carried request have answered.
    const size_t before = heard.records.size();
    EXPECT_EQ(std::string::npos, heard.records.back().find("dialog " + std::to_string(sent)));

    // The backend refused one friend: the dialog names the other alone.
    transport.Answer(0, Http::CResponse::STATUS_COMPLETED, "application/json",
                     "{\"delivered\":[1001],\"unknown\":[],\"refused\":[\"102\"]}");
    // The answer reaches the listener only at this poll. The names left are those asked for minus
    // the refused one: 101 and 102 without 102 gives to[0]=101.
    carrying.Poll();
    ASSERT_EQ(before + 1, heard.records.size());
    EXPECT_EQ("dialog " + std::to_string(sent) + " request=" + std::to_string(1000 + sent) + " to[0]=101",
              heard.records.back());

    // A request that reached nobody is a dialog the player cancelled.
    const unsigned none = carrying.Dialog("apprequests", parameters, &heard);
    // An unknown friend is struck out just as a refused one is, so 101 and 102 both go and the
    // list is empty.
    transport.Answer(1, Http::CResponse::STATUS_COMPLETED, "application/json",
                     "{\"delivered\":[],\"unknown\":[\"101\"],\"refused\":[\"102\"]}");
    carrying.Poll();
    EXPECT_EQ("cancel " + std::to_string(none), heard.records.back());
}

// A transfer that gets no answer is sent again, at most three times in all; an answer that is
// not the bridge's (a backend without it) is one logged line and no retry.
TEST(RequestBridge, RetriesOnlyUnansweredTransfersAndLogsABackendWithoutIt)
{
    CapturingHttpSender transport;
    {
        // The inner scope ends the bridge before transport, so the count of unregistrations can be
        // read after it.
        CRequestBridge bridge(transport, "127.0.0.1", 8370, false);
        bridge.Carry("100", {"101"}, "{\"type\":\"giveLife\"}");
        const LogCapture log;
        for (size_t i = 0; i < 3; ++i)
        {
            // Each timeout makes the bridge send again from within Answer: one transfer is there
            // at i = 0, two at i = 1, three at i = 2, and the third timeout adds none.
            ASSERT_EQ(i + 1, transport.sent.size());
            EXPECT_EQ(transport.Body(0), transport.Body(i));
            EXPECT_FALSE(transport.sent[i].request->IsHttps());
            transport.Answer(i, Http::CResponse::STATUS_TIMED_OUT, "", "");
        }
        EXPECT_EQ(3u, transport.sent.size());
        EXPECT_EQ(1u, log.Messages().size());
        EXPECT_TRUE(log.Contains("reached nobody"));

        const struct
        {
            int code;
            const char* body;
            // A 200 is not enough: the second row has that code but a JSON-RPC error for a body,
            // and counts as a backend without the bridge.
            bool logged;
        } answers[] = {
            {200, "{\"delivered\":[1001],\"unknown\":[]}", false},
            {200, "{\"jsonrpc\":\"2.0\",\"id\":null,\"error\":{\"code\":-32600}}", true},
            {404, "not found", true},
            {400, "bad request", true},
        };
        for (const auto& answer : answers)
        {
            SCOPED_TRACE(answer.body);
            // Captured afresh for each row, so the expected count of 0 or 1 covers that row's
            // answer alone.
            const LogCapture answered;
            bridge.Carry("100", {"101", "102"}, "{\"type\":\"giveLife\"}");
            const size_t index = transport.sent.size() - 1;
            transport.Answer(index, Http::CResponse::STATUS_COMPLETED, "application/json", answer.body, answer.code);
            // Whatever the code or body, an answered transfer is not repeated, so the one just
            // answered is still the last.
            EXPECT_EQ(index + 1, transport.sent.size());
            EXPECT_EQ(answer.logged ? 1u : 0u, answered.Messages().size());
            EXPECT_EQ(answer.logged, answered.Contains("no request bridge"));
        }
    }
    // Gone, it hears nothing more.
    EXPECT_EQ(1, transport.unregistered);
}
