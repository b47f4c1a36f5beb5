// Runs of the grell executable online, killed with SIGKILL at random moments around a level's
// end and its coins, a purchase, and messages fetched and accepted, each followed by a restart
// on the same documents folder: every kept file reads whole, and nothing the backend recorded
// is behind, lost or counted twice on the player's side.
#include "GrellSessionSupport.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
// The seed of the kill moments: GRELL_KILL_SEED when set, so that a failure named with its seed
// can be run again, else a fresh one.
unsigned int KillSeed()
{
    const char* given = std::getenv("GRELL_KILL_SEED");
    return given != nullptr ? static_cast<unsigned int>(std::strtoul(given, nullptr, 10)) : std::random_device()();
}

// The core user id of the documents folder's kept files; 0 while it holds none.
long long PlayerIn(const TempFolder& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "data", error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("level-progression.dat.", 0) == 0 && name.find(".tmp.") == std::string::npos)
            return std::atoll(name.c_str() + 22);
    }
    return 0;
}

// Every kept text of the documents folder, whoever's it is, reads as whole JSON; a temporary
// file a killed write left behind is no kept file.
void ExpectWholeKeptFiles(const TempFolder& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "data"))
    {
        const std::string name = entry.path().filename().string();
        const size_t dot = name.rfind('.');
        if (!entry.is_regular_file() || dot == std::string::npos || dot + 1 == name.size() ||
            name.find(".tmp.") != std::string::npos || name.rfind("tracklog", 0) == 0 ||
            name.find_first_not_of("-0123456789", dot + 1) != std::string::npos)
            continue;
        const std::string kept = name.substr(0, dot);
        const std::string text = KeptText(folder, kept.c_str(), std::atoll(name.c_str() + dot + 1));
        EXPECT_TRUE(IsWholeJson(text)) << name << ": " << text;
    }
}

// A moment to kill a run at, picked at random: behind the first write of one of the watched files
// of the documents folder (an empty name: the run's start), and up to the given milliseconds
// after it.
struct SKillMoment
{
    SKillMoment(std::mt19937& random, const std::vector<std::string>& watched, int fromStart, int fromWrite)
        : after(watched[random() % watched.size()])
        , milliseconds(static_cast<int>(random() % static_cast<unsigned int>(after.empty() ? fromStart : fromWrite)))
    {
    }
    std::string Said() const
    {
        return "killed " + std::to_string(milliseconds) + " ms after " + (after.empty() ? "the start" : after);
    }
    // Runs grell as RunGrell does and kills it at this moment.
    void Kill(const TempFolder& folder, const std::string& bundle, const std::string& arguments) const
    {
        RunGrellKilledAfter(folder, bundle, arguments, milliseconds, after);
    }

    std::string after;
    int milliseconds;
};

// The backend's side of the player: {"soft", "hard"} balances, its levels, its waiting messages.
struct SBackendSide
{
    SBackendSide(TestBackend& backend, long long player)
        : store(Control(backend, "GET", "/_control/store"))
        , levels(Control(backend, "GET", "/_control/levels"))
        , messages(Control(backend, "GET", "/_control/messages"))
        , id(std::to_string(player))
    {
    }
    long long Soft() const { return Integer(Member(Member(store.Root(), "balances"), id.c_str()), "soft"); }
    long long Hard() const { return Integer(Member(Member(store.Root(), "balances"), id.c_str()), "hard"); }
    std::vector<const Json::CJsonNode*> Levels() const { return Elements(Member(levels.Root(), id.c_str())); }
    size_t Waiting() const { return Elements(Member(messages.Root(), id.c_str())).size(); }
    std::vector<std::string> Validated() const
    {
        std::vector<std::string> ids;
        for (const Json::CJsonNode* transaction : Elements(Member(store.Root(), "validated")))
            ids.push_back(transaction->GetType() == Json::CJsonNode::JSON_STRING ? transaction->GetString() : "");
        return ids;
    }

    SJson store;
    SJson levels;
    SJson messages;
    std::string id;
};

// Frames 60 onwards: Play on the menu, then the map until the run ends.
const char* const TO_THE_MAP = "60 tap PlayButton\n";

// Runs to the map on the documents folder until the backend's answers have settled there, at
// most three runs: the frames do not wait for the answers, which on a loaded machine may come
// after a run's last frame.
void RestartUntilSettled(const TempFolder& folder, const std::string& bundle, const std::function<bool()>& settled)
{
    const std::string map = folder.Write("map.txt", TO_THE_MAP);
    for (int run = 0; run < 3; ++run)
    {
        const SRun restart = RunGrell(folder, bundle, "--headless --frames 400 --input " + map);
        ASSERT_EQ(restart.status, 0) << restart.errors;
        if (settled())
            return;
    }
}

// The hard and soft balances kept on the player's side equal the backend's.
bool BalancesEqual(const TempFolder& folder, TestBackend& backend, long long player)
{
    const SBackendSide server(backend, player);
    const SJson kept(KeptText(folder, "virtual-currency.dat"));
    return Integer(kept.Root(), "hardCurrencyAmount") == server.Hard() &&
           Integer(kept.Root(), "softCurrencyAmount") == server.Soft();
}

// No currency change waits for the backend: the ledger of the kept balances holds none.
bool NothingPending(const TempFolder& folder)
{
    const SJson kept(KeptText(folder, "virtual-currency.dat"));
    return kept.Root() != nullptr && Elements(Member(kept.Root(), "pending")).empty();
}

// The backend has booked everything the player's side holds: no change pending, the same
// balances on both sides.
bool CurrencySettled(const TempFolder& folder, TestBackend& backend, long long player)
{
    return NothingPending(folder) && BalancesEqual(folder, backend, player);
}

// No store receipt waits for its validation: the file holds none, or was never written.
bool NoReceiptPending(const TempFolder& folder, long long player)
{
    const std::string receipts = KeptText(folder, "pendingReceipts.dat", player);
    return receipts.empty() || receipts == "[]";
}

// The stars of level 1 the kept progression holds; 0 while it holds none.
long long KeptStarsOfLevelOne(const TempFolder& folder, long long player)
{
    const SJson progression(KeptText(folder, "level-progression.dat", player));
    long long stars = 0;
    for (const Json::CJsonNode* entry : Elements(progression.Root()))
        stars = Integer(entry, "id") == 1 ? Integer(entry, "stars", 0) : stars;
    return stars;
}

long long RecordedStarsOfLevelOne(TestBackend& backend, long long player)
{
    const SBackendSide server(backend, player);
    long long stars = 0;
    for (const Json::CJsonNode* entry : server.Levels())
        stars = Integer(entry, "id") == 1 ? Integer(entry, "stars", 0) : stars;
    return stars;
}
} // namespace

// Level 1 won from the map, killed at random moments from the swaps through the level's end to
// the map after it, each time by a player with a fresh documents folder and an account of its
// own: after a restart the kept progression is never behind the levels the backend merged.
TEST(GrellKill, RunsKilledAroundALevelEndOnlineNeverFallBehindTheBackend)
{
    const unsigned int seed = KillSeed();
    SCOPED_TRACE("GRELL_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder shared;
    const std::string bundle = MakeBundleWithLevels(shared, backend, {{1, LEVELS + "won/level1.json"}});
    ASSERT_FALSE(bundle.empty());
    const std::string level = shared.Write("level.txt", WIN_LEVEL_ONE);
    for (int round = 0; round < 3; ++round)
    {
        TempFolder folder;
        ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 240").status, 0);
        const long long player = PlayerIn(folder);
        ASSERT_NE(player, 0);
        const std::string id = std::to_string(player);
        // Behind the first file the level's end writes (the progression cache, then the lives,
        // boosters, progression and the synchronisation still to send follow), behind the kept
        // synchronisation, or at a moment of the whole run.
        // Or behind the first write of the balances, which the level's coins go to.
        const SKillMoment moment(
            random,
            {"user-progression-cache.dat." + id, "pending-syncronizations.dat." + id, "virtual-currency.dat.0", ""},
            7000, 600);
        SCOPED_TRACE(moment.Said());
        moment.Kill(folder, bundle, "--headless --seed 1 --frames 1330 --input " + level);
        const bool won = Contains(ReadAll(folder.Path() + "stdout.txt"), "level 1 completed");
        ExpectWholeKeptFiles(folder);

        const auto recordedWin = [&]
        {
            bool recorded = false;
            const SBackendSide now(backend, player);
            for (const Json::CJsonNode* entry : now.Levels())
                recorded = recorded || (Integer(entry, "id") == 1 && Integer(entry, "stars") == 1);
            return recorded;
        };
        RestartUntilSettled(folder, bundle,
                            [&] { return (!won || recordedWin()) && CurrencySettled(folder, backend, player); });
        ExpectWholeKeptFiles(folder);
        const SJson progression(KeptText(folder, "level-progression.dat", player));
        ASSERT_NE(progression.Root(), nullptr) << KeptText(folder, "level-progression.dat", player);
        const SBackendSide server(backend, player);
        for (const Json::CJsonNode* recorded : server.Levels())
        {
            const long long levelId = Integer(recorded, "id");
            const Json::CJsonNode* kept = nullptr;
            for (const Json::CJsonNode* entry : Elements(progression.Root()))
                kept = Integer(entry, "id") == levelId ? entry : kept;
            ASSERT_NE(kept, nullptr) << "level " << levelId;
            EXPECT_GE(Integer(kept, "stars"), Integer(recorded, "stars")) << "level " << levelId;
            EXPECT_GE(Integer(kept, "score"), Integer(recorded, "score")) << "level " << levelId;
            const Json::CJsonNode* locked = Member(recorded, "locked");
            if (locked != nullptr && locked->GetType() == Json::CJsonNode::JSON_BOOL && !locked->GetBool())
            {
                const Json::CJsonNode* keptLocked = Member(kept, "locked");
                EXPECT_TRUE(keptLocked != nullptr && keptLocked->GetType() == Json::CJsonNode::JSON_BOOL &&
                            !keptLocked->GetBool())
                    << "level " << levelId;
            }
        }
        // A win the run reported is kept, and the restart has handed it to the backend.
        if (won)
        {
            const std::string text = KeptText(folder, "level-progression.dat", player);
            EXPECT_TRUE(Contains(text, "{\"id\":1,\"score\":100,\"stars\":1,")) << text;
            EXPECT_TRUE(recordedWin()) << Control(backend, "GET", "/_control/levels");
        }
        // Its coins (10 for the first star) are booked once, and both sides hold them.
        EXPECT_TRUE(CurrencySettled(folder, backend, player)) << KeptText(folder, "virtual-currency.dat");
        const long long paid = server.Soft() - 1000;
        if (won)
        {
            EXPECT_EQ(paid, 10);
        }
        else
        {
            EXPECT_TRUE(paid == 0 || paid == 10) << paid;
        }
    }
}

// Level 1 won from the map online (one star, 10 coins for the first) and the run killed at
// moments of its end, each by a player of its own: at frames around the one that ends it, and
// right behind the lines it logs as it keeps the coins and then the star. After a restart both
// sides hold the star and the coins together or neither, and winning the level again pays
// nothing more.
TEST(GrellKill, RunsKilledAtMomentsOfALevelsEndKeepItsStarAndItsCoinsTogether)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder shared;
    const std::string bundle = MakeBundleWithLevels(shared, backend, {{1, LEVELS + "won/level1.json"}});
    ASSERT_FALSE(bundle.empty());
    struct SMoment
    {
        const char* said;
        // The line added to the script that wins level 1, whose last swap ends it in frame 387.
        const char* kill;
        bool winAgain;
    };
    const SMoment moments[] = {
        {"the frame that ends the level, before it runs", "387 kill", false},
        {"the coins kept, before the star", "1 kill-after \"a payout of 10 for level 1 is kept\"", true},
        {"the star kept", "1 kill-after \"the result of level 1 (stars: 1) is kept\"", false},
        {"the frame after the one that ends the level", "388 kill", true},
        {"the frame after that", "389 kill", false},
        {"the map after the level", "1300 kill", false},
    };
    for (const SMoment& moment : moments)
    {
        SCOPED_TRACE(std::string("killed at ") + moment.said);
        TempFolder folder;
        ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 240").status, 0);
        const long long player = PlayerIn(folder);
        ASSERT_NE(player, 0);
        const std::string level = folder.Write("level.txt", std::string(WIN_LEVEL_ONE) + moment.kill + "\n");
        const SRun killed = RunGrell(folder, bundle, "--headless --seed 1 --frames 1400 --input " + level);
        EXPECT_NE(killed.status, 0) << "the run was not killed";
        ExpectWholeKeptFiles(folder);

        RestartUntilSettled(folder, bundle,
                            [&]
                            {
                                return CurrencySettled(folder, backend, player) &&
                                       KeptStarsOfLevelOne(folder, player) == RecordedStarsOfLevelOne(backend, player);
                            });
        const long long stars = RecordedStarsOfLevelOne(backend, player);
        EXPECT_EQ(KeptStarsOfLevelOne(folder, player), stars) << KeptText(folder, "level-progression.dat", player);
        EXPECT_TRUE(CurrencySettled(folder, backend, player)) << KeptText(folder, "virtual-currency.dat");
        EXPECT_EQ(SBackendSide(backend, player).Soft() - 1000, stars > 0 ? 10 : 0)
            << "stars " << stars << ", " << KeptText(folder, "virtual-currency.dat");

        if (!moment.winAgain)
            continue;
        // Won again: the star stays one, and its coins are not paid twice.
        const std::string again = folder.Write("again.txt", WIN_LEVEL_ONE);
        const SRun won = RunGrell(folder, bundle, "--headless --seed 1 --frames 1400 --input " + again);
        ASSERT_EQ(won.status, 0) << won.errors;
        EXPECT_TRUE(Contains(won.output, "level 1 completed")) << won.output;
        RestartUntilSettled(
            folder, bundle,
            [&] { return CurrencySettled(folder, backend, player) && RecordedStarsOfLevelOne(backend, player) == 1; });
        EXPECT_EQ(RecordedStarsOfLevelOne(backend, player), 1);
        EXPECT_EQ(KeptStarsOfLevelOne(folder, player), 1);
        EXPECT_TRUE(CurrencySettled(folder, backend, player)) << KeptText(folder, "virtual-currency.dat");
        EXPECT_EQ(SBackendSide(backend, player).Soft(), 1010) << KeptText(folder, "virtual-currency.dat");
    }
}

// The collectibles the backend holds for the player, as compact JSON: "[]" while none.
std::string RecordedCollectibles(TestBackend& backend, long long player)
{
    const SJson progress(Control(backend, "GET", "/_control/progress"));
    const Json::CJsonNode* held = Member(Member(progress.Root(), "collectibles"), std::to_string(player).c_str());
    std::string ids;
    for (const Json::CJsonNode* id : Elements(held))
        ids += (ids.empty() ? "" : ",") +
               std::to_string(id->GetType() == Json::CJsonNode::JSON_INTEGER ? id->GetInteger() : -1);
    return "[" + ids + "]";
}

// Level 1 as a collection level (its first star gives collectible 6500) won online, and the run
// killed right behind the line that keeps its star, before its reward is queued. The next run
// online finds the reward missing from the backend's list and adds it, once.
TEST(GrellKill, ARunKilledBetweenACollectionLevelsStarAndItsRewardAddsTheRewardAtTheNextRun)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundleWithLevels(folder, backend, {{1, LEVELS + "collectionwon/level1.json"}});
    ASSERT_FALSE(bundle.empty());
    ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 240").status, 0);
    const long long player = PlayerIn(folder);
    ASSERT_NE(player, 0);
    // As WIN_LEVEL_ONE plays level 1, with the collection's preview (its animals) passed first.
    const std::string level = folder.Write("level.txt", "80 tap PlayButton\n"
                                                        "150 down 270 843\n152 up 270 843\n"
                                                        "220 tap ContinueButton\n"
                                                        "290 tap PlayButton\n"
                                                        "350 down 270 100\n351 up 270 100\n"
                                                        "440 down 169 649\n442 up 169 649\n"
                                                        "450 down 169 716\n452 up 169 716\n"
                                                        "1 kill-after \"the result of level 1 (stars: 1) is kept\"\n");
    const SRun killed = RunGrell(folder, bundle, "--headless --seed 1 --frames 1400 --input " + level);
    ASSERT_NE(killed.status, 0) << "the run was not killed\n" << killed.output << killed.errors;
    EXPECT_EQ(RecordedCollectibles(backend, player), "[]");

    RestartUntilSettled(folder, bundle, [&] { return RecordedCollectibles(backend, player) == "[6500]"; });
    EXPECT_EQ(RecordedCollectibles(backend, player), "[6500]");
    EXPECT_EQ(KeptStarsOfLevelOne(folder, player), 1);
    // Once there, it is not added again.
    const std::string map = folder.Write("map.txt", TO_THE_MAP);
    const SRun again = RunGrell(folder, bundle, "--headless --frames 400 --input " + map);
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_FALSE(Contains(again.errors, "are added now")) << again.errors;
}

// Gold bought in the shop through the local store, killed at random moments: before the store's
// approval is kept, between the receipt kept and its validation, and after. A restart delivers
// and validates every purchase whose payment was approved once, and both sides hold the same
// balances.
TEST(GrellKill, RunsKilledAroundAPurchaseValidateEachPaidPurchaseOnce)
{
    const unsigned int seed = KillSeed();
    SCOPED_TRACE("GRELL_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 240").status, 0);
    const long long player = PlayerIn(folder);
    ASSERT_NE(player, 0);
    const std::string receipts = "pendingReceipts.dat." + std::to_string(player);
    const std::string shop = folder.Write("shop.txt", "60 tap PlayButton\n"
                                                      "160 tap AddHardCurrencyInputButton\n"
                                                      "260 tap button_buy\n");
    for (int round = 0; round < 4; ++round)
    {
        // Behind the store's first write of the payment (queued, then approved), behind the kept
        // receipt, or at a moment of the whole run.
        const SKillMoment moment(random, {"storepayments.dat", "storepayments.dat", receipts, ""}, 6000, 300);
        SCOPED_TRACE(moment.Said());
        moment.Kill(folder, bundle, "--headless --seed 1 --frames 600 --input " + shop);
        ExpectWholeKeptFiles(folder);
        // A receipt kept when the run was killed: its payment was approved.
        std::string paid;
        const SJson kept(KeptText(folder, "pendingReceipts.dat", player));
        for (const Json::CJsonNode* purchase : Elements(kept.Root()))
        {
            const Json::CJsonNode* transaction = Member(purchase, "transactionId");
            if (transaction != nullptr && transaction->GetType() == Json::CJsonNode::JSON_STRING)
                paid = transaction->GetString();
        }

        RestartUntilSettled(folder, bundle,
                            [&]
                            { return NoReceiptPending(folder, player) && CurrencySettled(folder, backend, player); });
        ExpectWholeKeptFiles(folder);
        EXPECT_TRUE(NoReceiptPending(folder, player)) << KeptText(folder, "pendingReceipts.dat", player);
        const SBackendSide server(backend, player);
        const std::vector<std::string> validated = server.Validated();
        if (!paid.empty())
        {
            EXPECT_EQ(std::count(validated.begin(), validated.end(), paid), 1) << paid;
        }
        // Each validation credits the package's 10 gold bars, and the player's side holds as many.
        EXPECT_EQ(server.Hard(), 10 * static_cast<long long>(validated.size()))
            << Control(backend, "GET", "/_control/store");
        const SJson balances(KeptText(folder, "virtual-currency.dat"));
        EXPECT_EQ(Integer(balances.Root(), "hardCurrencyAmount"), server.Hard())
            << KeptText(folder, "virtual-currency.dat");
        EXPECT_EQ(Integer(balances.Root(), "softCurrencyAmount"), server.Soft())
            << KeptText(folder, "virtual-currency.dat");
    }
    // No receipt was left to hold back the next purchase, which goes through whole.
    const size_t before = SBackendSide(backend, player).Validated().size();
    const SRun bought = RunGrell(folder, bundle, "--headless --seed 1 --frames 600 --input " + shop);
    ASSERT_EQ(bought.status, 0) << bought.errors;
    RestartUntilSettled(folder, bundle,
                        [&] { return NoReceiptPending(folder, player) && CurrencySettled(folder, backend, player); });
    EXPECT_EQ(SBackendSide(backend, player).Validated().size(), before + 1)
        << Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(NoReceiptPending(folder, player)) << KeptText(folder, "pendingReceipts.dat", player);
    EXPECT_TRUE(BalancesEqual(folder, backend, player))
        << KeptText(folder, "virtual-currency.dat") << Control(backend, "GET", "/_control/store");
}

// Two of a friend's lives sent at a time and one accepted in the message centre, killed at
// random moments around their fetch and the accept: after a restart each life the friend sent
// is still waiting in the backend, kept in the player's messages, or paid once (on full lives a
// life pays coins), never two of these. Lost are only lives the backend handed out to a killed
// run that never kept its messages afterwards: the backend forgets them as it hands them out.
TEST(GrellKill, RunsKilledAroundFetchedAndAcceptedMessagesNeitherRepeatNorLoseThem)
{
    const unsigned int seed = KillSeed();
    SCOPED_TRACE("GRELL_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 240").status, 0);
    const long long player = PlayerIn(folder);
    ASSERT_NE(player, 0);
    const std::string id = std::to_string(player);
    ASSERT_FALSE(Control(backend, "POST", "/_control/friends", "{\"user\":" + id + ",\"friend\":2000}").empty());
    const long long startingSoft = SBackendSide(backend, player).Soft();
    const std::string accept = folder.Write("accept.txt", "60 tap PlayButton\n"
                                                          "200 tap ShowMessagesButton\n"
                                                          "300 tap send_button\n");
    const std::string messagesFile = folder.Path() + "data/MessagesStorage.dat." + id;
    long long sent = 0;
    // Lives a killed run took from the backend without ever keeping its messages after.
    long long takenInFlight = 0;
    for (int round = 0; round < 4; ++round)
    {
        for (int life = 0; life < 2; ++life)
        {
            ASSERT_FALSE(Control(backend, "POST", "/_control/message",
                                 "{\"to\":" + id + ",\"from\":2000,\"type\":\"giveLife\",\"data\":\"\"}")
                             .empty());
            ++sent;
        }
        // From the first write of the kept messages (the fetched lives) or of the balances (the
        // accepted life's coins), or from the start.
        const SKillMoment moment(random, {"MessagesStorage.dat." + id, "virtual-currency.dat.0", ""}, 5000, 2500);
        SCOPED_TRACE(moment.Said());
        const size_t waitingBefore = SBackendSide(backend, player).Waiting();
        const std::filesystem::file_time_type keptBefore = LastChange(messagesFile);
        moment.Kill(folder, bundle, "--headless --seed 1 --frames 500 --input " + accept);
        const size_t waitingAfter = SBackendSide(backend, player).Waiting();
        if (LastChange(messagesFile) == keptBefore && waitingAfter < waitingBefore)
            takenInFlight += static_cast<long long>(waitingBefore - waitingAfter);
        ExpectWholeKeptFiles(folder);

        RestartUntilSettled(folder, bundle, [&] { return CurrencySettled(folder, backend, player); });
        ExpectWholeKeptFiles(folder);
        const SBackendSide server(backend, player);
        const SJson storage(KeptText(folder, "MessagesStorage.dat", player));
        const long long kept = static_cast<long long>(Elements(Member(storage.Root(), "messages")).size());
        const long long paid = server.Soft() - startingSoft;
        EXPECT_EQ(paid % 100, 0) << paid;
        const long long lost = sent - (paid / 100 + kept + static_cast<long long>(server.Waiting()));
        // Nothing twice; nothing lost but what a killed run took in flight.
        EXPECT_GE(lost, 0) << "paid " << paid << ", kept " << KeptText(folder, "MessagesStorage.dat", player);
        EXPECT_LE(lost, takenInFlight) << "paid " << paid << ", kept "
                                       << KeptText(folder, "MessagesStorage.dat", player) << ", waiting "
                                       << Control(backend, "GET", "/_control/messages");
        EXPECT_TRUE(CurrencySettled(folder, backend, player)) << KeptText(folder, "virtual-currency.dat");
        EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", player), "\"lives\":5,"))
            << KeptText(folder, "lifedto.dat", player);
    }
}

// An empty kept file is what a write cut before its first byte leaves: it is said as a cut one
// is, file by file, and the run plays on. An emptied accounts file starts a new account, and
// says so.
TEST(GrellKill, EmptyKeptFilesAreSaidAsCutOnesAre)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    ASSERT_EQ(RunGrell(folder, bundle, "--headless --frames 240").status, 0);
    const long long player = PlayerIn(folder);
    ASSERT_NE(player, 0);
    struct SFile
    {
        const char* name;
        // Kept for the player, or for the device.
        bool players;
        const char* cut;
        const char* said;
    };
    const SFile files[] = {
        {"virtual-currency.dat", false,
         "{\"fileVersion\":2,\"hardCurrencyAmount\":", "Virtual currency: virtual-currency.dat is malformed"},
        {"level-progression.dat", true, "[{\"id\":1,\"sco", "\"level-progression.dat\" is empty, cut"},
        {"pending-syncronizations.dat", true, "[{\"id\":1,", "\"pending-syncronizations.dat\" is empty, cut"},
        {"lifedto.dat", true, "{\"lastUpdated\":1,\"li", "Lives: \"lifedto.dat\" is not a JSON object"},
        {"boosters.dat", true, "{\"localState\":[{", "Boosters: \"boosters.dat\" holds no"},
    };
    // The times each line is said with cut files (the levels are read again once connected).
    std::vector<int> saidWhenCut;
    for (const bool empty : {false, true})
    {
        SCOPED_TRACE(empty ? "empty" : "cut");
        for (const SFile& file : files)
            ASSERT_TRUE(Keep(folder, file.name, empty ? "" : file.cut, file.players ? player : 0)) << file.name;
        const SRun run = RunGrell(folder, bundle, "--headless --frames 240");
        ASSERT_EQ(run.status, 0) << run.errors;
        for (size_t i = 0; i < std::size(files); ++i)
        {
            const int said = Occurrences(run.errors, files[i].said);
            EXPECT_GE(said, 1) << files[i].name << "\n" << run.errors;
            if (empty)
            {
                EXPECT_EQ(said, saidWhenCut[i]) << files[i].name << "\n" << run.errors;
            }
            else
                saidWhenCut.push_back(said);
        }
        EXPECT_EQ(PlayerIn(folder), player);
    }
    for (const bool empty : {false, true})
    {
        SCOPED_TRACE(empty ? "empty" : "cut");
        ASSERT_TRUE(Keep(folder, "vorndom.dat", empty ? "" : "{\"fileVersion\":2,\"acc"));
        const SRun run = RunGrell(folder, bundle, "--headless --frames 240");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(Occurrences(run.errors, "Accounts file \"vorndom.dat\" is"), 1) << run.errors;
    }
}

namespace
{
// Online, boss level 4 from the map (levels 1 to 3 won, 1000 beans): the soft currency's lesson,
// then Medium chosen on the difficulty dialog at frame 360, whose power-up (package 5301) costs
// 500 beans. The purchase goes out in that frame; its answer is taken in the next, which starts
// the level.
const char* const CHOOSE_MEDIUM = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n300 tap button_green\n"
                                  "360 tap boss_difficulty_button_2\n";

// The player's lives as kept; -1 when the file holds none.
long long KeptLives(const TempFolder& folder, long long player)
{
    const SJson lives(KeptText(folder, "lifedto.dat", player));
    return Integer(lives.Root(), "lives");
}

// The run choosing Medium killed at the moment the line added to the script says; then a run
// offline and runs online. A charge whose level never started gives its beans back: both sides
// hold 1000 beans, the lives stay 5 and no game round was started. A level that started keeps
// its charge (500 beans on both sides) and its life, as any level killed in play, and its game
// round is reported. Never a level 0, never a second charge. Charged and levelStarted are 0 or 1,
// or -1 where either may be (the kept lives tell which was); killedErrors, when given, gets what
// the killed run said.
void ExpectBossChoiceKilledSettles(const std::string& kill, int charged, int levelStarted,
                                   std::string* killedErrors = nullptr)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const long long player = PlayerWithLevelsWon(backend, folder, bundle, 0, 3);
    ASSERT_NE(player, 0);
    ASSERT_EQ(KeptLives(folder, player), 5) << KeptText(folder, "lifedto.dat", player);

    const std::string script = folder.Write("boss.txt", std::string(CHOOSE_MEDIUM) + kill + "\n");
    const SRun killed = RunGrell(folder, bundle, "--headless --seed 1 --frames 500 --input " + script);
    EXPECT_NE(killed.status, 0) << "the run was not killed\n" << killed.errors;
    if (killedErrors != nullptr)
        *killedErrors = killed.errors;
    ExpectWholeKeptFiles(folder);
    const int charges = Occurrences(backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\"");
    if (charged >= 0)
    {
        EXPECT_EQ(charges, charged);
    }

    const std::string map = folder.Write("map.txt", TO_THE_MAP);
    const SRun offline = RunGrell(folder, bundle, "--headless --offline --frames 400 --input " + map);
    ASSERT_EQ(offline.status, 0) << offline.errors;
    RestartUntilSettled(folder, bundle, [&] { return CurrencySettled(folder, backend, player); });
    const SRun again = RunGrell(folder, bundle, "--headless --frames 400 --input " + map);
    ASSERT_EQ(again.status, 0) << again.errors;
    for (const SRun* run : {&offline, &again})
        EXPECT_FALSE(Contains(run->errors, "there is no level 0")) << run->errors;
    EXPECT_TRUE(CurrencySettled(folder, backend, player))
        << KeptText(folder, "virtual-currency.dat") << Control(backend, "GET", "/_control/store");
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), charges);
    const std::string rounds = backend.Calls("AppStarLevelGameRoundApi.startGame");
    // Either way the lives tell: a started level took one.
    const bool started = levelStarted >= 0 ? levelStarted == 1 : KeptLives(folder, player) == 4;
    SCOPED_TRACE(started ? "the level started" : "the level never started");
    EXPECT_EQ(Occurrences(rounds, "\"method\""), started ? 1 : 0) << rounds;
    const SBackendSide server(backend, player);
    if (started)
    {
        EXPECT_EQ(charges, 1);
    }
    if (charges > 0)
    {
        EXPECT_TRUE(Contains(backend.Calls("AppProductApi.purchaseFromVorn"), "[5301,\"VSC\","))
            << backend.Calls("AppProductApi.purchaseFromVorn");
    }
    if (started)
    {
        // The game round named the boss level (its sixth parameter).
        const SJson calls(rounds);
        const std::vector<const Json::CJsonNode*> started = Elements(calls.Root());
        ASSERT_EQ(started.size(), 1u) << rounds;
        const std::vector<const Json::CJsonNode*> parameters = Elements(Member(started[0], "params"));
        ASSERT_GT(parameters.size(), 5u) << rounds;
        EXPECT_EQ(parameters[5]->GetType() == Json::CJsonNode::JSON_INTEGER ? parameters[5]->GetInteger() : -1, 4)
            << rounds;
        EXPECT_EQ(server.Soft(), 500);
        EXPECT_EQ(KeptLives(folder, player), 4) << KeptText(folder, "lifedto.dat", player);
    }
    else
    {
        EXPECT_EQ(server.Soft(), 1000);
        EXPECT_EQ(KeptLives(folder, player), 5) << KeptText(folder, "lifedto.dat", player);
    }
}
} // namespace

// Killed as Medium is chosen, before its purchase goes out: nothing was charged.
TEST(GrellKill, ABossDifficultyChosenAndKilledBeforeItsPurchaseCostsNothing)
{
    ExpectBossChoiceKilledSettles("1 kill-after \"the medium difficulty is chosen\"", false, false);
}

// Killed with the purchase in flight: the backend charged it, the run never took the answer. The
// balances read at the next run online settle it as charged, and its beans go back.
TEST(GrellKill, ABossDifficultyKilledWithItsPurchaseInFlightGivesItsBeansBack)
{
    ExpectBossChoiceKilledSettles("361 kill", true, false);
}

// Killed after the answer was taken, as the level was about to start: the same.
TEST(GrellKill, ABossDifficultyKilledAfterItsAnswerBeforeItsLevelGivesItsBeansBack)
{
    ExpectBossChoiceKilledSettles("1 kill-after \"its medium difficulty is paid for; the level starts\"", true, false);
}

// Killed in the level's first frame: the level started with the difficulty paid for, which keeps
// its charge, and its life goes as for any level killed in play.
TEST(GrellKill, ABossDifficultyKilledInItsLevelsFirstFrameKeepsItsCharge)
{
    ExpectBossChoiceKilledSettles("362 kill", true, true);
}

namespace
{
// The kept files written from the choice of Medium through the boss level's first frame (362):
// the tutorial's, the charge kept as sent, the life taken with it, the charge forgotten once the
// round is reported, the answer done with, and the first after the level's first frame.
const int SAVES_ACROSS_THE_START = 6;

class GrellKillBossStart : public ::testing::TestWithParam<int>
{
};
} // namespace

// Medium chosen and the run killed right after each kept file written from the choice on, through
// the level's first frame: the level started (a life taken, the charge kept, its round reported)
// or it did not (the lives kept, the beans given back), never a mix of the two.
TEST_P(GrellKillBossStart, AKillAfterAnySaveEitherStartedTheLevelOrGaveItsBeansBack)
{
    std::string said;
    ExpectBossChoiceKilledSettles("360 kill-after-save " + std::to_string(GetParam()), -1, -1, &said);
    const size_t line = said.find("save " + std::to_string(GetParam()) + " (frame ");
    ASSERT_NE(line, std::string::npos) << said;
    if (GetParam() == SAVES_ACROSS_THE_START)
    {
        EXPECT_GE(std::atoi(said.c_str() + said.find("(frame ", line) + 7), 362) << said.substr(line, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(GrellSaves, GrellKillBossStart, ::testing::Range(1, SAVES_ACROSS_THE_START + 1));
