// The walk through the map with no backend answering, its progress synchronised by a later run
// online, and runs whose backend answers badly in the middle of a level.
#include "GrellSessionSupport.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
const char WALK_ARGUMENTS[] = "--headless --seed 1 --frames 1330";

// Station 1 completed and the portrait on its way to station 2.
void ExpectTheFlight(SShot& shot)
{
    ASSERT_NE(shot.Image().pixels, nullptr);
    const unsigned char* completed = PixelAt(shot, 258, 830);
    EXPECT_TRUE(Near(completed, 170, 250, 140))
        << int(completed[0]) << "," << int(completed[1]) << "," << int(completed[2]);
    const unsigned char* portrait = PixelAt(shot, 250, 816);
    EXPECT_TRUE(Near(portrait, 250, 210, 50)) << int(portrait[0]) << "," << int(portrait[1]) << "," << int(portrait[2]);
}

const Json::CJsonNode* Parse(Json::CJsonParser& parser, const std::string& text)
{
    if (text.empty() ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size())) ||
        !parser.IsValid())
        return nullptr;
    return parser.GetRoot();
}

// Level id -> (score, stars, locked) of the levels of a JSON array of star levels that are
// played or open; the others the backend need not know.
typedef std::map<long long, std::tuple<long long, long long, bool>> CLevels;
CLevels Levels(const Json::CJsonNode* array)
{
    CLevels levels;
    if (array == nullptr || array->GetType() != Json::CJsonNode::JSON_ARRAY)
        return levels;
    for (const Json::CJsonNode* level : *array->GetArray())
    {
        const Json::CJsonNode* id = level->GetObjectValue("id");
        const Json::CJsonNode* score = level->GetObjectValue("score");
        const Json::CJsonNode* stars = level->GetObjectValue("stars");
        const Json::CJsonNode* locked = level->GetObjectValue("locked");
        if (id != nullptr && score != nullptr && stars != nullptr && locked != nullptr &&
            (score->GetInteger() > 0 || !locked->GetBool()))
            levels[id->GetInteger()] = std::make_tuple(score->GetInteger(), stars->GetInteger(), locked->GetBool());
    }
    return levels;
}

// The player's levels as the game reads them: the progression its backend confirmed, with the
// results still waiting to be synchronised merged in (a run may end before an answer comes).
CLevels KeptLevels(const TempFolder& folder, long long player)
{
    Json::CJsonParser confirmedParser;
    CLevels levels = Levels(Parse(confirmedParser, KeptText(folder, "level-progression.dat", player)));
    Json::CJsonParser pendingParser;
    for (const auto& [id, pending] :
         Levels(Parse(pendingParser, KeptText(folder, "pending-syncronizations.dat", player))))
    {
        auto& [score, stars, locked] = levels[id];
        score = std::max(score, std::get<0>(pending));
        stars = std::max(stars, std::get<1>(pending));
        locked = locked && std::get<2>(pending);
    }
    return levels;
}

// The star levels the backend keeps for the player whose session its last batch carried.
CLevels BackendLevels(TestBackend& backend)
{
    const std::string log = backend.BatchLog();
    const size_t session = log.rfind("_session=");
    if (session == std::string::npos)
        return CLevels();
    const std::string key = log.substr(session, log.find('"', session) - session);
    const std::string answer =
        Control(backend, "POST", "/rpc?" + key,
                "[{\"jsonrpc\":\"2.0\",\"method\":\"AppStarLevelApi.getLevels\",\"params\":[],\"id\":1}]");
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Parse(parser, answer);
    if (root == nullptr || root->GetType() != Json::CJsonNode::JSON_ARRAY || root->GetArray()->GetSize() != 1)
        return CLevels();
    return Levels((*root->GetArray())[0]->GetObjectValue("result"));
}

// The integer member of a JSON object's text, or -1.
long long Member(const std::string& text, const char* name)
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Parse(parser, text);
    const Json::CJsonNode* member = root != nullptr ? root->GetObjectValue(name) : nullptr;
    return member != nullptr && member->GetType() == Json::CJsonNode::JSON_INTEGER ? member->GetInteger() : -1;
}

// The account the backend made for the player: the one with balances.
long long PlayerWithBalances(TestBackend& backend)
{
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t balances = store.find("\"balances\": {\"");
    return balances == std::string::npos ? -1 : std::atoll(store.c_str() + balances + 14);
}

// The fault, as its JSON object, kept for the next batch that calls the method.
std::string Targeted(const std::string& fault, const char* method)
{
    return fault.substr(0, fault.rfind('}')) + ",\"method\":\"" + method + "\"}";
}

// The player's balance of "soft" or "hard" on the backend, or -1.
long long BackendBalance(TestBackend& backend, long long player, const char* kind)
{
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t at = store.find("\"" + std::to_string(player) + "\": {");
    const size_t member = at == std::string::npos ? at : store.find("\"" + std::string(kind) + "\": ", at);
    return member == std::string::npos ? -1 : std::atoll(store.c_str() + member + std::strlen(kind) + 4);
}
} // namespace

// The walk from the menu wins level 1 with no backend answering: the progression keeps level
// 1's stars and level 2 open. A later run with the backend running carries that progress and
// the round to it, and the walk's shop stage works online.
TEST(GrellOffline, TheWalkWinsLevelOneWithoutABackendAndALaterRunSynchronisesIt)
{
    const int port = ClosedPort();
    ASSERT_NE(port, 0);
    TempFolder folder;
    const std::string bundle = MakeBundleWithLevels(folder, port, {{1, LEVELS + "won/level1.json"}});
    const std::string walk = folder.Write("walk.txt", WIN_LEVEL_ONE);
    const std::string shot = folder.Path() + "walk.png";
    SRun run = RunGrell(folder, bundle, std::string(WALK_ARGUMENTS) + " --input " + walk + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "level 1 completed, 1 star\n");
    EXPECT_EQ(Occurrences(run.errors, "Couldn't connect to server (7)"), 1) << run.errors;
    {
        SShot map(shot);
        ExpectTheFlight(map);
    }
    // Without an account the progression waits in the pending synchronisations.
    const std::string progression = KeptText(folder, "pending-syncronizations.dat");
    EXPECT_TRUE(Contains(progression, "{\"id\":1,\"score\":100,\"stars\":1,\"locked\":false,")) << progression;
    EXPECT_TRUE(Contains(progression, "{\"id\":2,\"score\":0,\"stars\":0,\"locked\":false,")) << progression;

    // Online: the first run's progress reaches the backend, which then keeps what the player's
    // documents keep.
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder online;
    const std::string onlineBundle = MakeBundleWithLevels(online, backend, {{1, LEVELS + "won/level1.json"}});
    ASSERT_FALSE(onlineBundle.empty());
    const std::string play = folder.Write("play.txt", "60 tap PlayButton\n");
    run = RunGrell(folder, onlineBundle, "--headless --seed 1 --frames 400 --input " + play + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string synchronised = backend.Calls("AppStarLevelApi.synchronizeLevels");
    EXPECT_TRUE(Contains(synchronised, "{\"id\":1,\"score\":100,\"stars\":1,")) << synchronised;
    // The round played without a backend went out too, its end with score 100, one star, won.
    const std::string rounds = backend.Calls("AppStarLevelGameRoundApi.endGame");
    EXPECT_EQ(Occurrences(rounds, "\"method\""), 1) << rounds;
    EXPECT_TRUE(Contains(rounds, ",100,1,0,\"\"]")) << rounds;
    const long long id = PlayerWithBalances(backend);
    ASSERT_GT(id, 0);
    const CLevels backendLevels = BackendLevels(backend);
    EXPECT_EQ(backendLevels, KeptLevels(folder, id));
    ASSERT_EQ(backendLevels.count(1), 1u);
    EXPECT_EQ(backendLevels.at(1), std::make_tuple(100LL, 1LL, false));
    ASSERT_EQ(backendLevels.count(2), 1u);
    EXPECT_FALSE(std::get<2>(backendLevels.at(2)));
    {
        SShot map(shot);
        ASSERT_NE(map.Image().pixels, nullptr);
        EXPECT_TRUE(Near(PixelAt(map, 258, 830), 170, 250, 140));
    }

    // The shop from the top bar's gold bars: the local store approves, the backend validates the
    // receipt once.
    const std::string shop = folder.Write("shop.txt", "60 tap PlayButton\n"
                                                      "160 tap AddHardCurrencyInputButton\n"
                                                      "260 tap button_buy\n");
    run = RunGrell(folder, onlineBundle, "--headless --seed 1 --frames 600 --input " + shop);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string store = Control(backend, "GET", "/_control/store");
    EXPECT_EQ(Occurrences(store, "\"validated\": [\""), 1) << store;
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":10,"))
        << KeptText(folder, "virtual-currency.dat");
}

namespace
{
// One player's walk online, on a documents folder and a backend of its own, run beside others.
// A fault, when one is named, is queued three times once the level has started, so that
// batches in the middle of the level and at its end meet it, and once more for the batch that
// pays the level's coins.
struct SOnlineWalk
{
    explicit SOnlineWalk(const std::string& fault) : fault(fault)
    {
        bundle = MakeBundleWithLevels(folder, backend, {{1, LEVELS + "won/level1.json"}});
        script = folder.Write("walk.txt", WIN_LEVEL_ONE);
        shot = folder.Path() + "walk.png";
    }

    void Start()
    {
        // The backend holds the level's start back until the faults below are queued and released,
        // and the run's frames wait for it: the level goes on only then, however slowly their
        // thread gets there.
        if (!fault.empty())
        {
            EXPECT_TRUE(backend.QueueFault(Targeted("{\"fault\":\"delay\"}", "AppStarLevelGameRoundApi.startGame")));
        }
        game = std::thread(
            [this]
            {
                run = RunGrell(folder, bundle,
                               std::string(WALK_ARGUMENTS) + " --input " + script + " --screenshot " + shot);
                done = true;
            });
        if (fault.empty())
            return;
        faulting = std::thread(
            [this]
            {
                while (!done && backend.Calls("AppStarLevelGameRoundApi.startGame").size() < 3)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // The level's coins meet it for certain, whatever the other batches met.
                queued += backend.QueueFault(Targeted(fault, "AppVirtualCurrencyApi.payoutSoftCurrency")) ? 1 : 0;
                for (int i = 0; i < 3; ++i)
                    queued += backend.QueueFault(fault) ? 1 : 0;
                Control(backend, "POST", "/_control/release");
            });
    }

    // Joins the walk, then starts the run after it: the map opened, with the backend fault-free.
    void StartNext()
    {
        game.join();
        if (faulting.joinable())
            faulting.join();
        balancesAfterWalk = KeptText(folder, "virtual-currency.dat");
        game = std::thread(
            [this]
            {
                const std::string play = folder.Write("play.txt", "60 tap PlayButton\n");
                next = RunGrell(folder, bundle, "--headless --seed 1 --frames 400 --input " + play);
            });
    }

    void Finish() { game.join(); }

    const std::string fault;
    TestBackend backend;
    TempFolder folder;
    std::string bundle;
    std::string script;
    std::string shot;
    std::thread game;
    std::thread faulting;
    std::atomic<bool> done{false};
    std::atomic<int> queued{0};
    SRun run;
    SRun next;
    std::string balancesAfterWalk;
};

// What a player keeps of the walk and the backend holds of the player.
struct SKept
{
    explicit SKept(SOnlineWalk& walk)
        : player(PlayerWithBalances(walk.backend)), backendLevels(BackendLevels(walk.backend))
    {
        progression = KeptLevels(walk.folder, player);
        const std::string confirmed = KeptText(walk.folder, "level-progression.dat", player);
        const std::string pending = KeptText(walk.folder, "pending-syncronizations.dat", player);
        balances = KeptText(walk.folder, "virtual-currency.dat");
        const std::string store = Control(walk.backend, "GET", "/_control/store");
        const std::string soft = "\"" + std::to_string(player) + "\": {\"soft\": ";
        const size_t at = store.find(soft);
        backendSoft = at == std::string::npos ? -1 : std::atoll(store.c_str() + at + soft.size());
        // The lives without the time they were last counted at.
        lives = KeptText(walk.folder, "lifedto.dat", player);
        whole = IsWholeJson(confirmed) && (pending.empty() || IsWholeJson(pending)) && IsWholeJson(balances) &&
                IsWholeJson(lives);
        const size_t count = std::min(lives.size(), lives.find("\"lives\""));
        lives = lives.substr(count, lives.find(',', count) - count);
        rounds = Occurrences(walk.backend.Calls("AppStarLevelGameRoundApi.endGame"), "\"method\"");
    }

    long long player;
    CLevels backendLevels;
    CLevels progression;
    std::string balances;
    long long backendSoft;
    std::string lives;
    bool whole;
    int rounds;
};
} // namespace

// Each fault of the backend, met in the middle of level 1 played from the map and at its end:
// the run plays to its last frame and ends well, and the log names the fault once however many
// batches meet it. Its kept files are whole, and once the next run has met the backend without
// faults, they and the backend hold what they hold after a walk without faults.
TEST(GrellOffline, BackendFaultsDuringALevelFromTheMapAreLoggedOnceAndLoseNothing)
{
    struct SFault
    {
        const char* fault;
        // Part of its one log line.
        const char* logged;
    };
    // A delayed answer is met too: each frame of the run waits for the answers in flight.
    const SFault faults[] = {
        {"", nullptr},
        {"{\"fault\":\"delay\",\"seconds\":21}", "Timeout was reached"},
        {"{\"fault\":\"close\"}", "Server returned nothing"},
        {"{\"fault\":\"html500\"}", "answered HTTP 500"},
        {"{\"fault\":\"content_type\"}", "content type \"text/plain\""},
        {"{\"fault\":\"object\"}", "not an array"},
        {"{\"fault\":\"short\"}", "calls unanswered"},
        {"{\"fault\":\"error\"}", "with an \"error\" element"},
        // JSON-RPC 2.0 lets a peer answer a batch in any order.
        {"{\"fault\":\"reorder\"}", nullptr},
        {"{\"fault\":\"duplicate\"}", "more than once"},
        {"{\"fault\":\"result\",\"result\":\"lots\"}",
         "AppVirtualCurrencyApi.payoutSoftCurrency: the result has the wrong JSON type"},
        {"{\"fault\":\"result\",\"result\":{\"softCurrency\":\"5\"}}",
         "AppVirtualCurrencyApi.payoutSoftCurrency: the result's \"softCurrency\" is of the wrong JSON type"},
        // A restarted backend: every call of the batch is refused for its session.
        {"{\"fault\":\"forget_sessions\"}", "says the session has expired"},
    };
    std::vector<std::unique_ptr<SOnlineWalk>> walks;
    for (const SFault& fault : faults)
    {
        walks.push_back(std::make_unique<SOnlineWalk>(fault.fault));
        ASSERT_NE(walks.back()->backend.Port(), 0);
        ASSERT_FALSE(walks.back()->bundle.empty());
    }
    for (auto& walk : walks)
        walk->Start();
    for (auto& walk : walks)
        walk->StartNext();
    for (auto& walk : walks)
        walk->Finish();

    const SKept clean(*walks[0]);
    ASSERT_GT(clean.player, 0);
    ASSERT_EQ(clean.progression.count(1), 1u);
    EXPECT_EQ(clean.progression.at(1), std::make_tuple(100LL, 1LL, false));
    EXPECT_EQ(clean.backendLevels, clean.progression);
    EXPECT_EQ(clean.rounds, 1);
    for (size_t i = 0; i < std::size(faults); ++i)
    {
        const SFault& fault = faults[i];
        SOnlineWalk& walk = *walks[i];
        SCOPED_TRACE(fault.fault);
        ASSERT_EQ(walk.run.status, 0) << walk.run.errors;
        EXPECT_EQ(walk.run.output, "level 1 completed, 1 star\n");
        SShot map(walk.shot);
        ExpectTheFlight(map);
        // No answer of the wrong shape is kept as zeros.
        EXPECT_GT(Member(walk.balancesAfterWalk, "softCurrencyAmount"), 0) << walk.balancesAfterWalk;
        if (fault.logged != nullptr)
        {
            EXPECT_EQ(walk.queued, 4);
            EXPECT_EQ(Occurrences(walk.run.errors, fault.logged), 1) << walk.run.errors;
        }
        ASSERT_EQ(walk.next.status, 0) << walk.next.errors;
        const SKept kept(walk);
        EXPECT_EQ(kept.player, clean.player);
        EXPECT_TRUE(kept.whole);
        EXPECT_EQ(kept.progression, clean.progression);
        // The level's coins, their answer lost, are booked once: the balances tell whether the
        // backend had booked them before anything is sent again.
        EXPECT_EQ(Member(kept.balances, "softCurrencyAmount"), Member(clean.balances, "softCurrencyAmount"))
            << kept.balances;
        EXPECT_EQ(kept.backendSoft, clean.backendSoft);
        EXPECT_TRUE(Contains(kept.balances, "\"pending\":[]")) << kept.balances;
        EXPECT_EQ(Member(kept.balances, "hardCurrencyAmount"), Member(clean.balances, "hardCurrencyAmount"));
        EXPECT_EQ(kept.lives, clean.lives);
        EXPECT_EQ(kept.backendLevels, clean.backendLevels);
        EXPECT_GE(kept.rounds, 1);
    }
}

namespace
{
// One player on a backend and documents folder of its own: it accepts a friend's life on full
// lives (coins), then, out of lives, buys them back with gold bars from the no-lives dialog,
// while the batch that pays and the one that buys each meet the fault; then it runs until its
// balances settle. Run beside the others.
struct SFaultedLifeAndPurchase
{
    explicit SFaultedLifeAndPurchase(const std::string& fault) : fault(fault)
    {
        bundle = MakeBundle(folder, backend.Port());
    }

    void Run()
    {
        if (RunGrell(folder, bundle, "--headless --frames 240").status != 0)
            return;
        player = PlayerWithBalances(backend);
        const std::string id = std::to_string(player);
        // Gold bars for the lives, given before the runs read the balances.
        Control(backend, "POST", "/_control/balance", "{\"user\":" + id + ",\"soft\":1000,\"hard\":20}");
        Control(backend, "POST", "/_control/friends", "{\"user\":" + id + ",\"friend\":2000}");
        Control(backend, "POST", "/_control/message",
                "{\"to\":" + id + ",\"from\":2000,\"type\":\"giveLife\",\"data\":\"\"}");
        if (!fault.empty())
            backend.QueueFault(Targeted(fault, "AppVirtualCurrencyApi.payoutSoftCurrency"));
        const std::string accept = folder.Write("accept.txt", "60 tap PlayButton\n"
                                                              "200 tap ShowMessagesButton\n"
                                                              "300 tap send_button\n");
        accepted = RunGrell(folder, bundle, "--headless --seed 1 --frames 500 --input " + accept);

        Keep(folder, "lifedto.dat",
             "{\"lastUpdated\":" + std::to_string(std::time(nullptr)) +
                 ",\"lives\":0,\"timeToNextRegeneration\":1800,\"immortal\":false}",
             player);
        if (!fault.empty())
            backend.QueueFault(Targeted(fault, "AppProductApi.purchaseFromVorn"));
        // Menu, Play: the map's lesson on buying lives, closed; station 1, its dialog's Play: the
        // no-lives dialog, whose buy button spends the gold bars.
        const std::string buy = folder.Write("buy.txt", "80 tap PlayButton\n"
                                                        "150 tap button_green\n"
                                                        "200 down 270 843\n202 up 270 843\n"
                                                        "270 tap PlayButton\n"
                                                        "370 tap button_buy\n");
        bought = RunGrell(folder, bundle, "--headless --seed 1 --frames 510 --input " + buy);

        const std::string play = folder.Write("play.txt", "60 tap PlayButton\n");
        for (int run = 0; run < 3 && !Settled(); ++run)
            settling = RunGrell(folder, bundle, "--headless --seed 1 --frames 400 --input " + play);
    }

    // Nothing waits for the backend, and both sides hold the same balances.
    bool Settled()
    {
        const std::string balances = KeptText(folder, "virtual-currency.dat");
        return Contains(balances, "\"pending\":[]") &&
               Member(balances, "softCurrencyAmount") == BackendBalance(backend, player, "soft") &&
               Member(balances, "hardCurrencyAmount") == BackendBalance(backend, player, "hard");
    }

    const std::string fault;
    TestBackend backend;
    TempFolder folder;
    std::string bundle;
    long long player = -1;
    SRun accepted;
    SRun bought;
    SRun settling;
};
} // namespace

// Each fault of the backend, met by the batch that pays a friend's life as coins and by the one
// that buys lives with gold bars: the coins are booked once and the message is gone, the gold is
// charged once and the lives come, and both sides hold the same balances.
TEST(GrellOffline, BackendFaultsOnAnAcceptedLifeAndAPurchaseNeitherLoseNorRepeatThem)
{
    const char* const faults[] = {
        "",
        "{\"fault\":\"delay\",\"seconds\":21}",
        "{\"fault\":\"close\"}",
        "{\"fault\":\"html500\"}",
        "{\"fault\":\"content_type\"}",
        "{\"fault\":\"object\"}",
        "{\"fault\":\"short\"}",
        "{\"fault\":\"error\"}",
        "{\"fault\":\"reorder\"}",
        // Reached, and answered with what cannot be read: charged or not, the balances tell.
        "{\"fault\":\"result\",\"result\":{}}",
    };
    std::vector<std::unique_ptr<SFaultedLifeAndPurchase>> players;
    std::vector<std::thread> runs;
    for (const char* fault : faults)
    {
        players.push_back(std::make_unique<SFaultedLifeAndPurchase>(fault));
        ASSERT_NE(players.back()->backend.Port(), 0);
    }
    for (auto& player : players)
        runs.emplace_back([&player] { player->Run(); });
    for (std::thread& run : runs)
        run.join();
    for (auto& player : players)
    {
        SCOPED_TRACE(player->fault);
        ASSERT_GT(player->player, 0);
        EXPECT_EQ(player->bought.status, 0) << player->bought.errors;
        EXPECT_EQ(player->accepted.status, 0) << player->accepted.errors;
        EXPECT_EQ(Occurrences(player->backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 1);
        EXPECT_EQ(Occurrences(player->backend.Calls("AppVirtualCurrencyApi.payoutSoftCurrency"), "\"method\""), 1);
        EXPECT_TRUE(player->Settled()) << KeptText(player->folder, "virtual-currency.dat");
        // 9 of the 20 gold bars for the lives; 100 coins for the life on full lives.
        EXPECT_EQ(BackendBalance(player->backend, player->player, "hard"), 11);
        EXPECT_EQ(BackendBalance(player->backend, player->player, "soft"), 1100);
        // The lives bought came: all five, or four once the dialog played on into the level.
        const std::string lives = KeptText(player->folder, "lifedto.dat", player->player);
        EXPECT_TRUE(Contains(lives, "\"lives\":5,") || Contains(lives, "\"lives\":4,")) << lives;
        EXPECT_TRUE(Contains(KeptText(player->folder, "MessagesStorage.dat", player->player), "\"messages\":[]"))
            << KeptText(player->folder, "MessagesStorage.dat", player->player);
        // None waits for the player (the life sent back in thanks waits for the friend).
        const std::string waiting = Control(player->backend, "GET", "/_control/messages");
        EXPECT_FALSE(Contains(waiting, "\"" + std::to_string(player->player) + "\": [{")) << waiting;
    }
}
