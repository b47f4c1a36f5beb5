// Players who are friends on the stand-in social network, on one loopback backend: what one
// sends from the game's screens (asking for lives or help, a life, help) reaches the other's
// message centre once, through the stand-in's request bridge.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
// One player of the stand-in network: a Facebook id, the account the backend made for it, and,
// for a player who runs the game, a documents folder signed in to the network at start.
struct SPlayer
{
    std::string facebookId;
    long long account = 0;
    std::unique_ptr<TempFolder> folder;
    std::string bundle;
};

// The data text the backend hands the session's player for a request of the type (with the data,
// when not empty), as JSON text quoted to stand in another JSON text.
std::string HandedText(TestBackend& backend, const std::string& key, const std::string& type,
                       const std::string& data = std::string())
{
    const std::string call =
        data.empty() ? "\"MessageApi.getUrlMessageOncePerId\",\"params\":[\"" + type + "\",\"t\"]"
                     : "\"MessageApi.getUrlMessageDataOncePerId\",\"params\":[\"" + data + "\",\"" + type + "\",\"t\"]";
    const std::string answer =
        Control(backend, "POST", "/rpc?_session=" + key, "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":" + call + "}]");
    // The answer's "result" is a JSON string: kept quoted as it stands.
    const size_t at = answer.find("\"result\": \"");
    if (at == std::string::npos)
        return std::string();
    size_t end = at + 11;
    while (end < answer.size() && !(answer[end] == '"' && answer[end - 1] != '\\'))
        ++end;
    return answer.substr(at + 10, end - at - 9);
}

// The players, each with the profile that names the others given as friends, signed in.
class GrellFriends : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(backend.Port(), 0); }

    // A friend who never runs the game here, or (playing) one whose documents folder signs in
    // to the network at start, with the levels won before the lock and lives as given.
    SPlayer& Add(const std::string& id, const std::string& name, const std::vector<std::string>& friends,
                 bool playing = false, int levelsWon = 0, int lives = 5)
    {
        players.emplace_back(new SPlayer());
        SPlayer& player = *players.back();
        player.facebookId = id;
        const std::string profile = FacebookProfile(id, name, friends);
        EXPECT_FALSE(Control(backend, "POST", "/_control/profile", profile).empty());
        player.account = FacebookSignIn(backend, id);
        EXPECT_GT(player.account, 0);
        if (!playing)
            return player;
        player.folder = std::make_unique<TempFolder>();
        TempFolder& folder = *player.folder;
        player.bundle = MakeBundle(folder, backend.Port());
        folder.Write("data/facebook-profile.json", profile);
        // Signed in to the network on an earlier run: this one signs in again by itself.
        EXPECT_TRUE(Keep(folder, "vorn-connection-data.dat", "{\"signInNetwork\":0}"));
        const std::string life = "{\"lastUpdated\":" + std::to_string(static_cast<long long>(std::time(nullptr))) +
                                 ",\"lives\":" + std::to_string(lives) +
                                 ",\"timeToNextRegeneration\":1800,\"immortal\":false}";
        for (long long user : {0LL, player.account})
        {
            if (levelsWon > 0)
            {
                EXPECT_TRUE(KeepLevelsWon(folder, levelsWon, user));
            }
            EXPECT_TRUE(Keep(folder, "lifedto.dat", life, user));
        }
        return player;
    }

    SRun Run(SPlayer& player, const std::string& script, int frames)
    {
        const SRun run = RunGrell(*player.folder, player.bundle,
                                  "--headless --seed 1 --frames " + std::to_string(frames) + " --input " +
                                      player.folder->Write("input.txt", script));
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_FALSE(HasSanitizerReport(run.errors)) << run.errors;
        return run;
    }

    // The messages waiting for the player in the backend, as JSON text.
    std::string Waiting(const SPlayer& player)
    {
        const std::string all = Control(backend, "GET", "/_control/messages");
        const std::string key = "\"" + std::to_string(player.account) + "\": [";
        const size_t at = all.find(key);
        return at == std::string::npos ? std::string() : all.substr(at, all.find(']', at) - at + 1);
    }

    TestBackend backend;
    std::vector<std::unique_ptr<SPlayer>> players;
};

// The selector's rows at 540 x 960: the first row's centre, one row below the other.
const int ROW_X = 270;
const int FIRST_ROW_Y = 315;
const int ROW_PITCH = 120;

std::string TapRow(int frame, int row)
{
    const std::string y = std::to_string(FIRST_ROW_Y + ROW_PITCH * row);
    return std::to_string(frame) + " down " + std::to_string(ROW_X) + " " + y + "\n" + std::to_string(frame + 2) +
           " up " + std::to_string(ROW_X) + " " + y + "\n";
}

// Counts the messages of the type in a waiting list.
int Count(const std::string& waiting, const std::string& type, const std::string& data)
{
    return Occurrences(waiting, "\"type\": \"" + type + "\", \"data\": \"" + data + "\"");
}

// The backend's end of the bridge: a request posted twice (a retry) waits once for each friend
// it knows; friends it does not know are named back, and so are addressees that are no friends
// of the sender or the sender itself, who get nothing; what is no request, or comes from no
// signed-in sender, is refused.
TEST_F(GrellFriends, TheBridgeDeliversARequestOncePerFriendItKnows)
{
    const SPlayer& ann = Add("100", "Ann Lee", {"200", "300", "400"});
    const SPlayer& ben = Add("200", "Ben Ode", {"100"});
    const SPlayer& cid = Add("300", "Cid Roe", {"100"});
    std::string annKey;
    std::string benKey;
    FacebookSignIn(backend, "100", &annKey);
    FacebookSignIn(backend, "200", &benKey);
    const std::string help = HandedText(backend, annKey, "requestCollaboration", "2");
    ASSERT_FALSE(help.empty());
    const std::string request =
        "{\"token\":\"token-of-100\",\"to\":[\"200\",\"300\",\"400\",\"999\",\"100\"],\"data\":" + help + "}";
    for (int posted = 0; posted < 2; ++posted)
    {
        const std::string answer = Control(backend, "POST", "/_social/requests", request);
        EXPECT_TRUE(Contains(answer, "\"unknown\": [\"400\"]")) << answer;
        EXPECT_TRUE(Contains(answer, "\"refused\": [\"999\", \"100\"]")) << answer;
        EXPECT_TRUE(Contains(answer, std::to_string(ben.account))) << answer;
    }
    for (const SPlayer* friendOf : {&ben, &cid})
    {
        const std::string waiting = Waiting(*friendOf);
        EXPECT_EQ(Count(waiting, "requestCollaboration", "2"), 1) << waiting;
        EXPECT_TRUE(Contains(waiting, "\"fromUserId\": " + std::to_string(ann.account))) << waiting;
    }
    EXPECT_EQ(Waiting(ann), "");
    // A new request with the same data is another one.
    Control(backend, "POST", "/_social/requests",
            "{\"token\":\"token-of-100\",\"to\":[\"200\"],\"data\":" + HandedText(backend, annKey, "giveLife") + "}");
    EXPECT_EQ(Count(Waiting(ben), "giveLife", ""), 1) << Waiting(ben);
    for (const std::string& refused : std::vector<std::string>{
             "[1]", "{\"token\":\"token-of-100\",\"to\":[\"200\"],\"data\":\"not json\"}",
             "{\"token\":\"token-of-100\",\"to\":\"200\",\"data\":\"{}\"}",
             // Nobody sends in another player's name: the sender is its token's.
             "{\"from\":\"100\",\"to\":[\"200\"],\"data\":" + HandedText(backend, annKey, "requestCollaboration", "2") +
                 "}",
             "{\"token\":\"token-of-999\",\"to\":[\"200\"],\"data\":" +
                 HandedText(backend, annKey, "requestCollaboration", "2") + "}",
             // Only a text handed out to the sender, as it was handed out, is carried.
             "{\"token\":\"token-of-100\",\"to\":[\"200\"],\"data\":"
             "\"{\\\"type\\\":\\\"giveLife\\\",\\\"data\\\":null,\\\"serial\\\":9999}\"}",
             "{\"token\":\"token-of-100\",\"to\":[\"200\"],\"data\":" + HandedText(backend, benKey, "giveLife") + "}"})
    {
        bool ok = true;
        const std::string answer = TestBackend::Exchange(backend.Port(), "POST", "/_social/requests", refused, ok);
        EXPECT_FALSE(ok) << refused << ": " << answer;
    }
    EXPECT_EQ(Count(Waiting(ben), "requestCollaboration", "2"), 1) << Waiting(ben);
    EXPECT_EQ(Count(Waiting(ben), "giveLife", ""), 1) << Waiting(ben);
}

// A friend whose profile has a name and no first name is shown by that name, not by its account.
TEST_F(GrellFriends, AFriendWithoutAFirstNameIsShownByTheProfilesName)
{
    Add("200", "Ben Ode", {"100"});
    Add("100", "Ann Lee", {"200"});
    const std::string signedIn =
        Control(backend, "POST", "/rpc",
                "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppFacebookApi.connectUsingFacebook2\","
                "\"params\":[\"100@example.com\",\"pw\",\"token-of-100\"]}]");
    const size_t at = signedIn.find("\"sessionKey\": \"");
    ASSERT_NE(at, std::string::npos) << signedIn;
    const size_t start = at + std::string("\"sessionKey\": \"").size();
    const std::string key = signedIn.substr(start, signedIn.find('"', start) - start);
    const std::string friends =
        Control(backend, "POST", "/rpc?_session=" + key,
                "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppSocialUserApi.getAppFriends\",\"params\":[]}]");
    EXPECT_TRUE(Contains(friends, "\"name\": \"Ben Ode\", \"firstName\": \"Ben Ode\"")) << friends;
}

// A player without lives asks two friends from the no-lives dialog: "Ask friends", a friend
// ticked, Send. The selector closes and the request waits in that friend's messages, once.
TEST_F(GrellFriends, AskingForLivesFromTheNoLivesDialogReachesTheFriendTicked)
{
    SPlayer& ann = Add("100", "Ann Lee", {"200", "300"}, true, 0, 0);
    const SPlayer& ben = Add("200", "Ben Ode", {"100"});
    const SPlayer& cid = Add("300", "Cid Roe", {"100"});
    const SRun run = Run(ann,
                         "80 tap PlayButton\n150 down 270 843\n152 up 270 843\n220 tap PlayButton\n"
                         "300 tap button_ask\n380 box row_plate\n400 tap row_plate\n440 tap send_button\n"
                         "520 box main_panel\n",
                         540);
    // The selector was open with the row, and closed after Send.
    EXPECT_TRUE(Contains(run.output, "box row_plate ")) << run.output;
    EXPECT_TRUE(Contains(run.output, "box main_panel none")) << run.output;
    EXPECT_TRUE(Contains(backend.Calls("MessageApi.getUrlMessageOncePerId"), "requestLife"))
        << backend.Calls("MessageApi.getUrlMessageOncePerId");
    const std::string waiting = Waiting(ben);
    EXPECT_EQ(Count(waiting, "requestLife", ""), 1) << waiting;
    EXPECT_TRUE(Contains(waiting, "\"fromUserId\": " + std::to_string(ann.account))) << waiting;
    EXPECT_EQ(Waiting(cid), "") << Control(backend, "GET", "/_control/messages");
}

// A connected player asks a friend who plays on a device account (no network id, so the
// network's dialog cannot reach them): the request goes by the backend's account path and
// arrives, once, from the player.
TEST_F(GrellFriends, AskingAFriendOnADeviceAccountReachesThemThroughTheAccountPath)
{
    const std::string made = Control(backend, "POST", "/rpc",
                                     "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppVorndomApi.connect\",\"params\":"
                                     "[0,\"dev@example.com\",\"pw\",\"\",\"\",\"\",\"install-of-dev\"]}]");
    const size_t at = made.find("\"coreUserId\": ");
    ASSERT_NE(at, std::string::npos) << made;
    SPlayer dev;
    dev.account = std::atoll(made.c_str() + at + 14);
    SPlayer& ann = Add("100", "Ann Lee", {}, true, 0, 0);
    Control(backend, "POST", "/_control/friends",
            "{\"user\":" + std::to_string(ann.account) + ",\"friend\":" + std::to_string(dev.account) + "}");
    const SRun run = Run(ann,
                         "80 tap PlayButton\n150 down 270 843\n152 up 270 843\n220 tap PlayButton\n"
                         "300 tap button_ask\n380 box row_plate\n400 tap row_plate\n440 tap send_button\n"
                         "520 box main_panel\n",
                         600);
    // The friend is offered: the selector shows their row.
    EXPECT_TRUE(Contains(run.output, "box row_plate ") && !Contains(run.output, "box row_plate none")) << run.output;
    EXPECT_TRUE(Contains(run.output, "box main_panel none")) << run.output;
    const std::string waiting = Waiting(dev);
    EXPECT_EQ(Count(waiting, "requestLife", ""), 1) << waiting << backend.Calls("AppVorndomApi.sendMessage");
    EXPECT_TRUE(Contains(waiting, "\"fromUserId\": " + std::to_string(ann.account))) << waiting;
}

// At the first lock: "Ask friends", a friend ticked, Send. The request names the lock.
TEST_F(GrellFriends, AskingForHelpAtTheFirstLockReachesTheFriendTickedWithTheLock)
{
    SPlayer& ann = Add("100", "Ann Lee", {"200", "300"}, true, 10);
    const SPlayer& ben = Add("200", "Ben Ode", {"100"});
    const SPlayer& cid = Add("300", "Cid Roe", {"100"});
    const SRun run = Run(ann,
                         "80 tap PlayButton\n150 tap CollaborationBlock\n220 tap AskButton\n300 tap row_plate\n"
                         "340 tap send_button\n420 box main_panel\n",
                         440);
    EXPECT_TRUE(Contains(run.output, "box main_panel none")) << run.output;
    EXPECT_TRUE(Contains(backend.Calls("MessageApi.getUrlMessageDataOncePerId"), "requestCollaboration"))
        << backend.Calls("MessageApi.getUrlMessageDataOncePerId");
    const std::string waiting = Waiting(ben);
    EXPECT_EQ(Count(waiting, "requestCollaboration", "1"), 1) << waiting;
    EXPECT_EQ(Waiting(cid), "") << Control(backend, "GET", "/_control/messages");
}

// B asks A for a life, A's accept sends B one, and B takes it: +1, once, also when tapped twice.
TEST_F(GrellFriends, ALifeSentByOnePlayerIsTakenOnceByTheOther)
{
    SPlayer& ann = Add("100", "Ann Lee", {"200"}, true);
    SPlayer& ben = Add("200", "Ben Ode", {"100"}, true, 0, 0);
    Run(ben,
        "80 tap PlayButton\n150 down 270 843\n152 up 270 843\n220 tap PlayButton\n"
        "300 tap button_ask\n400 tap row_plate\n440 tap send_button\n",
        520);
    ASSERT_EQ(Count(Waiting(ann), "requestLife", ""), 1) << Control(backend, "GET", "/_control/messages");
    Run(ann, "80 tap PlayButton\n300 tap ShowMessagesButton\n400 tap send_button\n", 520);
    EXPECT_TRUE(Contains(backend.Calls("AppOpenGraphPublisher.publishGaveLife"), "200"))
        << backend.Calls("AppOpenGraphPublisher.publishGaveLife");
    ASSERT_EQ(Count(Waiting(ben), "giveLife", ""), 1) << Control(backend, "GET", "/_control/messages");
    Run(ben, "80 tap PlayButton\n300 tap ShowMessagesButton\n400 tap send_button\n410 tap send_button\n", 520);
    EXPECT_TRUE(Contains(KeptText(*ben.folder, "lifedto.dat", ben.account), "\"lives\":1,"))
        << KeptText(*ben.folder, "lifedto.dat", ben.account);
    EXPECT_EQ(Waiting(ben), "") << Control(backend, "GET", "/_control/messages");
}

// A asks B for help at the first lock; B helps from the message centre; A's lock fills a slot
// with B.
TEST_F(GrellFriends, HelpAskedAtTheFirstLockFillsASlotWithTheFriendWhoHelped)
{
    SPlayer& ann = Add("100", "Ann Lee", {"200"}, true, 10);
    SPlayer& ben = Add("200", "Ben Ode", {"100"}, true);
    Run(ann,
        "80 tap PlayButton\n150 tap CollaborationBlock\n220 tap AskButton\n300 tap row_plate\n"
        "340 tap send_button\n",
        400);
    ASSERT_EQ(Count(Waiting(ben), "requestCollaboration", "1"), 1) << Control(backend, "GET", "/_control/messages");
    Run(ben, "80 tap PlayButton\n300 tap ShowMessagesButton\n400 tap send_button\n", 520);
    ASSERT_EQ(Count(Waiting(ann), "sendCollaboration", "1"), 1) << Control(backend, "GET", "/_control/messages");
    Run(ann, "80 tap PlayButton\n", 400);
    const std::string kept = KeptText(*ann.folder, "collaboration-containers.dat", ann.account);
    EXPECT_TRUE(Contains(kept, "{\"id\":1,\"slots\":[{\"filled\":true,\"friendId\":" + std::to_string(ben.account) +
                                   "},{\"filled\":false"))
        << kept;
}

// At the second lock A asks three friends at once; each helps from the message centre, and
// their help, naming that lock, opens it.
TEST_F(GrellFriends, ThreeFriendsHelpOpensTheSecondLock)
{
    SPlayer& ann = Add("100", "Ann Lee", {"200", "300", "400"}, true, 20);
    SPlayer* helpers[] = {&Add("200", "Ben Ode", {"100"}, true), &Add("300", "Cid Roe", {"100"}, true),
                          &Add("400", "Dee Fay", {"100"}, true)};
    const SRun asked = Run(ann,
                           "80 tap PlayButton\n150 tap block_2\n220 tap AskButton\n290 box row_plate\n" +
                               TapRow(300, 0) + TapRow(320, 1) + TapRow(340, 2) + "380 tap send_button\n",
                           440);
    for (SPlayer* helper : helpers)
    {
        ASSERT_EQ(Count(Waiting(*helper), "requestCollaboration", "2"), 1)
            << Control(backend, "GET", "/_control/messages") << asked.output << asked.errors;
        Run(*helper, "80 tap PlayButton\n300 tap ShowMessagesButton\n400 tap send_button\n", 520);
    }
    EXPECT_EQ(Count(Waiting(ann), "sendCollaboration", "2"), 3) << Control(backend, "GET", "/_control/messages");
    Run(ann, "80 tap PlayButton\n", 400);
    const std::string kept = KeptText(*ann.folder, "collaboration-containers.dat", ann.account);
    // The help of one batch is taken from its last message to its first.
    const std::string opened =
        "{\"id\":2,\"slots\":[{\"filled\":true,\"friendId\":" + std::to_string(helpers[2]->account) +
        "},{\"filled\":true,\"friendId\":" + std::to_string(helpers[1]->account) +
        "},{\"filled\":true,\"friendId\":" + std::to_string(helpers[0]->account) + "}]}";
    EXPECT_TRUE(Contains(kept, opened)) << kept;
    // The first lock got none of it.
    EXPECT_TRUE(Contains(kept, "{\"id\":1,\"slots\":[{\"filled\":false,")) << kept;
}
} // namespace

// A connected player sends a life from level one's toplist to a friend who plays on a device
// account: the card says "Sent!", the life waits for the friend once, and the friend's message
// centre shows it; accepting it gives a life.
TEST_F(GrellFriends, ALifeFromTheToplistReachesAFriendOnADeviceAccount)
{
    const std::string password = "Dv7Kp2Qx9L";
    const std::string made = Control(backend, "POST", "/rpc",
                                     "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppVorndomApi.connect\",\"params\":"
                                     "[0,\"@GENERATE@\",\"" +
                                         password + "\",\"AT\",\"de_AT\"]}]");
    const size_t at = made.find("\"coreUserId\": ");
    const size_t keyAt = made.find("\"sessionKey\": \"");
    ASSERT_TRUE(at != std::string::npos && keyAt != std::string::npos) << made;
    SPlayer dev;
    dev.account = std::atoll(made.c_str() + at + 14);
    const std::string key = made.substr(keyAt + 15, made.find('"', keyAt + 15) - keyAt - 15);
    // The friend's score on level one puts their card in its toplist; their own game opens
    // that level's dialog, closed before the message centre.
    Control(backend, "POST", "/rpc?_session=" + key,
            "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppStarLevelApi.synchronizeLevels\",\"params\":"
            "[0,0,0,0,[{\"id\":1,\"score\":900,\"stars\":2,\"locked\":false,\"unlockTime\":0}]]}]");
    dev.folder = std::make_unique<TempFolder>();
    dev.bundle = MakeBundle(*dev.folder, backend.Port());
    ASSERT_TRUE(Keep(*dev.folder, "vorndom.dat", AccountsFile(dev.account, password)));
    ASSERT_TRUE(Keep(*dev.folder, "lifedto.dat",
                     "{\"lastUpdated\":" + std::to_string(static_cast<long long>(std::time(nullptr))) +
                         ",\"lives\":3,\"timeToNextRegeneration\":1800,\"immortal\":false}",
                     dev.account));
    SPlayer& ann = Add("100", "Ann Lee", {}, true);
    Control(backend, "POST", "/_control/friends",
            "{\"user\":" + std::to_string(ann.account) + ",\"friend\":" + std::to_string(dev.account) + "}");

    const SRun sent =
        Run(ann, "80 tap PlayButton\n150 down 270 843\n152 up 270 843\n280 tap SendLifeButton\n360 texts\n", 380);
    EXPECT_TRUE(Contains(sent.output, "toplist.lifeSent")) << sent.output;
    const std::string waiting = Waiting(dev);
    EXPECT_EQ(Count(waiting, "giveLife", ""), 1) << waiting << backend.Calls("AppVorndomApi.sendMessage");
    EXPECT_TRUE(Contains(waiting, "\"fromUserId\": " + std::to_string(ann.account))) << waiting;

    const SRun taken =
        Run(dev, "80 tap PlayButton\n300 tap CloseButton\n380 tap ShowMessagesButton\n460 tap send_button\n", 560);
    EXPECT_TRUE(Contains(KeptText(*dev.folder, "lifedto.dat", dev.account), "\"lives\":4,"))
        << KeptText(*dev.folder, "lifedto.dat", dev.account) << taken.output << taken.errors;
    EXPECT_EQ(Waiting(dev), "") << Control(backend, "GET", "/_control/messages");
}
