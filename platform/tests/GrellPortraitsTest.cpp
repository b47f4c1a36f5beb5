// Friends' pictures, served by the loopback backend at the addresses it gives its players: each
// view that shows a friend shows the friend's picture once it has arrived, a picture is fetched
// once for every view and run, and one whose answer comes after its screen has gone changes
// nothing.
#include "GrellSessionSupport.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
// A friend of the player with a picture of one colour, and the view that first shows it: the
// lock's help dialog (the friend helped at the first lock), the map (the friend stands at level
// 8), the message centre (the friend sent a life) and the friend selector (only there).
struct SFriend
{
    const char* facebookId;
    const char* name;
    int colour[3];
    // What the script boxes on the screenshot of that view, and the screenshot's name.
    const char* box;
    const char* shot;
};

const SFriend FRIENDS[] = {
    {"200", "Cid Roe", {20, 170, 170}, "CollaborationHelpDialogView/profile_group_1", "help.png"},
    {"300", "Ben Ode", {200, 30, 160}, "section_1/station_8/ProfilePictureTemp", "map.png"},
    {"400", "Dee Fay", {20, 90, 230}, "profile_pic", "messages.png"},
    {"500", "Eve Ray", {250, 200, 20}, "hsl_profile_base", "selector.png"},
};
enum
{
    HELPER,
    ON_THE_MAP,
    SENDER,
    ONLY_LISTED,
};

// The help dialog that greets the player at the menu closed, Play, the map, the message centre
// opened and closed with the back key, the lock's dialog and its "Ask friends": each view is
// boxed and its screenshot taken once its picture has had a frame to arrive.
std::string WalkScript(const std::string& shots)
{
    const int frames[] = {100, 340, 460, 720};
    std::string script;
    for (int i = 0; i < 4; ++i)
        script += std::to_string(frames[i]) + " box " + FRIENDS[i].box + "\n" + std::to_string(frames[i]) +
                  " screenshot " + shots + FRIENDS[i].shot + "\n";
    return script + "110 tap CollaborationHelpDialogView/CloseButton\n190 tap PlayButton\n360 tap ShowMessagesButton\n"
                    "470 key back\n550 tap CollaborationBlock\n620 tap AskButton\n";
}
const int WALK_FRAMES = 721;

struct SCase
{
    SSize size;
    const char* language;
};

void PrintTo(const SCase& c, std::ostream* out) { *out << SizeName(c.size) << " " << c.language; }

class GrellFriendsPictures : public ::testing::TestWithParam<SCase>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(backend.Port(), 0);
        // The friend only listed heads the profile's list, which the selector's rows follow: its
        // first row.
        std::vector<std::string> ids = {FRIENDS[ONLY_LISTED].facebookId};
        for (const SFriend& other : FRIENDS)
        {
            if (&other != &FRIENDS[ONLY_LISTED])
                ids.push_back(other.facebookId);
        }
        const std::string profile = FacebookProfile("100", "Ann Lee", ids);
        ASSERT_FALSE(Control(backend, "POST", "/_control/profile", profile).empty());
        player = FacebookSignIn(backend, "100");
        ASSERT_GT(player, 0);
        for (const SFriend& other : FRIENDS)
        {
            ASSERT_FALSE(
                Control(backend, "POST", "/_control/profile", FacebookProfile(other.facebookId, other.name, {"100"}))
                    .empty());
            std::string key;
            accounts.push_back(FacebookSignIn(backend, other.facebookId, &key));
            ASSERT_GT(accounts.back(), 0);
            keys.push_back(key);
            urls.push_back(GivePicture(accounts.back(), other.colour));
            ASSERT_FALSE(urls.back().empty());
        }
        std::string levels;
        for (int id = 1; id <= 8; ++id)
            levels += std::string(id > 1 ? "," : "") + "{\"id\":" + std::to_string(id) +
                      ",\"score\":900,\"stars\":2,\"locked\":false,\"unlockTime\":0}";
        ASSERT_FALSE(Control(backend, "POST", "/rpc?_session=" + keys[ON_THE_MAP],
                             "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppStarLevelApi.synchronizeLevels\","
                             "\"params\":[0,0,0,0,[" +
                                 levels + "]]}]")
                         .empty());
        for (const auto& [from, type, data] :
             {std::tuple(HELPER, "sendCollaboration", "1"), std::tuple(SENDER, "giveLife", "")})
            ASSERT_FALSE(Control(backend, "POST", "/_control/message",
                                 "{\"to\":" + std::to_string(player) + ",\"type\":\"" + type + "\",\"data\":\"" + data +
                                     "\",\"from\":" + std::to_string(accounts[from]) + "}")
                             .empty());

        // At the first lock, signed in to the network on an earlier run.
        bundle = MakeBundle(folder, backend.Port());
        folder.Write("data/facebook-profile.json", profile);
        ASSERT_TRUE(Keep(folder, "vorn-connection-data.dat", "{\"signInNetwork\":0}"));
        const std::string life = "{\"lastUpdated\":" + std::to_string(static_cast<long long>(std::time(nullptr))) +
                                 ",\"lives\":5,\"timeToNextRegeneration\":1800,\"immortal\":false}";
        for (long long user : {0LL, player})
        {
            ASSERT_TRUE(KeepLevelsWon(folder, 10, user));
            ASSERT_TRUE(Keep(folder, "lifedto.dat", life, user));
        }
    }

    std::string GivePicture(long long account, const int (&colour)[3])
    {
        const std::string answer =
            Control(backend, "POST", "/_control/picture",
                    "{\"user\":" + std::to_string(account) + ",\"colour\":[" + std::to_string(colour[0]) + "," +
                        std::to_string(colour[1]) + "," + std::to_string(colour[2]) + "]}");
        const size_t at = answer.find("\"url\": \"");
        return at == std::string::npos ? std::string() : answer.substr(at + 8, answer.find('"', at + 8) - at - 8);
    }

    // The path of a picture's address, as the backend logs its downloads.
    std::string PathOf(const std::string& url) const
    {
        return url.substr(url.find('/', std::string("http://").size()));
    }

    std::string CacheFile(size_t index, const char* ending) const
    {
        return folder.Path() + "data/cache/portraits_user_" + std::to_string(accounts[index]) + ending;
    }

    std::string Arguments() const { return WindowArguments(GetParam().size); }
    std::string Language() const { return std::string("LC_ALL=") + GetParam().language; }

    TestBackend backend;
    TempFolder folder;
    std::string bundle;
    long long player = 0;
    std::vector<long long> accounts;
    std::vector<std::string> keys;
    std::vector<std::string> urls;
};

// No error, and no refused or failed download, was logged.
void ExpectNothingWentWrong(const SRun& run)
{
    EXPECT_FALSE(HasSanitizerReport(run.errors)) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "[error]")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "Download:")) << run.errors;
}

// The walk from the menu shows each friend's picture in the view that asked for it first, each
// picture fetched once and kept in the cache with its address. A second run, whose friend on the
// map has a new picture that the backend holds back until the player has quit, fetches nothing
// else; the late picture changes neither the cache nor the log.
TEST_P(GrellFriendsPictures, EachViewShowsItsFriendsPictureFetchedOnce)
{
    const std::string shots = folder.Path();
    const SRun walk = RunGrell(folder, bundle,
                               "--headless --seed 1 --frames " + std::to_string(WALK_FRAMES) + Arguments() +
                                   " --input " + folder.Write("walk.txt", WalkScript(shots)),
                               Language());
    ASSERT_EQ(walk.status, 0) << walk.errors;
    ExpectNothingWentWrong(walk);
    const std::string gets = Control(backend, "GET", "/_control/gets");
    for (size_t i = 0; i < std::size(FRIENDS); ++i)
    {
        const SFriend& other = FRIENDS[i];
        SCOPED_TRACE(other.name);
        const SBox box = LastBoxOf(walk.output, other.box);
        ASSERT_TRUE(Inside(box, GetParam().size)) << Describe(box) << "\n" << walk.output;
        SShot shot(shots + other.shot);
        const unsigned char* pixel = PixelAt(shot, static_cast<int>(box.CentreX()), static_cast<int>(box.CentreY()));
        EXPECT_TRUE(Near(pixel, other.colour[0], other.colour[1], other.colour[2]))
            << other.shot << " at " << Describe(box) << " shows " << int(pixel[0]) << "," << int(pixel[1]) << ","
            << int(pixel[2]);
        EXPECT_EQ(Occurrences(gets, "\"" + PathOf(urls[i]) + "\""), 1) << gets;
        EXPECT_EQ(ReadAll(CacheFile(i, "_url.txt")), urls[i] + '\0');
        EXPECT_FALSE(ReadAll(CacheFile(i, ".jpg")).empty());
    }

    std::vector<std::filesystem::file_time_type> kept;
    for (size_t i = 0; i < std::size(FRIENDS); ++i)
        kept.push_back(LastChange(CacheFile(i, ".jpg")));
    const std::string held = GivePicture(accounts[ON_THE_MAP], {90, 60, 30});
    ASSERT_FALSE(held.empty());
    ASSERT_TRUE(backend.QueueFault("{\"fault\":\"delay\",\"method\":\"" + PathOf(held) + "\"}"));
    // The frames wait for the held answer: the player quits while it is held, leaving the map.
    const SRun quit = RunGrellQuitWhen(
        folder, bundle,
        "--headless --seed 1 --frames 100000" + Arguments() + " --input " +
            folder.Write("map.txt", "80 tap PlayButton\n"),
        [&] { return Contains(Control(backend, "GET", "/_control/gets"), PathOf(held)); }, Language());
    ASSERT_FALSE(Control(backend, "POST", "/_control/release").empty());
    EXPECT_EQ(quit.status, 0) << quit.errors;
    ExpectNothingWentWrong(quit);
    const std::string after = Control(backend, "GET", "/_control/gets");
    EXPECT_EQ(Occurrences(after, "/_social/pictures/"), Occurrences(gets, "/_social/pictures/") + 1) << after;
    EXPECT_EQ(ReadAll(CacheFile(ON_THE_MAP, "_url.txt")), urls[ON_THE_MAP] + '\0');
    for (size_t i = 0; i < std::size(FRIENDS); ++i)
        EXPECT_EQ(LastChange(CacheFile(i, ".jpg")), kept[i]) << FRIENDS[i].name;
}

INSTANTIATE_TEST_SUITE_P(GrellPortraits, GrellFriendsPictures,
                         ::testing::Values(SCase{{540, 960}, "en_US.UTF-8"}, SCase{{320, 480}, "de_DE.UTF-8"}),
                         [](const ::testing::TestParamInfo<SCase>& info)
                         { return SizeName(info.param.size) + std::string(info.param.language).substr(0, 2); });
} // namespace
