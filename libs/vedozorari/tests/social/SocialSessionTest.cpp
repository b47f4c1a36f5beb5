#include "coretest/TempFolder.h"
#include "vedozorari/facebook/CFacebookFriends.h"
#include "vedozorari/facebook/CFacebookSession.h"
#include "vedozorari/facebook/CFacebookStandIn.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/social/CVorndomSession.h"
#include "vedozorari/social/ICurrentUser.h"
#include "vedozorari/social/IFriends.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class SessionClock : public Vedozorari::ITimeProvider
{
public:
    long long GetSecsSince1970() override { return 1700000000; }
};

std::string Record(const Social::IFriendsListener::SFriendData& user)
{
    const char* picture = user.pictureUrl.Get();
    return std::string(user.userId.Get()) + " " + user.name.Get() + " [" + (picture != nullptr ? picture : "") + "]" +
           (user.flag ? " flag" : "") + (user.appUser ? " plays" : "");
}

// User and friends callbacks share one list, so their order relative to each other can be checked
// too.
class SessionHeard : public Social::ICurrentUserListener, public Social::IFriendsListener
{
public:
    void OnCurrentUserReceived(const SFriendData& user) override { records.push_back("user " + Record(user)); }
    void OnCurrentUserFailed(const char* error) override { records.push_back(std::string("user failed ") + error); }
    // A whole answer makes one record however many friends it holds, so the number of records is
    // the number of answers.
    void OnFriendsReceived(const CVector<SFriendData>& friends) override
    {
        std::string text = "friends";
        for (const SFriendData& record : friends)
            text += ", " + Record(record);
        records.push_back(text);
    }
    void OnFriendsFailed(const char* error) override { records.push_back(std::string("friends failed ") + error); }

    std::vector<std::string> records;
};

// A Facebook session over the profile stand-in, opened with the profile when one is given.
struct FacebookSessionFixture : ::testing::Test
{
    // With null no file is written and the session is not opened, which is the state of a player
    // who has not signed in. The function returns void because ASSERT_EQ requires it.
    void Start(const char* profile)
    {
        if (profile != nullptr)
            folder.Write("facebook-profile.json", profile);
        CVector<const char*> read;
        read.PushBack("email");
        session = std::make_unique<Facebook::CSession>(
            new Fb::CFacebookStandIn((folder.Path() + "facebook-profile.json").c_str(), clock), read, "123");
        if (profile != nullptr)
        {
            session->Open(nullptr, false);
            // The session is expected to be open after this poll, not directly after Open.
            session->Poll();
            ASSERT_EQ(Social::SESSION_STATE_OPEN, session->GetState());
        }
    }

    // The folder and the clock are declared before the session, so they outlive it.
    TempFolder folder;
    SessionClock clock;
    std::unique_ptr<Facebook::CSession> session;
    SessionHeard heard;
};

// Bob has no is_app_user and Cy has it set to false, so one profile covers both the default and
// the explicit value. Cy's picture is empty as well.
const char* const ANN = "{\"token\":\"t\",\"user\":{\"id\":\"100\",\"name\":\"Ann Lee\",\"first_name\":\"Ann\"},"
                        "\"friends\":[{\"uid\":\"101\",\"name\":\"Bob\",\"pic_square\":\"http://p/101\"},"
                        "{\"uid\":\"102\",\"name\":\"Cy\",\"pic_square\":\"\",\"is_app_user\":false}]}";
} // namespace

TEST(SocialSession, OnlyTheFacebookSessionHasAUserAndFriendsAndNeitherPostsNorNotifies)
{
    SessionClock clock;
    CVector<const char*> read;
    // The profile file need not exist: the parts of a session can be fetched without signing in.
    Facebook::CSession facebook(new Fb::CFacebookStandIn("/nonexistent/profile.json", clock), read, "123");
    Vorndom::CSession account;
    EXPECT_NE(nullptr, facebook.GetDialog());
    EXPECT_NE(nullptr, facebook.GetCurrentUser());
    EXPECT_NE(nullptr, facebook.GetFriends());
    Social::ISession* const sessions[] = {&facebook, &account};
    for (Social::ISession* session : sessions)
    {
        EXPECT_EQ(nullptr, session->GetPosting());
        EXPECT_EQ(nullptr, session->GetNotifier());
    }
    EXPECT_EQ(nullptr, account.GetDialog());
    EXPECT_EQ(nullptr, account.GetCurrentUser());
    EXPECT_EQ(nullptr, account.GetFriends());
}

TEST_F(FacebookSessionFixture, TheCurrentUserIsTheProfilesIdAndNameToEachListenerOnce)
{
    Start(ANN);
    Social::ICurrentUser& user = *session->GetCurrentUser();
    SessionHeard removed;
    user.AddCurrentUserListener(&heard);
    // Added twice, yet the single record below shows that it is told once.
    user.AddCurrentUserListener(&heard);
    user.AddCurrentUserListener(&removed);
    user.RemoveCurrentUserListener(&removed);
    user.RequestCurrentUser();
    // The request alone tells nobody; the answer comes with the poll.
    EXPECT_TRUE(heard.records.empty());
    session->Poll();
    EXPECT_EQ(std::vector<std::string>{"user 100 Ann Lee [] plays"}, heard.records);
    EXPECT_TRUE(removed.records.empty());
}

TEST_F(FacebookSessionFixture, FriendsAreTheProfilesInOrderAndAskedForOnceAtATime)
{
    Start(ANN);
    Social::IFriends& friends = *session->GetFriends();
    friends.AddFriendsListener(&heard);
    friends.RequestFriends();
    // Asked again while the first request is pending, which must not lead to a second answer.
    friends.RequestFriends();
    session->Poll();
    // A player is taken to play unless the profile says otherwise.
    EXPECT_EQ(std::vector<std::string>{"friends, 101 Bob [http://p/101] plays, 102 Cy []"}, heard.records);
    // Once the answer has arrived a new request goes through, hence two records.
    friends.RequestFriends();
    session->Poll();
    EXPECT_EQ(2u, heard.records.size());
}

TEST_F(FacebookSessionFixture, WithoutASignInTheUserAndTheFriendsFailWithTheReason)
{
    Start(nullptr);
    session->GetCurrentUser()->AddCurrentUserListener(&heard);
    session->GetFriends()->AddFriendsListener(&heard);
    session->GetCurrentUser()->RequestCurrentUser();
    session->GetFriends()->RequestFriends();
    session->Poll();
    // One poll ends both requests, in the order in which they were made.
    EXPECT_EQ((std::vector<std::string>{"user failed not signed in", "friends failed not signed in"}), heard.records);
    // The failed request is over: the next one is sent.
    session->GetFriends()->RequestFriends();
    session->Poll();
    EXPECT_EQ(3u, heard.records.size());
}

TEST(FacebookFriends, AnswersAreReadIntoRecordsAndAnythingElseFails)
{
    struct SCase
    {
        const char* body;
        bool read;
        const char* records;
    };
    // An unusable body fails as a whole, but an unusable entry is just skipped. In the last case
    // the second lacks a picture, the third has a number as its uid and the 7 is no object, so the
    // first and fourth remain. The fourth's is_app_user is text and not a boolean, and reads as
    // not playing.
    const SCase cases[] = {
        {nullptr, false, ""},
        {"", false, ""},
        {"{\"data\":", false, ""},
        {"[]", false, ""},
        {"{\"other\":[]}", false, ""},
        {"{\"data\":{}}", false, ""},
        {"{\"data\":[]}", true, ""},
        {"{\"data\":[{\"uid\":\"1\",\"name\":\"A\",\"pic_square\":\"p\",\"is_app_user\":true},"
         "{\"uid\":\"2\",\"name\":\"B\"},"
         "{\"uid\":3,\"name\":\"C\",\"pic_square\":\"p\"},"
         "7,"
         "{\"uid\":\"4\",\"name\":\"D\",\"pic_square\":\"q\",\"is_app_user\":\"yes\"}]}",
         true, "; 1 A [p] plays; 4 D [q]"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.body != nullptr ? test.body : "null");
        CVector<Social::IFriendsListener::SFriendData> friends;
        // The return value tells an empty friends list, which was read, from a failure; both leave
        // the vector empty.
        EXPECT_EQ(test.read, Facebook::CFriends::ReadFriends(test.body, friends));
        std::string records;
        for (const Social::IFriendsListener::SFriendData& record : friends)
            records += "; " + Record(record);
        EXPECT_EQ(test.records, records);
    }
}
