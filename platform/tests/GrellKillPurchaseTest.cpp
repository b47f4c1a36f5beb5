// Each kind of purchase made online as a player makes it, the run killed right after one of the
// kept files it writes from the purchase's tap on, then restarted on the same documents folder
// until the backend's answers have settled there: what was charged is delivered exactly once,
// what was not is not delivered, and nothing is charged twice.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
// The backend's balances of the player.
struct SBalances
{
    SBalances(TestBackend& backend, long long player)
    {
        const SJson store(Control(backend, "GET", "/_control/store"));
        const Json::CJsonNode* own = Member(Member(store.Root(), "balances"), std::to_string(player).c_str());
        soft = Integer(own, "soft");
        hard = Integer(own, "hard");
        validated = Elements(Member(store.Root(), "validated")).size();
    }
    long long soft = -1;
    long long hard = -1;
    size_t validated = 0;
};

// The kept balances equal the backend's, and no currency change or store receipt waits.
bool Settled(const TempFolder& folder, TestBackend& backend, long long player)
{
    const SJson kept(KeptText(folder, "virtual-currency.dat"));
    const SBalances server(backend, player);
    const std::string receipts = KeptText(folder, "pendingReceipts.dat", player);
    return kept.Root() != nullptr && Elements(Member(kept.Root(), "pending")).empty() &&
           Integer(kept.Root(), "hardCurrencyAmount") == server.hard &&
           Integer(kept.Root(), "softCurrencyAmount") == server.soft && (receipts.empty() || receipts == "[]");
}

// The deliveries of the package a kept file records.
int DeliveriesKept(const TempFolder& folder, const char* file, long long player, long long package)
{
    const SJson kept(KeptText(folder, file, player));
    int count = 0;
    for (const Json::CJsonNode* delivery : Elements(Member(kept.Root(), "deliveredPurchases")))
        count += Integer(delivery, "package") == package ? 1 : 0;
    return count;
}

// The amount of a booster kept; -1 when none is kept.
long long BoosterKept(const TempFolder& folder, long long player, long long type)
{
    const SJson kept(KeptText(folder, "boosters.dat", player));
    for (const Json::CJsonNode* booster : Elements(Member(kept.Root(), "localState")))
    {
        if (Integer(booster, "typeId") == type)
            return Integer(booster, "amount");
    }
    return -1;
}

long long LivesKept(const TempFolder& folder, long long player)
{
    const SJson kept(KeptText(folder, "lifedto.dat", player));
    return Integer(kept.Root(), "lives");
}

// The first parameter of each currency purchase the backend received: its package.
std::vector<long long> PackagesBought(TestBackend& backend)
{
    std::vector<long long> packages;
    const SJson calls(backend.Calls("AppProductApi.purchaseFromVorn"));
    for (const Json::CJsonNode* call : Elements(calls.Root()))
    {
        const std::vector<const Json::CJsonNode*> parameters = Elements(Member(call, "params"));
        packages.push_back(parameters.empty() ? -1 : Integer(parameters[0]));
    }
    return packages;
}

struct SKilledPlayer
{
    TestBackend backend;
    TempFolder folder;
    std::string bundle;
    long long id = 0;
};

// What a kind's purchase delivers, as the player's side keeps it after the restarts.
enum EDelivery
{
    // A booster of the type, and the delivery's record in boosters.dat.
    BOOSTER,
    // "+5 moves": its record in boosters.dat; the booster is kept unused (one) or was used up in
    // the killed level.
    MOVES,
    // Five lives (one before), and the delivery's record in lifedto.dat.
    LIVES,
    // The lock's level, 11, open.
    LOCK,
    // The backend's beans.
    BEANS,
    // A store pack: its receipt validated once (the payment, queued or approved, is the store's
    // to finish), and the backend's gold.
    STORE,
};

// A kind of purchase: how its player is made, the script that buys it (the purchase tapped at
// tapFrame), the frames of the run and the kept files written from the tap through the delivery
// shown.
struct SKind
{
    const char* name;
    std::function<bool(SKilledPlayer&)> make;
    std::string script;
    int tapFrame;
    int frames;
    int saves;
    EDelivery delivery;
    // Gold bars it costs (a store pack: none), and the booster it delivers.
    int price;
    long long booster;
};
// Menu, the map's next station, its dialog's first booster slot, the buy dialog's buy button, and
// the outcome closed: the whirlwind for a gold bar.
const char LEVEL_DIALOG_BOOSTER[] =
    "80 tap PlayButton\n150 tap MapGlow\n230 tap booster1\n320 tap button_buy\n420 tap button_continue\n";

// Level 8 from the map: its one tractor driven along row 6 (column 3's cell tapped), the used-up
// tractor tapped once the board has settled, bought on the dialog that offers it, and the outcome
// closed.
const char BOOSTERS_PANEL_BOOSTER[] =
    "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 tap GoalSwipeView\n400 tap BoosterButton1\n"
    "480 down 236 648\n482 up 236 648\n560 tap AcceptButton\n1000 tap BoosterButton1\n1090 tap button_buy\n"
    "1210 tap button_continue\n";

// Menu, station 1, its dialog's Play, the goals banner, the one-move level's only swap; then "+5
// moves" bought on the out-of-moves offer and the outcome closed.
const char FIVE_MOVES[] = "80 tap PlayButton\n"
                          "150 down 270 843\n152 up 270 843\n"
                          "220 tap PlayButton\n"
                          "280 down 270 100\n281 up 270 100\n"
                          "370 down 169 649\n372 up 169 649\n"
                          "380 down 169 716\n382 up 169 716\n"
                          "720 tap buy_button\n920 tap button_continue\n";

bool WithLevelsWon(SKilledPlayer& player, int goldBars, int lastWon)
{
    player.bundle = MakeBundle(player.folder, player.backend.Port());
    player.id = PlayerWithLevelsWon(player.backend, player.folder, player.bundle, goldBars, lastWon);
    return player.id != 0;
}

bool OnFirstRun(SKilledPlayer& player, const std::string& bundle)
{
    player.bundle = bundle;
    if (bundle.empty() ||
        RunGrell(player.folder, bundle,
                 "--headless --frames 240 --input " + player.folder.Write("map.txt", "60 tap PlayButton\n"))
                .status != 0)
        return false;
    const SJson store(Control(player.backend, "GET", "/_control/store"));
    const std::vector<const Json::CJsonNode*> accounts = Elements(Member(store.Root(), "accounts"));
    player.id = accounts.empty() ? 0 : Integer(accounts[0]);
    return player.id != 0 && !Control(player.backend, "POST", "/_control/balance",
                                      "{\"user\":" + std::to_string(player.id) + ",\"soft\":1000,\"hard\":10}")
                                  .empty();
}

bool WithFewLives(SKilledPlayer& player)
{
    if (!WithLevelsWon(player, 10, 2))
        return false;
    std::string lives = KeptText(player.folder, "lifedto.dat", player.id);
    const size_t five = lives.find("\"lives\":5,");
    return five != std::string::npos &&
           Keep(player.folder, "lifedto.dat", lives.replace(five, 10, "\"lives\":1,"), player.id);
}

const std::vector<SKind>& Kinds()
{
    static const std::vector<SKind> kinds = {
        {"LevelDialogBooster", [](SKilledPlayer& p) { return WithLevelsWon(p, 1, 2); }, LEVEL_DIALOG_BOOSTER, 320, 500,
         5, BOOSTER, 1, 6105},
        {"BoostersPanelBooster",
         [](SKilledPlayer& p) { return WithLevelsWon(p, 100, 7) && KeepLessonsDone(p.folder, "10"); },
         BOOSTERS_PANEL_BOOSTER, 1090, 1300, 5, BOOSTER, 1, 6109},
        {"FiveMoves",
         [](SKilledPlayer& p) {
             return OnFirstRun(p, MakeBundleWithLevels(p.folder, p.backend, {{1, LEVELS + "failed/level1.json"}}));
         },
         FIVE_MOVES, 720, 1000, 6, MOVES, 1, 6100},
        {"LivesRefill", WithFewLives,
         "60 tap PlayButton\n160 tap AddLivesButton\n260 tap button_buy\n360 tap button_continue\n", 260, 500, 5, LIVES,
         9, 0},
        // The lock's purchase is answered and delivered in the frame after the tap (saves 1 to 12);
        // the saves of the frames after it are the opened level's, not the purchase's.
        {"Lock", [](SKilledPlayer& p) { return WithLevelsWon(p, 10, 10); },
         "80 tap PlayButton\n150 tap CollaborationBlock\n220 tap CollaborationDialogView/BuyButton\n", 220, 400, 12,
         LOCK, 9, 0},
        {"BeanPack", [](SKilledPlayer& p) { return OnFirstRun(p, MakeBundle(p.folder, p.backend.Port())); },
         "60 tap PlayButton\n160 tap AddSoftCurrencyInputButton\n260 tap button_buy\n", 260, 500, 4, BEANS, 10, 0},
        {"GoldPack", [](SKilledPlayer& p) { return OnFirstRun(p, MakeBundle(p.folder, p.backend.Port())); },
         "60 tap PlayButton\n160 tap AddHardCurrencyInputButton\n260 tap button_buy\n", 260, 500, 9, STORE, 0, 0},
    };
    return kinds;
}

struct SRow
{
    size_t kind;
    int save;
};

void PrintTo(const SRow& row, std::ostream* out) { *out << Kinds()[row.kind].name << ", save " << row.save; }

class GrellKillPurchase : public ::testing::TestWithParam<SRow>
{
};
} // namespace

// The purchase tapped and the run killed right after the save the row names: after the restarts
// online the backend charged it at most once, and what it charged is delivered exactly once on
// the player's side, what it did not is not.
TEST_P(GrellKillPurchase, IsDeliveredOnceIfChargedAfterAKillAfterTheSave)
{
    const SKind& kind = Kinds()[GetParam().kind];
    SKilledPlayer player;
    ASSERT_NE(player.backend.Port(), 0);
    ASSERT_TRUE(kind.make(player)) << Control(player.backend, "GET", "/_control/store");
    const SBalances before(player.backend, player.id);
    const std::string script = player.folder.Write(
        "buy.txt", kind.script + std::to_string(kind.tapFrame) + " kill-after-save " + std::to_string(GetParam().save));
    const SRun killed = RunGrell(player.folder, player.bundle,
                                 "--headless --seed 1 --frames " + std::to_string(kind.frames) + " --input " + script);
    ASSERT_NE(killed.status, 0) << "the run was not killed\n" << killed.errors;
    const size_t said = killed.errors.find("save " + std::to_string(GetParam().save) + " (frame ");
    ASSERT_NE(said, std::string::npos) << killed.errors;
    SCOPED_TRACE(killed.errors.substr(said, killed.errors.find('\n', said) - said));

    const auto settled = [&]
    {
        return Settled(player.folder, player.backend, player.id) &&
               (kind.delivery != STORE || SBalances(player.backend, player.id).validated > 0);
    };
    const std::string map = player.folder.Write("map.txt", "60 tap PlayButton\n");
    for (int run = 0; run < 3 && !(run > 0 && settled()); ++run)
    {
        const SRun restart = RunGrell(player.folder, player.bundle, "--headless --frames 400 --input " + map);
        ASSERT_EQ(restart.status, 0) << restart.errors;
    }
    const SBalances after(player.backend, player.id);
    EXPECT_TRUE(settled()) << KeptText(player.folder, "virtual-currency.dat")
                           << Control(player.backend, "GET", "/_control/store");

    const std::vector<long long> packages = PackagesBought(player.backend);
    EXPECT_LE(packages.size(), kind.delivery == STORE ? 0u : 1u)
        << player.backend.Calls("AppProductApi.purchaseFromVorn");
    if (kind.delivery == STORE)
    {
        EXPECT_EQ(after.validated, 1u) << Control(player.backend, "GET", "/_control/store");
        EXPECT_EQ(after.hard, before.hard + 10);
        return;
    }
    const long long spent = before.hard - after.hard;
    ASSERT_TRUE(spent == 0 || spent == kind.price) << "spent " << spent;
    const int charged = spent == kind.price ? 1 : 0;
    EXPECT_LE(charged, static_cast<int>(packages.size()));
    const long long package = packages.empty() ? -1 : packages[0];
    switch (kind.delivery)
    {
    case BOOSTER:
        EXPECT_EQ(DeliveriesKept(player.folder, "boosters.dat", player.id, package), charged);
        EXPECT_EQ(BoosterKept(player.folder, player.id, kind.booster), charged)
            << KeptText(player.folder, "boosters.dat", player.id);
        break;
    case MOVES:
        EXPECT_EQ(DeliveriesKept(player.folder, "boosters.dat", player.id, package), charged)
            << KeptText(player.folder, "boosters.dat", player.id);
        EXPECT_LE(BoosterKept(player.folder, player.id, kind.booster), charged)
            << KeptText(player.folder, "boosters.dat", player.id);
        break;
    case LIVES:
        EXPECT_EQ(DeliveriesKept(player.folder, "lifedto.dat", player.id, package), charged);
        EXPECT_EQ(LivesKept(player.folder, player.id), charged == 1 ? 5 : 1)
            << KeptText(player.folder, "lifedto.dat", player.id);
        break;
    case LOCK:
        EXPECT_EQ(Contains(KeptText(player.folder, "level-progression.dat", player.id),
                           "{\"id\":11,\"score\":0,\"stars\":0,\"locked\":false,"),
                  charged == 1)
            << KeptText(player.folder, "level-progression.dat", player.id);
        break;
    case BEANS:
        EXPECT_EQ(after.soft, before.soft + 1000 * charged);
        break;
    case STORE:
        break;
    }
}

namespace
{
std::vector<SRow> Rows()
{
    std::vector<SRow> rows;
    for (size_t kind = 0; kind < Kinds().size(); ++kind)
    {
        for (int save = 1; save <= Kinds()[kind].saves; ++save)
            rows.push_back({kind, save});
    }
    return rows;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(GrellSaves, GrellKillPurchase, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SRow>& info) {
                             return std::string(Kinds()[info.param.kind].name) + "_" + std::to_string(info.param.save);
                         });
