/*
 * Tests the manager that fetches the signed-in player and the friends who play, reports the
 * outcome to a listener and keeps both in files. A manager test readies the backend, starts
 * Refresh(), and lets Answered() send the calls and poll until the recorder has heard enough
 * outcomes; the getters and the saved files are looked at after that. The fixture's folder
 * outlives each manager, so a second one built by Make() starts from what the first saved. The
 * serializer of users is tested apart from the manager.
 */
#include "coretest/TempFolder.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/socialuser/CAppSocialUserManager.h"
#include "vedozorari/socialuser/CSocialUserSerializer.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace Vedozorari;

const char* const FAILED = "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-32000,\"message\":\"down\"}}";

// The fields are spelled as the backend answers them, with "pic" and "pic100"; the texts in the
// serializer test have "pictureUrl" instead. The first name is the name with an F before it, so
// "Me" gives "FMe" and a mix-up of the two fields shows.
std::string User(long long id, const char* external, const char* name)
{
    return "{\"userId\":" + std::to_string(id) + ",\"externalUserId\":\"" + external + "\",\"name\":\"" + name +
           "\",\"firstName\":\"F" + name + "\",\"pic\":\"p\",\"pic100\":\"\",\"country\":\"se\",\"lastSignInTime\":5}";
}

std::string Result(const std::string& value) { return "{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":" + value + "}"; }

// One object plays both roles the manager needs from outside, which is why Make() passes it twice.
// Successes and failures are kept apart, so a test can tell them from each other after Answered()
// has waited for their sum.
class SocialUserRecorder : public ISocialUserManagerListener, public ICoreUserIdProvider
{
public:
    void OnRefreshSuccess(const CAppSocialUser& user) override { successes.push_back(user.userId); }
    void OnRefreshFailed() override { ++failures; }
    // File() passes the same 9 when it loads, and the queued answers use it for the current user,
    // so the numbers must change together.
    long long GetCoreUserId() override { return 9; }
    std::vector<long long> successes;
    int failures = 0;
};

class AppSocialUserManagerTest : public ::testing::Test
{
protected:
    std::unique_ptr<CAppSocialUserManager> Make()
    {
        return std::make_unique<CAppSocialUserManager>(stub.rpcData, stub.api, persistence, recorder, recorder);
    }
    // The count is the total since the fixture was made, not since the last Refresh(): a test with
    // three refreshes waits for 1, 2 and then 3. False means the poll ended before that many
    // outcomes came in.
    bool Answered(size_t count)
    {
        stub.sender.SendAll(true);
        return PollUntil(stub.http, [&] { return recorder.successes.size() + recorder.failures >= count; });
    }
    std::string File(const char* name)
    {
        std::string text;
        persistence.LoadText(name, text, 9);
        return text;
    }

    StubBackend stub;
    TempFolder folder;
    // Takes its path from the folder, so the folder has to be declared first: members are built in
    // the order of their declaration.
    CSDPersistenceManager persistence{folder.Path().c_str(), false};
    SocialUserRecorder recorder;
};

TEST_F(AppSocialUserManagerTest, ARepeatedFriendKeepsItsPlaceAndTheLaterValues)
{
    ASSERT_TRUE(stub.IsRunning());
    // Friend 7 comes twice with 3 in between. The expected order is 7, 3 with the values of the
    // second 7, so the size is 2, the name is "Later", and "e7" finds nobody because "e7b"
    // replaced it.
    stub.backend.QueueAnswer(
        "AppSocialUserApi.getAppFriends",
        Result("[" + User(7, "e7", "First") + "," + User(3, "e3", "Three") + "," + User(7, "e7b", "Later") + "]"));
    stub.backend.QueueAnswer("AppSocialUserApi.getCurrentUser", Result(User(9, "me", "Me")));
    auto users = Make();
    users->Refresh();
    users->Refresh(); // ignored while the first is answered
    ASSERT_TRUE(Answered(1));
    ASSERT_EQ(recorder.successes, std::vector<long long>{9});
    ASSERT_EQ(users->GetFriends().GetSize(), 2);
    EXPECT_EQ(users->GetFriends().GetEntry(0).key, 7);
    EXPECT_STREQ(users->GetFriendById(7)->name.Get(), "Later");
    EXPECT_STREQ(users->GetFriendByExternalId("e3")->name.Get(), "Three");
    EXPECT_EQ(users->GetFriendByExternalId("e7"), nullptr);
    const std::string friends = File(CAppSocialUserManager::mFriendsFileName);
    EXPECT_LT(friends.find("\"userId\":7"), friends.find("\"userId\":3"));
    // Position 0 is the opening bracket of the array, so 1 means that friend 7 is the first entry
    // and begins with exactly these fields in this order.
    EXPECT_EQ(friends.find("{\"version\":1,\"userId\":7,\"externalUserId\":\"e7b\""), 1u);

    // The cache brings both back at the next start.
    auto again = Make();
    EXPECT_EQ(again->GetCurrentUser()->userId, 9);
    EXPECT_STREQ(again->GetCurrentUser()->firstName.Get(), "FMe");
    ASSERT_EQ(again->GetFriends().GetSize(), 2);
    EXPECT_STREQ(again->GetFriendById(3)->country.Get(), "se");
}

// The two answers of a refresh are taken one by one: a good one is applied even when the other
// call fails, yet the refresh as a whole then counts as failed. The test runs this both ways
// round.
TEST_F(AppSocialUserManagerTest, AFailedCallKeepsWhatWasKnownAndReportsOnceAfterBothAnswers)
{
    ASSERT_TRUE(stub.IsRunning());
    stub.backend.QueueAnswer("AppSocialUserApi.getAppFriends", Result("[" + User(4, "e4", "Four") + "]"));
    stub.backend.QueueAnswer("AppSocialUserApi.getCurrentUser", Result(User(9, "me", "Me")));
    auto users = Make();
    users->Refresh();
    ASSERT_TRUE(Answered(1));

    stub.backend.QueueAnswer("AppSocialUserApi.getAppFriends", FAILED);
    stub.backend.QueueAnswer("AppSocialUserApi.getCurrentUser", Result(User(9, "me", "Renamed")));
    users->Refresh();
    ASSERT_TRUE(Answered(2));
    EXPECT_EQ(recorder.failures, 1);
    ASSERT_NE(users->GetFriendById(4), nullptr);
    EXPECT_STREQ(users->GetCurrentUser()->name.Get(), "Renamed");
    EXPECT_NE(File(CAppSocialUserManager::mCurrentUserFileName).find("Renamed"), std::string::npos);

    // An empty list is a valid answer and not a missing one: it clears the friends, although the
    // failed user call makes this refresh a failure too.
    stub.backend.QueueAnswer("AppSocialUserApi.getAppFriends", Result("[]"));
    stub.backend.QueueAnswer("AppSocialUserApi.getCurrentUser", FAILED);
    users->Refresh();
    ASSERT_TRUE(Answered(3));
    EXPECT_EQ(recorder.failures, 2);
    EXPECT_EQ(users->GetFriends().GetSize(), 0);
    EXPECT_STREQ(users->GetCurrentUser()->name.Get(), "Renamed");
}

// Users the backend answers in a shape they cannot have fail the refresh: the kept user and
// friends stay as they were, never a blank user.
TEST_F(AppSocialUserManagerTest, UsersOfTheWrongShapeLeaveTheKeptOnesAsTheyWere)
{
    ASSERT_TRUE(stub.IsRunning());
    stub.backend.QueueAnswer("AppSocialUserApi.getAppFriends", Result("[" + User(4, "e4", "Four") + "]"));
    stub.backend.QueueAnswer("AppSocialUserApi.getCurrentUser", Result(User(9, "me", "Me")));
    auto users = Make();
    users->Refresh();
    ASSERT_TRUE(Answered(1));
    // Taken before the bad answers, to compare the whole text later. The check that it holds "Me"
    // keeps that comparison from passing on two empty texts.
    const std::string user = File(CAppSocialUserManager::mCurrentUserFileName);
    ASSERT_NE(user.find("\"Me\""), std::string::npos);
    // The first four rows pair a valid empty friend list with a user that is null, has no fields,
    // has its id as a string, or sits in an array. The last two break both answers.
    const struct
    {
        const char* friends;
        const char* user;
    } cases[] = {
        {"[]", "null"},
        {"[]", "{}"},
        {"[]", "{\"userId\":\"9\",\"name\":\"X\"}"},
        {"[]", "[{\"userId\":9}]"},
        {"null", "{\"userId\":9,\"name\":7}"},
        {"[{\"name\":\"NoId\"}]", "{\"userId\":9,\"name\":7}"},
    };
    // The first refresh already counted as 1, so the six rows wait for totals of 2 to 7.
    size_t answered = 1;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string(row.friends) + " " + row.user);
        const std::string friends = File(CAppSocialUserManager::mFriendsFileName);
        stub.backend.QueueAnswer("AppSocialUserApi.getAppFriends", Result(row.friends));
        stub.backend.QueueAnswer("AppSocialUserApi.getCurrentUser", Result(row.user));
        users->Refresh();
        ASSERT_TRUE(Answered(++answered));
        EXPECT_EQ(recorder.successes.size(), 1u);
        EXPECT_STREQ(users->GetCurrentUser()->name.Get(), "Me");
        EXPECT_EQ(File(CAppSocialUserManager::mCurrentUserFileName), user);
        // An empty list is a good answer and may rewrite the friends file, so the file is compared
        // just for the rows whose friends are malformed.
        if (std::string(row.friends) != "[]")
        {
            EXPECT_EQ(File(CAppSocialUserManager::mFriendsFileName), friends);
        }
    }
}

TEST(SocialUserSerializer, IncompleteOrMalformedUsersAreSkipped)
{
    CVector<CAppSocialUser> users;
    // The call succeeds although three of the four elements are dropped: the first has no country,
    // the third has a number as externalUserId, and 5 is no object.
    EXPECT_TRUE(CSocialUserSerializer::DeserializeUsers(
        "[{\"userId\":1,\"externalUserId\":\"a\",\"name\":\"n\",\"firstName\":\"f\",\"pictureUrl\":\"p\","
        "\"lastSignInTime\":0},"
        "{\"userId\":\"x\",\"externalUserId\":\"b\",\"name\":\"%s%n\",\"firstName\":\"f\",\"pictureUrl\":\"p\","
        "\"country\":\"c\",\"lastSignInTime\":2},"
        "{\"userId\":3,\"externalUserId\":4,\"name\":\"n\",\"firstName\":\"f\",\"pictureUrl\":\"p\","
        "\"country\":\"c\",\"lastSignInTime\":2}, 5]",
        users));
    ASSERT_EQ(users.GetSize(), 1);
    EXPECT_EQ(users[0].userId, 0); // an id of another type reads as 0
    EXPECT_STREQ(users[0].name.Get(), "%s%n");

    // In order: no text, a cut-off object, text after the end, missing fields, an array of
    // numbers, and null. The 77 set beforehand shows that a refused text leaves the caller's user
    // untouched.
    const char* bad[] = {"", "{", "[]x", "{\"userId\":1}", "[1,2]", "null"};
    for (const char* text : bad)
    {
        CAppSocialUser user;
        user.userId = 77;
        EXPECT_FALSE(CSocialUserSerializer::DeserializeUser(text, user)) << text;
        EXPECT_EQ(user.userId, 77) << text;
    }

    // A round trip with a quote and a backslash, which JSON has to escape. The other fields stay
    // unset, and the reader must accept them in that state as well.
    CAppSocialUser written;
    written.userId = 5;
    written.name.Set("quote \" and \\");
    CString text;
    CSocialUserSerializer::SerializeUser(written, text);
    CAppSocialUser read;
    ASSERT_TRUE(CSocialUserSerializer::DeserializeUser(text.Get(), read));
    EXPECT_STREQ(read.name.Get(), "quote \" and \\");
    EXPECT_EQ(read.userId, 5);
}

// Signs in through Facebook with the token; the session key of the account, empty on failure.
std::string FacebookSession(StubBackend& stub, const char* token)
{
    bool ok = false;
    const std::string answer = TestBackend::Exchange(
        stub.backend.Port(), "POST", "/rpc",
        std::string("[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppFacebookApi.connectUsingFacebook2\","
                    "\"params\":[\"\",\"\",\"") +
            token + "\"]}]",
        ok);
    // The space after the colon is part of the search text, as the backend writes it. The whole is
    // 15 characters long, which is the offset added below to reach the first character of the
    // value.
    const size_t at = answer.find("\"sessionKey\": \"");
    if (!ok || at == std::string::npos)
        return std::string();
    const size_t start = at + 15;
    return answer.substr(start, answer.find('"', start) - start);
}

// Profile 100 lists 200 as playing and 300 as not playing. Both of them sign in and have accounts,
// so it is the is_app_user mark that leaves 300 out and gives a list of one.
TEST_F(AppSocialUserManagerTest, TheBackendsFriendsAreTheProfilesFriendsWhoPlay)
{
    ASSERT_TRUE(stub.IsRunning());
    bool ok = false;
    TestBackend::Exchange(stub.backend.Port(), "POST", "/_control/profile",
                          "{\"token\":\"tok-a\",\"user\":{\"id\":\"100\",\"name\":\"Ann Ash\",\"first_name\":"
                          "\"Ann\"},\"friends\":[{\"uid\":\"200\",\"name\":\"Bo\",\"is_app_user\":true},"
                          "{\"uid\":\"300\",\"name\":\"Cy\",\"is_app_user\":false}]}",
                          ok);
    ASSERT_TRUE(ok);
    for (const char* profile : {"{\"token\":\"tok-b\",\"user\":{\"id\":\"200\",\"name\":\"Bo Birch\"}}",
                                "{\"token\":\"tok-c\",\"user\":{\"id\":\"300\",\"name\":\"Cy\"}}"})
    {
        TestBackend::Exchange(stub.backend.Port(), "POST", "/_control/profile", profile, ok);
        ASSERT_TRUE(ok);
    }
    ASSERT_FALSE(FacebookSession(stub, "tok-b").empty());
    ASSERT_FALSE(FacebookSession(stub, "tok-c").empty());
    // Set before Make() passes rpcData on, so that the manager's calls run in the session of
    // tok-a.
    stub.rpcData.sessionKey = FacebookSession(stub, "tok-a");
    ASSERT_FALSE(stub.rpcData.sessionKey.empty());

    auto users = Make();
    users->Refresh();
    ASSERT_TRUE(Answered(1));
    ASSERT_EQ(recorder.successes.size(), 1u);
    EXPECT_STREQ(users->GetCurrentUser()->externalUserId.Get(), "100");
    EXPECT_STREQ(users->GetCurrentUser()->firstName.Get(), "Ann");
    ASSERT_EQ(users->GetFriends().GetSize(), 1);
    const CAppSocialUser* friendB = users->GetFriendByExternalId("200");
    ASSERT_NE(friendB, nullptr);
    // The player's own profile calls this friend "Bo"; "Bo Birch" is the name from the friend's
    // own profile.
    EXPECT_STREQ(friendB->name.Get(), "Bo Birch");
}
} // namespace
