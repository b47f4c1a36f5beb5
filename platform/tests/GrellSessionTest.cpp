// Whole runs of the grell executable against the loopback backend, or with none answering, and
// runs that follow one another on the same documents folder.
#include "GrellSessionSupport.h"
#include "app/GorvaneCameras.h"
#include "core/image/CPngDecoder.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpctest/TestBackend.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

using namespace GrellSessionSupport;

TEST(GrellSession, StartsOnlineWithTheBackendItsBundleNames)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const SRun run = RunGrell(folder, bundle, "--headless --frames 240");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "Loading done")) << run.errors;
    // The account is made and the synchronisation that follows the connect reaches the backend.
    const std::string calls = backend.Calls();
    for (const char* method :
         {"AppVorndomApi.connect", "AppStarLevelApi.synchronizeLevels", "AppVirtualCurrencyApi.getBalance"})
        EXPECT_TRUE(Contains(calls, method)) << method << " in " << calls;
    // The start loaded the attribution's test address on the backend's host, once, and kept that.
    const std::string gets = Control(backend, "GET", "/_control/gets");
    EXPECT_EQ(Occurrences(gets, "\"/firststart?installId="), 1) << gets;
    EXPECT_TRUE(Contains(KeptText(folder, "adtruth-state.dat"), "\"notificationSent\":true"))
        << KeptText(folder, "adtruth-state.dat");
}

// The first sign-in's answer is lost after the backend made the account: the retry asks for it
// by the same install id, so the install keeps that one account instead of making another.
TEST(GrellSession, AFirstSignInWhoseAnswerIsLostMakesNoSecondAccount)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    ASSERT_TRUE(backend.QueueFault("{\"fault\":\"close\",\"method\":\"AppVorndomApi.connect\"}"));
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const SRun run = RunGrell(folder, bundle, "--headless --frames 240");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_GE(Occurrences(backend.Calls("AppVorndomApi.connect"), "\"method\""), 2);
    const std::string store = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, "\"accounts\": [1001]")) << store;
    EXPECT_TRUE(Contains(KeptText(folder, "vorndom.dat"), "\"activeAccountUserId\":1001"))
        << KeptText(folder, "vorndom.dat");
}

TEST(GrellSession, StartsOfflineWhenNoBackendAnswersAndPlaysOnTheMap)
{
    const int port = ClosedPort();
    ASSERT_NE(port, 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, port);
    const std::string script = folder.Write("play.txt", "60 tap PlayButton\n");
    const std::string shot = folder.Path() + "map.png";
    const SRun run = RunGrell(folder, bundle, "--headless --frames 400 --input " + script + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "Loading done")) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "Couldn't connect")) << run.errors;
    // The map's top bar covers the corner the menu leaves to the clear colour.
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    EXPECT_FALSE(
        Near(PixelAt(png, 20, 20), GorvaneCameras::CLEAR_RED, GorvaneCameras::CLEAR_GREEN, GorvaneCameras::CLEAR_BLUE));
}

TEST(GrellSession, ASecondRunStartsWhereTheFirstStopped)
{
    const int port = ClosedPort();
    ASSERT_NE(port, 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, port);

    // First run: level 1 won offline, then the sound switched off in the menu's settings.
    const SRun won = RunGrell(folder, bundle,
                              "--headless --frames 1000 --seed 1 --level " + LEVELS + "won/level1.json --input " +
                                  LEVELS + "won_swap.txt");
    ASSERT_EQ(won.status, 0) << won.errors;
    ASSERT_TRUE(Contains(won.output, "level 1 completed")) << won.output;
    const std::string sound = folder.Write("sound.txt", "60 tap SettingsButton\n120 tap button_green_0\n");
    ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 200 --input " + sound).status, 0);

    struct SKept
    {
        const char* file;
        const char* text;
    };
    const SKept kept[] = {
        {"pending-syncronizations.dat", "{\"id\":1,\"score\":100,\"stars\":1,"},
        {"pending-syncronizations.dat", "{\"id\":2,\"score\":0,\"stars\":0,\"locked\":false,"},
        {"lifedto.dat", "\"lives\":5,"},
        // The coins of the one star kept.
        {"virtual-currency.dat", "\"softCurrencyAmount\":10,"},
        {"AudioSettings.dat", "\"sound\":false,\"music\":true"},
    };
    const auto expectKept = [&](const char* when)
    {
        for (const SKept& entry : kept)
            EXPECT_TRUE(Contains(KeptText(folder, entry.file), entry.text))
                << when << ": " << entry.file << " lacks " << entry.text << " in " << KeptText(folder, entry.file);
    };
    expectKept("after the first runs");

    // The restarted map has level 2 open beside level 1, where a fresh one has no station open
    // past level 1.
    const std::string play = folder.Write("play.txt", "60 tap PlayButton\n");
    const std::string shot = folder.Path() + "map.png";
    ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 400 --input " + play + " --screenshot " + shot).status, 0);
    TempFolder fresh;
    const std::string freshShot = fresh.Path() + "map.png";
    ASSERT_EQ(RunGrell(fresh, bundle, "--headless --frames 400 --input " + play + " --screenshot " + freshShot).status,
              0);
    SShot restarted(shot);
    SShot first(freshShot);
    ASSERT_NE(restarted.Image().pixels, nullptr);
    ASSERT_NE(first.Image().pixels, nullptr);
    // Station 1 stands completed and station 2 open after the restart; a fresh start has station
    // 1 open and station 2 locked.
    EXPECT_TRUE(Near(PixelAt(restarted, 258, 830), 170, 250, 140));
    EXPECT_FALSE(Near(PixelAt(restarted, 389, 818), 90, 90, 96));
    EXPECT_TRUE(Near(PixelAt(first, 258, 830), 160, 240, 255));
    EXPECT_TRUE(Near(PixelAt(first, 389, 818), 90, 90, 96));

    // The settings panel shows the sound off and the music on.
    const std::string settings = folder.Write("settings.txt", "60 tap SettingsButton\n");
    const std::string panel = folder.Path() + "settings.png";
    ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 160 --input " + settings + " --screenshot " + panel).status,
              0);
    SShot toggles(panel);
    ASSERT_NE(toggles.Image().pixels, nullptr);
    EXPECT_TRUE(Near(PixelAt(toggles, 70, 220), 150, 150, 150));
    EXPECT_TRUE(Near(PixelAt(toggles, 70, 310), 70, 170, 60));
    expectKept("after the restarts");

    // Online at last, the progress made offline reaches the backend.
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder online;
    const std::string onlineBundle = MakeBundle(online, backend.Port());
    ASSERT_EQ(RunGrell(folder, onlineBundle, "--headless --frames 240").status, 0);
    const std::string synchronised = backend.Calls("AppStarLevelApi.synchronizeLevels");
    EXPECT_TRUE(Contains(synchronised, "{\"id\":1,\"score\":100,\"stars\":1,")) << synchronised;
}

TEST(GrellSession, RunsKilledAroundALevelEndLeaveWholeFiles)
{
    const int port = ClosedPort();
    ASSERT_NE(port, 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, port);
    const std::string won =
        "--headless --frames 1000 --seed 1 --level " + LEVELS + "won/level1.json --input " + LEVELS + "won_swap.txt";
    struct SKill
    {
        const char* after;
        int milliseconds;
    };
    // Spread over loading, the swaps, the level's end and the dialogs after it; then close
    // behind the level's end, once its coins are booked and the other files follow.
    const SKill kills[] = {{"", 700},
                           {"", 1600},
                           {"", 2500},
                           {"", 3400},
                           {"", 4300},
                           {"", 5200},
                           {"virtual-currency.dat.0", 0},
                           {"virtual-currency.dat.0", 5},
                           {"virtual-currency.dat.0", 20},
                           {"virtual-currency.dat.0", 60},
                           {"virtual-currency.dat.0", 150},
                           {"virtual-currency.dat.0", 400}};
    for (const SKill& kill : kills)
    {
        SCOPED_TRACE(std::string(kill.after) + " +" + std::to_string(kill.milliseconds) + " ms");
        RunGrellKilledAfter(folder, bundle, won, kill.milliseconds, kill.after);
        const bool completed = Contains(ReadAll(folder.Path() + "stdout.txt"), "level 1 completed");
        // A run killed before it made its documents folder has kept nothing yet.
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "data", missing))
        {
            const std::string name = entry.path().filename().string();
            // Kept texts of the player without an account; the tracking log is binary.
            if (!entry.is_regular_file() || name.size() < 3 || name.compare(name.size() - 2, 2, ".0") != 0 ||
                name.compare(0, 8, "tracklog") == 0)
                continue;
            const std::string kept = name.substr(0, name.size() - 2);
            EXPECT_TRUE(IsWholeJson(KeptText(folder, kept.c_str()))) << kept << ": " << KeptText(folder, kept.c_str());
        }
        // A level reported won is kept: queued, or with the coins it earned, which are kept first.
        if (completed || kill.after[0] != '\0')
        {
            EXPECT_TRUE(Contains(KeptText(folder, "pending-syncronizations.dat"), "{\"id\":1,\"score\":100,") ||
                        Contains(KeptText(folder, "virtual-currency.dat"), "\"levelId\":1,\"levelScore\":100"))
                << KeptText(folder, "pending-syncronizations.dat") << KeptText(folder, "virtual-currency.dat");
        }
    }
    // The next run reads them and plays on.
    const SRun run = RunGrell(folder, bundle, won);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.output, "level 1 completed")) << run.output;
    EXPECT_TRUE(Contains(KeptText(folder, "pending-syncronizations.dat"), "{\"id\":1,\"score\":100,"));
}

TEST(GrellSession, KeptLivesAndBalancesShowInTheTopBarAfterARestart)
{
    const int port = ClosedPort();
    ASSERT_NE(port, 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, port);
    // What an earlier run left: three lives, the next one due in half an hour, 77 coins and 7
    // gold bars.
    {
        const Vedozorari::CSDPersistenceManager persistence((folder.Path() + "data/").c_str(), false);
        const std::string lives = "{\"lastUpdated\":" + std::to_string(std::time(nullptr)) +
                                  ",\"lives\":3,\"timeToNextRegeneration\":1799,\"immortal\":false}";
        const std::string balances =
            "{\"fileVersion\":1,\"hardCurrencyAmount\":7,\"softCurrencyAmount\":77,\"softCurrencyOfflineDelta\":0}";
        ASSERT_TRUE(persistence.SaveText("lifedto.dat", lives.c_str(), 0, 0));
        ASSERT_TRUE(persistence.SaveText("virtual-currency.dat", balances.c_str(), 0, 0));
    }
    const std::string play = folder.Write("play.txt", "60 tap PlayButton\n");
    const std::string shot = folder.Path() + "map.png";
    ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 400 --input " + play + " --screenshot " + shot).status, 0);
    TempFolder fresh;
    const std::string freshShot = fresh.Path() + "map.png";
    ASSERT_EQ(RunGrell(fresh, bundle, "--headless --frames 400 --input " + play + " --screenshot " + freshShot).status,
              0);
    SShot kept(shot);
    SShot first(freshShot);
    ASSERT_NE(kept.Image().pixels, nullptr);
    ASSERT_NE(first.Image().pixels, nullptr);
    // The top bar's lives, coins and gold bars differ from a first start's full lives and empty
    // purses.
    struct SRegion
    {
        const char* what;
        int left;
        int right;
    };
    const SRegion regions[] = {{"lives", 10, 170}, {"coins", 190, 350}, {"gold bars", 370, 530}};
    for (const SRegion& region : regions)
        EXPECT_GT(DifferingPixels(kept, first, region.left, 5, region.right, 55), 50) << region.what;
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat"), "\"lives\":3,")) << KeptText(folder, "lifedto.dat");
    EXPECT_TRUE(
        Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":7,\"softCurrencyAmount\":77,"))
        << KeptText(folder, "virtual-currency.dat");
}

TEST(GrellSession, ABrokenBackendConfigurationStillPlaysOfflineWithLives)
{
    const int port = ClosedPort();
    ASSERT_NE(port, 0);
    TempFolder shipped;
    const std::string play = shipped.Write("play.txt", "60 tap PlayButton\n");
    const std::string shippedShot = shipped.Path() + "map.png";
    ASSERT_EQ(RunGrell(shipped, MakeBundle(shipped, port),
                       "--headless --frames 400 --input " + play + " --screenshot " + shippedShot)
                  .status,
              0);
    SShot offline(shippedShot);
    ASSERT_NE(offline.Image().pixels, nullptr);
    const char* broken[] = {"not json", "", "{\"host\": \"127.0.0.1\"}"};
    for (const char* config : broken)
    {
        SCOPED_TRACE(config);
        TempFolder folder;
        const std::string bundle = MakeBundle(folder, port);
        folder.Write("res/derar_config.json", config);
        const std::string shot = folder.Path() + "map.png";
        const SRun run = RunGrell(folder, bundle, "--headless --frames 400 --input " + play + " --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(Contains(run.errors, "derar_config.json")) << run.errors;
        // The top bar's lives read as with the shipped file offline: full.
        SShot map(shot);
        ASSERT_NE(map.Image().pixels, nullptr);
        EXPECT_LT(DifferingPixels(map, offline, 10, 5, 170, 55), 20);
    }
}

// One player's walk online, a run a stage on the same documents folder and backend: the menu,
// the map, level 1 won by scripted swaps and the flight back on the map; the shop opened from
// the top bar's gold bars and gold bought through the local store; a friend's life deposited in
// the backend and accepted in the message centre.
TEST(GrellSession, AWalkOnlineFromTheMenuThroughALevelTheShopAndTheMessageCentre)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundleWithLevels(folder, backend, {{1, LEVELS + "won/level1.json"}});
    ASSERT_FALSE(bundle.empty());
    const std::string shot = folder.Path() + "walk.png";
    const auto expectPixels =
        [&](const char* stage, std::initializer_list<std::pair<std::array<int, 2>, std::array<int, 3>>> pixels)
    {
        SShot png(shot);
        ASSERT_NE(png.Image().pixels, nullptr) << stage;
        for (const auto& [at, colour] : pixels)
        {
            const unsigned char* pixel = PixelAt(png, at[0], at[1]);
            EXPECT_TRUE(Near(pixel, colour[0], colour[1], colour[2]))
                << stage << " at " << at[0] << "," << at[1] << ": " << int(pixel[0]) << "," << int(pixel[1]) << ","
                << int(pixel[2]);
        }
    };

    // Menu, Play, station 1, its dialog's Play, the swaps, the success dialog closed: the
    // portrait flies from station 1 to 2.
    const std::string level = folder.Write("level.txt", WIN_LEVEL_ONE);
    SRun run = RunGrell(folder, bundle, "--headless --seed 1 --frames 1330 --input " + level + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "level 1 completed, 1 star\n");
    expectPixels("the flight", {{{258, 830}, {170, 250, 140}}, {{250, 816}, {250, 210, 50}}});
    EXPECT_EQ(Occurrences(backend.Calls("AppStarLevelGameRoundApi.startGame"), "\"method\""), 1);
    EXPECT_EQ(Occurrences(backend.Calls("AppStarLevelGameRoundApi.endGame"), "\"method\""), 1);
    const std::string synchronised = backend.Calls("AppStarLevelApi.synchronizeLevels");
    EXPECT_TRUE(Contains(synchronised, "{\"id\":1,\"score\":100,\"stars\":1,")) << synchronised;
    // The player's account is the one with balances; its documents keep level 1 won and 2 open.
    std::string store = Control(backend, "GET", "/_control/store");
    const size_t balances = store.find("\"balances\": {\"");
    ASSERT_NE(balances, std::string::npos) << store;
    const long long id = std::atoll(store.c_str() + balances + 14);
    const std::string player = std::to_string(id);
    const std::string progression = KeptText(folder, "level-progression.dat", id);
    EXPECT_TRUE(Contains(progression, "{\"id\":1,\"score\":100,\"stars\":1,\"locked\":false,")) << progression;
    EXPECT_TRUE(Contains(progression, "{\"id\":2,\"score\":0,\"stars\":0,\"locked\":false,")) << progression;

    // The shop from the top bar's gold bars; its first package bought, the local store approves
    // and the backend validates the receipt once.
    const std::string shop = folder.Write("shop.txt", "60 tap PlayButton\n"
                                                      "160 tap AddHardCurrencyInputButton\n"
                                                      "260 tap button_buy\n");
    run = RunGrell(folder, bundle, "--headless --seed 1 --frames 600 --input " + shop + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    // The outcome dialog stands over the map: its plate and its Continue button.
    expectPixels("the purchase's outcome", {{{100, 300}, {236, 214, 160}}, {{270, 700}, {70, 170, 60}}});
    store = Control(backend, "GET", "/_control/store");
    EXPECT_EQ(Occurrences(store, "\"validated\": [\""), 1) << store;
    EXPECT_TRUE(Contains(store, "\"" + player + "\": {\"soft\": 1010, \"hard\": 10}")) << store;
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchasedInStore"), "\"method\""), 1)
        << backend.Calls("AppProductApi.purchasedInStore");
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":10,"))
        << KeptText(folder, "virtual-currency.dat");
    EXPECT_EQ(KeptText(folder, "pendingReceipts.dat", id), "[]");

    // A friend's life waits in the backend; the message centre lists it and its accept button
    // takes it.
    ASSERT_FALSE(Control(backend, "POST", "/_control/friends", "{\"user\":" + player + ",\"friend\":2000}").empty());
    ASSERT_FALSE(Control(backend, "POST", "/_control/message",
                         "{\"to\":" + player + ",\"from\":2000,\"type\":\"giveLife\",\"data\":\"\"}")
                     .empty());
    const std::string messages = folder.Write("messages.txt", "60 tap PlayButton\n"
                                                              "200 tap ShowMessagesButton\n"
                                                              "300 tap send_button\n");
    run = RunGrell(folder, bundle, "--headless --seed 1 --frames 500 --input " + messages + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string sent = backend.Calls("AppVorndomApi.sendMessage");
    EXPECT_TRUE(Contains(sent, "2000")) << sent;
    // A life on full lives pays its coins instead, on both sides.
    EXPECT_TRUE(Contains(Control(backend, "GET", "/_control/store"), "\"soft\": 1110,"))
        << Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(KeptText(folder, "MessagesStorage.dat", id), "\"messages\":[]"))
        << KeptText(folder, "MessagesStorage.dat", id);

    // A restart on the same documents folder: the map with level 1 won and 2 open, the gold
    // bars kept and the friend's life not offered again.
    const std::string play = folder.Write("play.txt", "60 tap PlayButton\n");
    run = RunGrell(folder, bundle, "--headless --seed 1 --frames 400 --input " + play + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    expectPixels("the restarted map", {{{258, 830}, {170, 250, 140}}});
    SShot map(shot);
    ASSERT_NE(map.Image().pixels, nullptr);
    EXPECT_FALSE(Near(PixelAt(map, 389, 818), 90, 90, 96)) << "station 2 still locked";
    const std::string balance = KeptText(folder, "virtual-currency.dat");
    EXPECT_TRUE(Contains(balance, "\"hardCurrencyAmount\":10,\"softCurrencyAmount\":1110,")) << balance;
    EXPECT_TRUE(Contains(KeptText(folder, "MessagesStorage.dat", id), "\"messages\":[]"))
        << KeptText(folder, "MessagesStorage.dat", id);
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchasedInStore"), "\"method\""), 1);
}

// Magic beans bought online with gold bars: "+" on the beans opens their shop, its first pack
// is bought, and the beans come once, in the backend's balance and in the one the game keeps,
// also after a restart.
TEST(GrellSession, MagicBeansBoughtOnlineRaiseTheBalanceOnceOnBothSides)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    // A first run signs in; the account then holds 1000 beans and 10 gold bars.
    SRun run = RunGrell(folder, bundle, "--headless --frames 240");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string store = Control(backend, "GET", "/_control/store");
    const size_t balances = store.find("\"balances\": {\"");
    ASSERT_NE(balances, std::string::npos) << store;
    const std::string player = std::to_string(std::atoll(store.c_str() + balances + 14));
    ASSERT_FALSE(
        Control(backend, "POST", "/_control/balance", "{\"user\":" + player + ",\"soft\":1000,\"hard\":10}").empty());

    const std::string shop = folder.Write("beans.txt", "60 tap PlayButton\n"
                                                       "160 tap AddSoftCurrencyInputButton\n"
                                                       "260 tap button_buy\n");
    run = RunGrell(folder, bundle, "--headless --seed 1 --frames 600 --input " + shop);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "taps \"button_buy\", but")) << "the shop is empty: " << run.errors;
    const std::string bought = backend.Calls("AppProductApi.purchaseFromVorn");
    EXPECT_EQ(Occurrences(bought, "\"method\""), 1) << bought;
    EXPECT_TRUE(Contains(bought, "[5010,\"VHC\",")) << bought;
    // The first pack: 1000 beans for 10 gold bars.
    const std::string raised = "\"" + player + "\": {\"soft\": 2000, \"hard\": 0}";
    EXPECT_TRUE(Contains(Control(backend, "GET", "/_control/store"), raised))
        << Control(backend, "GET", "/_control/store");
    const std::string kept = "\"hardCurrencyAmount\":0,\"softCurrencyAmount\":2000,";
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), kept)) << KeptText(folder, "virtual-currency.dat");

    const std::string play = folder.Write("play.txt", "60 tap PlayButton\n");
    run = RunGrell(folder, bundle, "--headless --seed 1 --frames 300 --input " + play);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(Control(backend, "GET", "/_control/store"), raised))
        << Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), kept)) << KeptText(folder, "virtual-currency.dat");
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 1);
}

// Level 1 lost from the map run after run, online, until no life is left: the next Play on its
// dialog brings up the no-lives dialog instead of the level.
TEST(GrellSession, LevelsLostFromTheMapUntilNoLifeIsLeftBringUpTheNoLivesDialog)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundleWithLevels(folder, backend, {{1, LEVELS + "failed/level1.json"}});
    ASSERT_FALSE(bundle.empty());
    // Menu, Play, station 1, its dialog's Play, the only swap, then giving up on the swipe.
    const std::string lose = folder.Write("lose.txt", "80 tap PlayButton\n"
                                                      "150 down 270 843\n152 up 270 843\n"
                                                      "220 tap PlayButton\n"
                                                      "280 down 270 100\n281 up 270 100\n"
                                                      "370 down 169 649\n372 up 169 649\n"
                                                      "380 down 169 716\n382 up 169 716\n"
                                                      "720 down 380 600\n722 up 380 600\n");
    for (int lost = 1; lost <= 5; ++lost)
    {
        SCOPED_TRACE(lost);
        const SRun run = RunGrell(folder, bundle, "--headless --seed 1 --frames 1000 --input " + lose);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, "level 1 failed\n");
    }
    EXPECT_EQ(Occurrences(backend.Calls("AppStarLevelGameRoundApi.endGame"), "\"method\""), 5);
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t balances = store.find("\"balances\": {\"");
    ASSERT_NE(balances, std::string::npos) << store;
    const long long id = std::atoll(store.c_str() + balances + 14);
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", id), "\"lives\":0,")) << KeptText(folder, "lifedto.dat", id);

    const std::string play = folder.Write("play.txt", "80 tap PlayButton\n"
                                                      "150 down 270 843\n152 up 270 843\n"
                                                      "220 tap PlayButton\n");
    const std::string shot = folder.Path() + "nolives.png";
    const SRun run =
        RunGrell(folder, bundle, "--headless --seed 1 --frames 400 --input " + play + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "");
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    struct SPixel
    {
        const char* what;
        int x;
        int y;
        int colour[3];
    };
    const SPixel pixels[] = {{"its plate", 100, 300, {236, 214, 160}}, {"its heart", 270, 390, {243, 98, 111}}};
    for (const SPixel& expected : pixels)
    {
        const unsigned char* pixel = PixelAt(png, expected.x, expected.y);
        EXPECT_TRUE(Near(pixel, expected.colour[0], expected.colour[1], expected.colour[2]))
            << expected.what << ": " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    }
}

namespace
{
// Level 2 with two moves, as a level file of its own.
std::string TwoMoveLevelTwo(const TempFolder& folder) { return LevelWithMoves(folder, 2, 2); }

// Level 2 (seed 1): the goals banner cut short, its two moves (an onion down into a row of
// onions, a carrot beside two apples), and the out-of-moves offer's texts.
const char OUT_OF_MOVES_ON_LEVEL_TWO[] = "60 tap GoalSwipeView\n"
                                         "150 down 92 244\n152 up 92 244\n160 down 92 311\n162 up 92 311\n"
                                         "300 down 159 649\n302 up 159 649\n310 down 227 649\n312 up 227 649\n"
                                         "590 texts\n590 box priceText\n";
// The offer's "+5 moves" bought, the outcome closed, and the apple at (1, 1) swapped down into a
// column of apples.
const char BUY_AND_SWAP[] = "600 tap buy_button\n800 tap button_continue\n"
                            "880 down 92 311\n882 up 92 311\n890 down 92 379\n892 up 92 379\n";
} // namespace

// Online, out of moves in level 2 played from a file on a documents folder that has fetched the
// products on the map: the offer shows the price of its "+5 moves", not the offline button;
// bought, it spends one gold bar once on both sides, adds the moves, and the next swap plays.
TEST(GrellSession, OutOfMovesOnlineTheOfferSellsFiveMovesForGoldAndTheLevelPlaysOn)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const std::string level = TwoMoveLevelTwo(folder);
    ASSERT_FALSE(level.empty());
    SRun run =
        RunGrell(folder, bundle, "--headless --frames 300 --input " + folder.Write("map.txt", "60 tap PlayButton\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string store = Control(backend, "GET", "/_control/store");
    const size_t balances = store.find("\"balances\": {\"");
    ASSERT_NE(balances, std::string::npos) << store;
    const std::string player = std::to_string(std::atoll(store.c_str() + balances + 14));
    ASSERT_FALSE(
        Control(backend, "POST", "/_control/balance", "{\"user\":" + player + ",\"soft\":1000,\"hard\":97}").empty());

    // The same moves and frames, once ending as the outcome closes, once after the next swap.
    const std::string bought = folder.Path() + "bought.png";
    const std::string swapped = folder.Path() + "swapped.png";
    const std::string script =
        std::string(OUT_OF_MOVES_ON_LEVEL_TWO) + BUY_AND_SWAP + "1000 box Turns\n1000 texts Turns\n";
    run = RunGrell(folder, bundle,
                   "--headless --seed 1 --frames 1001 --level " + level + " --input " +
                       folder.Write("swap.txt", script) + " --screenshot " + swapped);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.output, " switcher.endgame.buy\n")) << run.output;
    EXPECT_FALSE(Contains(run.output, "switcher.endgame.offline")) << run.output;
    EXPECT_TRUE(Contains(run.output, "box priceText ")) << run.output;
    EXPECT_FALSE(Contains(run.output, "box priceText none")) << run.output;
    const std::string purchases = backend.Calls("AppProductApi.purchaseFromVorn");
    EXPECT_EQ(Occurrences(purchases, "\"method\""), 1) << purchases;
    store = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, "\"" + player + "\": {\"soft\": 1000, \"hard\": 96}")) << store;
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":96,"))
        << KeptText(folder, "virtual-currency.dat");
    EXPECT_FALSE(Contains(run.output, "level 2 failed")) << run.output;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
    // Five moves bought, one spent by the swap.
    EXPECT_EQ(MovesShown(run.output), 4) << run.output;
    // The bought booster is used up (the backend keeps no count of boosters, only the gold):
    // out of moves again, the offer sells it again for gold instead of giving it free.
    const std::string used = "\"typeId\":6100,\"amount\":0,";
    EXPECT_TRUE(Contains(KeptText(folder, "boosters.dat", std::atoll(player.c_str())), used))
        << KeptText(folder, "boosters.dat", std::atoll(player.c_str()));
    run = RunGrell(folder, bundle,
                   "--headless --seed 1 --frames 1001 --level " + level + " --input " +
                       folder.Write("again.txt", std::string(OUT_OF_MOVES_ON_LEVEL_TWO) +
                                                     "600 tap buy_button\n800 tap button_continue\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.output, " switcher.endgame.buy\n")) << run.output;
    EXPECT_FALSE(Contains(run.output, "box priceText none")) << run.output;
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 2);
    store = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, "\"" + player + "\": {\"soft\": 1000, \"hard\": 95}")) << store;
    EXPECT_TRUE(Contains(KeptText(folder, "boosters.dat", std::atoll(player.c_str())), used));
    // A second player the same way, ending before the swap: the moves left differ.
    TempFolder other;
    const std::string otherBundle = MakeBundle(other, backend.Port());
    run = RunGrell(other, otherBundle,
                   "--headless --frames 300 --input " + other.Write("map.txt", "60 tap PlayButton\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    store = Control(backend, "GET", "/_control/store");
    const size_t second = store.find("\"accounts\": [");
    ASSERT_NE(second, std::string::npos) << store;
    const std::string otherPlayer = std::to_string(std::atoll(store.c_str() + store.find(", ", second) + 2));
    ASSERT_NE(otherPlayer, player) << store;
    ASSERT_FALSE(
        Control(backend, "POST", "/_control/balance", "{\"user\":" + otherPlayer + ",\"soft\":1000,\"hard\":97}")
            .empty());
    run = RunGrell(other, otherBundle,
                   "--headless --seed 1 --frames 1001 --level " + TwoMoveLevelTwo(other) + " --input " +
                       other.Write("buy.txt", std::string(OUT_OF_MOVES_ON_LEVEL_TWO) +
                                                  "600 tap buy_button\n800 tap button_continue\n"
                                                  "1000 box Turns\n1000 texts Turns\n") +
                       " --screenshot " + bought);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 3);
    // Exactly the five moves bought, none spent yet.
    EXPECT_EQ(MovesShown(run.output), 5) << run.output;
    SShot afterSwap(swapped);
    SShot beforeSwap(bought);
    ASSERT_NE(afterSwap.Image().pixels, nullptr);
    ASSERT_NE(beforeSwap.Image().pixels, nullptr);
    EXPECT_GT(DifferingPixels(afterSwap, beforeSwap, 0, 210, 540, 750), 0) << "the board did not change";
}

namespace
{
// From the map: menu, Play, station 1, its dialog's Play, the goals banner, the only swap;
// then "+5 moves" bought on the out-of-moves offer and the outcome closed.
const char BUY_FROM_THE_MAP[] = "80 tap PlayButton\n"
                                "150 down 270 843\n152 up 270 843\n"
                                "220 tap PlayButton\n"
                                "280 down 270 100\n281 up 270 100\n"
                                "370 down 169 649\n372 up 169 649\n"
                                "380 down 169 716\n382 up 169 716\n"
                                "700 texts\n700 box priceText\n"
                                "720 tap buy_button\n900 texts\n920 tap button_continue\n";
// The moves shown, printed once the player closed the outcome (before the swap below) and after it.
const char MOVES_BEFORE_THE_SWAP[] = "1000 box Turns\n1000 texts Turns\n";
const char MOVES_AFTER_THE_SWAP[] = "1299 box Turns\n1299 texts Turns\n";
// The lesson closed, and the sun at (2, 2) swapped down, making a row of strawberries.
const char SWAP_AFTER_THE_BUY[] = "1010 down 270 240\n1011 up 270 240\n"
                                  "1100 down 169 379\n1102 up 169 379\n1110 down 169 446\n1112 up 169 446\n";

// A player of the backend, on the one-move level 1, holding 97 gold bars.
struct SMapBuyer
{
    SMapBuyer()
    {
        bundle = MakeBundleWithLevels(folder, backend, {{1, LEVELS + "failed/level1.json"}});
        if (bundle.empty() ||
            RunGrell(folder, bundle,
                     "--headless --frames 300 --input " + folder.Write("map.txt", "60 tap PlayButton\n"))
                    .status != 0)
            return;
        const std::string store = Control(backend, "GET", "/_control/store");
        const size_t balances = store.find("\"balances\": {\"");
        if (balances == std::string::npos)
            return;
        id = std::atoll(store.c_str() + balances + 14);
        Control(backend, "POST", "/_control/balance",
                "{\"user\":" + std::to_string(id) + ",\"soft\":1000,\"hard\":97}");
    }
    std::string Boosters() { return KeptText(folder, "boosters.dat", id); }

    TestBackend backend;
    TempFolder folder;
    std::string bundle;
    long long id = 0;
    SRun run;
};
} // namespace

// Online, a level played from the map runs out of moves: the offer prices "+5 moves" (never the
// offline button), buying it spends one gold bar once on both sides and uses the booster up, and
// the next swap plays. Two players, one stopping before that swap, one after it.
TEST(GrellSession, OutOfMovesOnALevelFromTheMapFiveMovesAreBoughtForGoldAndTheNextSwapPlays)
{
    SMapBuyer before;
    SMapBuyer after;
    ASSERT_GT(before.id, 0);
    ASSERT_GT(after.id, 0);
    const std::string bought = before.folder.Path() + "bought.png";
    const std::string swapped = after.folder.Path() + "swapped.png";
    std::thread first(
        [&]
        {
            before.run =
                RunGrell(before.folder, before.bundle,
                         "--headless --seed 1 --frames 1001 --input " +
                             before.folder.Write("buy.txt", std::string(BUY_FROM_THE_MAP) + MOVES_BEFORE_THE_SWAP) +
                             " --screenshot " + bought);
        });
    after.run = RunGrell(
        after.folder, after.bundle,
        "--headless --seed 1 --frames 1300 --input " +
            after.folder.Write("buy.txt", std::string(BUY_FROM_THE_MAP) + SWAP_AFTER_THE_BUY + MOVES_AFTER_THE_SWAP) +
            " --screenshot " + swapped);
    first.join();
    // Exactly the five moves bought, then one spent by the swap.
    EXPECT_EQ(MovesShown(before.run.output), 5) << before.run.output;
    EXPECT_EQ(MovesShown(after.run.output), 4) << after.run.output;
    for (SMapBuyer* player : {&before, &after})
    {
        ASSERT_EQ(player->run.status, 0) << player->run.errors;
        EXPECT_TRUE(Contains(player->run.output, " payment.booster.title\n")) << player->run.output;
        EXPECT_TRUE(Contains(player->run.output, " switcher.endgame.buy\n")) << player->run.output;
        EXPECT_FALSE(Contains(player->run.output, "switcher.endgame.offline")) << player->run.output;
        EXPECT_TRUE(Contains(player->run.output, "box priceText ")) << player->run.output;
        EXPECT_FALSE(Contains(player->run.output, "box priceText none")) << player->run.output;
        EXPECT_FALSE(Contains(player->run.output, "level 1 failed")) << player->run.output;
        EXPECT_FALSE(Contains(player->run.errors, "; nothing tapped")) << player->run.errors;
        EXPECT_EQ(Occurrences(player->backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 1);
        const std::string store = Control(player->backend, "GET", "/_control/store");
        EXPECT_TRUE(Contains(store, "\"" + std::to_string(player->id) + "\": {\"soft\": 1000, \"hard\": 96}")) << store;
        EXPECT_TRUE(Contains(KeptText(player->folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":96,"))
            << KeptText(player->folder, "virtual-currency.dat");
        EXPECT_TRUE(Contains(player->Boosters(), "\"typeId\":6100,\"amount\":0,")) << player->Boosters();
    }
    SShot afterSwap(swapped);
    SShot beforeSwap(bought);
    ASSERT_NE(afterSwap.Image().pixels, nullptr);
    ASSERT_NE(beforeSwap.Image().pixels, nullptr);
    // The board's rows around the swap.
    EXPECT_GT(DifferingPixels(afterSwap, beforeSwap, 0, 345, 540, 480), 0) << "the board did not change";
}

// The same purchase whose answer is lost after the backend charged it is settled by the
// balances before the player is told anything: it reads as bought, once, never as failed; the
// gold bar is spent once on both sides and the five moves are given. Two players, one stopping
// before the next swap, one after it.
TEST(GrellSession, OutOfMovesOnALevelFromTheMapAPurchaseWhoseAnswerIsLostSettlesByTheBalances)
{
    SMapBuyer before;
    SMapBuyer after;
    ASSERT_GT(before.id, 0);
    ASSERT_GT(after.id, 0);
    // Nothing is left to close once the outcome is: the offer and any other dialog are gone.
    const std::string closed = std::string(BUY_FROM_THE_MAP) + "1000 texts\n1000 box buy_button\n";
    for (SMapBuyer* player : {&before, &after})
        ASSERT_TRUE(player->backend.QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchaseFromVorn\"}"));
    std::thread first(
        [&]
        {
            before.run = RunGrell(before.folder, before.bundle,
                                  "--headless --seed 1 --frames 1001 --input " +
                                      before.folder.Write("buy.txt", closed + MOVES_BEFORE_THE_SWAP));
        });
    after.run = RunGrell(after.folder, after.bundle,
                         "--headless --seed 1 --frames 1300 --input " +
                             after.folder.Write("buy.txt", closed + SWAP_AFTER_THE_BUY + MOVES_AFTER_THE_SWAP));
    first.join();
    EXPECT_EQ(MovesShown(before.run.output), 5) << before.run.output;
    EXPECT_EQ(MovesShown(after.run.output), 4) << after.run.output;
    for (SMapBuyer* player : {&before, &after})
    {
        ASSERT_EQ(player->run.status, 0) << player->run.errors;
        EXPECT_TRUE(Contains(player->run.errors, "was lost; settled by the balances")) << player->run.errors;
        EXPECT_EQ(Occurrences(player->run.output, " payment.booster.title\n"), 1) << player->run.output;
        EXPECT_FALSE(Contains(player->run.output, "payment.booster.title.failed")) << player->run.output;
        EXPECT_FALSE(Contains(player->run.output, "payment.item.description.failed")) << player->run.output;
        // The offer is gone because the moves came in, not because the level was lost.
        EXPECT_TRUE(Contains(player->run.output, "box buy_button none\n")) << player->run.output;
        EXPECT_FALSE(Contains(player->run.output, "level 1 failed")) << player->run.output;
        EXPECT_FALSE(Contains(player->run.errors, "; nothing tapped")) << player->run.errors;
        EXPECT_EQ(Occurrences(player->backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 1);
        const std::string store = Control(player->backend, "GET", "/_control/store");
        EXPECT_TRUE(Contains(store, "\"" + std::to_string(player->id) + "\": {\"soft\": 1000, \"hard\": 96}")) << store;
        const std::string balances = KeptText(player->folder, "virtual-currency.dat");
        EXPECT_TRUE(Contains(balances, "\"hardCurrencyAmount\":96,")) << balances;
        EXPECT_TRUE(Contains(balances, "\"pending\":[]")) << balances;
        EXPECT_TRUE(Contains(player->Boosters(), "\"typeId\":6100,\"amount\":0,")) << player->Boosters();
    }
}

// A purchase whose answer is lost before the backend charged it (the backend answers an error
// and books nothing) reads as not bought, once, after the balances show it was not charged: the
// offer stays, and buying again charges one gold bar and gives the five moves.
TEST(GrellSession, OutOfMovesOnALevelFromTheMapAPurchaseLostUnchargedReadsAsNotBoughtAndCanBeBoughtAgain)
{
    SMapBuyer player;
    ASSERT_GT(player.id, 0);
    ASSERT_TRUE(player.backend.QueueAnswer("AppProductApi.purchaseFromVorn",
                                           "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-32000,"
                                           "\"message\":\"busy\"}}"));
    // The failure closed, the offer's buy button again, the outcome closed, the lesson of the
    // moves given closed, and the moves printed.
    const std::string again = std::string(BUY_FROM_THE_MAP) + "1000 box buy_button\n1010 tap buy_button\n" +
                              "1190 texts\n1210 tap button_continue\n1300 down 270 240\n1301 up 270 240\n" +
                              "1390 box Turns\n1390 texts Turns\n";
    player.run = RunGrell(player.folder, player.bundle,
                          "--headless --seed 1 --frames 1391 --input " + player.folder.Write("again.txt", again));
    ASSERT_EQ(player.run.status, 0) << player.run.errors;
    EXPECT_TRUE(Contains(player.run.errors, "was lost; settled by the balances")) << player.run.errors;
    // Not bought at the first tap (printed at 900), bought at the second (printed at 1190).
    const size_t failed = player.run.output.find(" payment.booster.title.failed\n");
    const size_t bought = player.run.output.find(" payment.booster.title\n");
    EXPECT_NE(failed, std::string::npos) << player.run.output;
    EXPECT_EQ(Occurrences(player.run.output, " payment.booster.title.failed\n"), 1) << player.run.output;
    ASSERT_NE(bought, std::string::npos) << player.run.output;
    EXPECT_EQ(Occurrences(player.run.output, " payment.booster.title\n"), 1) << player.run.output;
    EXPECT_LT(failed, bought) << player.run.output;
    // After the failure the offer still stands, its buy button shown.
    EXPECT_FALSE(Contains(player.run.output, "box buy_button none\n")) << player.run.output;
    EXPECT_FALSE(Contains(player.run.errors, "; nothing tapped")) << player.run.errors;
    EXPECT_FALSE(Contains(player.run.output, "level 1 failed")) << player.run.output;
    EXPECT_EQ(MovesShown(player.run.output), 5) << player.run.output;
    EXPECT_EQ(Occurrences(player.backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 2);
    const std::string store = Control(player.backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, "\"" + std::to_string(player.id) + "\": {\"soft\": 1000, \"hard\": 96}")) << store;
    const std::string balances = KeptText(player.folder, "virtual-currency.dat");
    EXPECT_TRUE(Contains(balances, "\"hardCurrencyAmount\":96,")) << balances;
    EXPECT_TRUE(Contains(balances, "\"pending\":[]")) << balances;
    EXPECT_TRUE(Contains(player.Boosters(), "\"typeId\":6100,\"amount\":0,")) << player.Boosters();
}
