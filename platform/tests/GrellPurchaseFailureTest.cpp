// Purchases that fail, as a player meets them: every selling dialog answers again afterwards, and
// a purchase whose answer is lost is checked before the player is told anything.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace GrellSessionSupport;

namespace
{
// Boss level 4 from the map (levels 1 to 3 won): the soft currency's lesson, then the difficulty
// dialog, Medium (500 beans) tapped at frame 360.
const char* const TO_THE_BOSS_DIALOG = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n300 tap button_green\n";
const char* const MEDIUM = "boss_difficulty_button_2";
const char* const HARD = "boss_difficulty_button_1";

std::string Balances(long long player, int soft, int hard)
{
    return "\"" + std::to_string(player) + "\": {\"soft\": " + std::to_string(soft) +
           ", \"hard\": " + std::to_string(hard) + "}";
}

int Charges(TestBackend& backend) { return Occurrences(backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""); }
} // namespace

// The boss difficulty dialog after each way its purchase fails online: not enough beans (the shop
// opened for them closed), declined by the backend, and lost with the balances read as not
// charged. Its buttons answer again: a second tap on Medium is charged
// once and starts the level once, or the free Hard starts it without a charge.
TEST(GrellPurchaseFailure, TheBossDifficultyDialogAnswersAgainAfterEachFailedPurchase)
{
    const struct
    {
        const char* name;
        int beans;
        // A scripted answer to the first purchase, or a line that closes what the failure shows.
        const char* answer;
        const char* afterFailure;
        const char* again;
        int charges;
        int beansLeft;
    } cases[] = {
        {"not enough beans", 100, nullptr, "420 tap button_close\n", HARD, 0, 100},
        {"declined", 1000,
         "{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":{\"productPackageTypeId\":5301,\"status\":\"not_enough_money\"}}",
         "", MEDIUM, 2, 500},
        {"lost, read as not charged", 1000,
         "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-32000,\"message\":\"busy\"}}", "", MEDIUM, 2, 500},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestBackend backend;
        ASSERT_NE(backend.Port(), 0);
        TempFolder folder;
        const std::string bundle = MakeBundle(folder, backend.Port());
        const long long player = PlayerWithLevelsWon(backend, folder, bundle, 0, 3);
        ASSERT_NE(player, 0);
        ASSERT_FALSE(
            Control(backend, "POST", "/_control/balance",
                    "{\"user\":" + std::to_string(player) + ",\"soft\":" + std::to_string(row.beans) + ",\"hard\":0}")
                .empty());
        if (row.answer != nullptr)
        {
            ASSERT_TRUE(backend.QueueAnswer("AppProductApi.purchaseFromVorn", row.answer));
        }
        const std::string script =
            folder.Write("boss.txt", std::string(TO_THE_BOSS_DIALOG) + "360 tap " + MEDIUM + "\n" + row.afterFailure +
                                         "600 tap " + row.again + "\n800 box Turns\n");
        const SRun run = RunGrell(folder, bundle, std::string("--headless --seed 1 --frames 801 --input ") + script);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
        EXPECT_EQ(Occurrences(run.errors, "the medium difficulty is chosen"), row.again == MEDIUM ? 2 : 1)
            << run.errors;
        // The level plays: its moves are on screen.
        EXPECT_TRUE(LastBoxOf(run.output, "Turns").found) << run.output;
        EXPECT_EQ(Charges(backend), row.charges) << backend.Calls("AppProductApi.purchaseFromVorn");
        EXPECT_EQ(Occurrences(run.errors, "difficulty is paid for; the level starts"), row.again == MEDIUM ? 1 : 0)
            << run.errors;
        const std::string store = Control(backend, "GET", "/_control/store");
        EXPECT_TRUE(Contains(store, Balances(player, row.beansLeft, 0))) << store;
        EXPECT_EQ(Occurrences(backend.Calls("AppStarLevelGameRoundApi.startGame"), "\"method\""), 1);
    }
}

// A gold-bar pack bought in the shop through the local store whose validation answer is lost
// (the backend credited it): validated again before the player is told anything, it reads as
// added, never as "no gold bars added"; credited once on both sides.
TEST(GrellPurchaseFailure, AGoldPackWhoseValidationAnswerIsLostIsValidatedAgainAndReadsAsAdded)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const long long player = PlayerWithLevelsWon(backend, folder, bundle, 0, 0);
    ASSERT_NE(player, 0);
    ASSERT_TRUE(backend.QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchasedInStore\"}"));
    const std::string shop = folder.Write("shop.txt", "60 tap PlayButton\n160 tap AddHardCurrencyInputButton\n"
                                                      "260 tap button_buy\n600 texts\n");
    const SRun run = RunGrell(folder, bundle, "--headless --seed 1 --frames 601 --input " + shop);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "validated again")) << run.errors;
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchasedInStore"), "\"method\""), 2);
    EXPECT_TRUE(Contains(run.output, " payment.currencyAdded.title.hardCurrency\n")) << run.output;
    EXPECT_FALSE(Contains(run.output, "payment.currencyAdded.title.hardCurrency.failed")) << run.output;
    EXPECT_FALSE(Contains(run.output, "payment.item.description.failed")) << run.output;
    const std::string store = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, Balances(player, 1000, 10))) << store;
    EXPECT_TRUE(Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":10,"))
        << KeptText(folder, "virtual-currency.dat");
    const std::string receipts = KeptText(folder, "pendingReceipts.dat", player);
    EXPECT_TRUE(receipts.empty() || receipts == "[]") << receipts;
}

namespace
{
enum class EFailure
{
    // Without a network: nothing reaches the backend.
    OFFLINE,
    // Too few bars or beans online: the shop opens for them and is closed.
    TOO_POOR,
    // The backend's answer: not bought.
    DECLINED,
    // The answer lost, and the balances read as not charged.
    LOST,
    // The local store that stands in for the platform store declines or fails the pack.
    STORE_DECLINED,
    STORE_FAILED,
};

enum class EDialog
{
    BOSS,
    BOOSTERS_PANEL,
    LEVEL_DIALOG,
    EXTRA_MOVES,
    NO_LIVES,
    LIVES_SHOP,
    LOCK,
    BEAN_SHOP,
    GOLD_SHOP,
};

// A dialog that sells, as a player reaches it, and what its purchase delivers.
struct SSellingDialog
{
    int lastWon;
    // Lines that open the dialog; its buy button is tapped at buyAt.
    const char* open;
    int buyAt;
    const char* buy;
    // What opens it again once it has gone (nullptr: it stays open), and how long before its buy
    // button answers.
    const char* reopen;
    int reopenDelay;
    // What closes the outcome of a purchase bought (nullptr: nothing shows one).
    const char* closeOutcome;
    // The package's price and the currency it is paid in.
    int price;
    bool bars;
    // The kept file (of the player, or of the device when device is set) that shows the purchase
    // delivered, by a part it holds; with no file, a line of the run's log.
    const char* kept;
    bool device;
    const char* delivered;
};

SSellingDialog Dialog(EDialog dialog)
{
    switch (dialog)
    {
    case EDialog::BOSS:
        return {3,       TO_THE_BOSS_DIALOG,
                360,     MEDIUM,
                nullptr, 0,
                nullptr, 500,
                false,   nullptr,
                false,   "difficulty is paid for; the level starts"};
    case EDialog::BOOSTERS_PANEL:
        // Level 8 with the tractor's lesson done and no tractor left.
        return {
            7,
            "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 tap GoalSwipeView\n400 tap BoosterButton1\n",
            480,
            "button_buy",
            "BoosterButton1",
            80,
            "button_continue",
            1,
            true,
            "boosters.dat",
            false,
            "\"typeId\":6109,\"amount\":1,"};
    case EDialog::LEVEL_DIALOG:
        return {2,
                "80 tap PlayButton\n150 tap MapGlow\n230 tap booster1\n",
                320,
                "button_buy",
                "booster1",
                90,
                "button_continue",
                1,
                true,
                "boosters.dat",
                false,
                "\"typeId\":6105,\"amount\":1,"};
    case EDialog::EXTRA_MOVES:
        // A level of one move, out of moves after its one swap.
        return {0,
                "60 tap GoalSwipeView\n150 down 169 649\n152 up 169 649\n160 down 169 716\n162 up 169 716\n",
                500,
                "buy_button",
                nullptr,
                0,
                "button_continue",
                1,
                true,
                nullptr,
                false,
                nullptr};
    case EDialog::NO_LIVES:
        // Bought, the lives start the level, which takes one.
        return {2,       "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n",
                300,     "button_buy",
                nullptr, 0,
                nullptr, 9,
                true,    "lifedto.dat",
                false,   "\"lives\":4,"};
    case EDialog::LIVES_SHOP:
        return {2,
                "60 tap PlayButton\n160 tap AddLivesInputButton\n",
                260,
                "button_buy",
                "AddLivesInputButton",
                100,
                "button_continue",
                9,
                true,
                "lifedto.dat",
                false,
                "\"lives\":5,"};
    case EDialog::LOCK:
        // Its dialog stays open after a failure; what a purchase bought shows stays to the end.
        return {10,      "80 tap PlayButton\n150 tap CollaborationBlock\n",
                220,     "CollaborationDialogView/BuyButton",
                nullptr, 0,
                nullptr, 9,
                true,    nullptr,
                false,   " payment.collaboration.title\n"};
    case EDialog::BEAN_SHOP:
        return {0,
                "60 tap PlayButton\n160 tap AddSoftCurrencyInputButton\n",
                260,
                "button_buy",
                "AddSoftCurrencyInputButton",
                100,
                "button_continue",
                10,
                true,
                "virtual-currency.dat",
                true,
                "\"softCurrencyAmount\":2000,"};
    case EDialog::GOLD_SHOP:
        return {0,
                "60 tap PlayButton\n160 tap AddHardCurrencyInputButton\n",
                260,
                "button_buy",
                "AddHardCurrencyInputButton",
                100,
                "button_continue",
                0,
                true,
                "virtual-currency.dat",
                true,
                "\"hardCurrencyAmount\":10,"};
    }
    return {};
}

struct SSellingCase
{
    const char* name;
    EDialog dialog;
    EFailure failure;
    // What closes what the failure shows (empty: nothing to close).
    const char* closeFailure;
    // The button that buys, when the failure shows before the dialog's own (offline, a top bar
    // button shows "No network" instead of its shop; a price never read, a grey button).
    const char* buy = nullptr;
    // The dialog stays open after this failure.
    bool staysOpen = false;
};

std::string Frame(int frame, const std::string& line) { return std::to_string(frame) + " " + line + "\n"; }

std::string PackageAnswer(const char* status)
{
    return std::string("{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":{\"productPackageTypeId\":0,\"status\":\"") + status +
           "\"}}";
}

class GrellSellingDialog : public ::testing::TestWithParam<SSellingCase>
{
};
} // namespace

// Each dialog that sells, after each way its purchase fails: what the failure shows is closed,
// the dialog (opened again where the failure closed it) answers its buy button, and that second
// purchase is charged once and delivered once. Offline the second purchase fails the same way
// and nothing is charged; too poor, the shop opened for the missing bars sells them and the
// purchase then goes through.
TEST_P(GrellSellingDialog, AnswersAfterAFailedPurchaseAndSellsOnceMore)
{
    const SSellingCase& row = GetParam();
    const SSellingDialog dialog = Dialog(row.dialog);
    const bool offline = row.failure == EFailure::OFFLINE;
    const bool poor = row.failure == EFailure::TOO_POOR;
    const bool store = row.failure == EFailure::STORE_DECLINED || row.failure == EFailure::STORE_FAILED;
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    std::string bundle = MakeBundle(folder, backend.Port());
    std::string arguments = "--headless --seed 1";
    if (row.dialog == EDialog::EXTRA_MOVES)
        arguments += " --level " + LEVELS + "failed/level1.json";
    const long long player = PlayerWithLevelsWon(backend, folder, bundle, 0, dialog.lastWon);
    ASSERT_NE(player, 0);
    // Enough for one purchase, or too little for it.
    const int bars = dialog.bars ? (poor ? 0 : dialog.price) : 0;
    const int beans = dialog.bars ? 1000 : (poor || offline ? 100 : dialog.price);
    const std::string balances = "{\"user\":" + std::to_string(player) + ",\"soft\":" + std::to_string(beans) +
                                 ",\"hard\":" + std::to_string(bars) + "}";
    ASSERT_FALSE(Control(backend, "POST", "/_control/balance", balances).empty());
    if (offline)
    {
        arguments += " --offline";
        ASSERT_TRUE(Keep(folder, "virtual-currency.dat",
                         "{\"fileVersion\":1,\"hardCurrencyAmount\":" + std::to_string(bars) +
                             ",\"softCurrencyAmount\":" + std::to_string(beans) + ",\"softCurrencyOfflineDelta\":0}"));
    }
    if (row.dialog == EDialog::BOOSTERS_PANEL)
    {
        ASSERT_TRUE(KeepLessonsDone(folder, "10"));
        std::string boosters = KeptText(folder, "boosters.dat", player);
        const std::string tractor = "\"typeId\":6109,\"amount\":1,";
        const size_t at = boosters.find(tractor);
        ASSERT_NE(at, std::string::npos) << boosters;
        ASSERT_TRUE(Keep(folder, "boosters.dat", boosters.replace(at, tractor.size(), "\"typeId\":6109,\"amount\":0,"),
                         player));
    }
    if (row.dialog == EDialog::NO_LIVES || row.dialog == EDialog::LIVES_SHOP)
    {
        ASSERT_TRUE(Keep(folder, "lifedto.dat",
                         "{\"lastUpdated\":" + std::to_string(std::time(nullptr)) +
                             ",\"lives\":0,\"timeToNextRegeneration\":1800,\"immortal\":false}",
                         player));
    }
    if (row.failure == EFailure::DECLINED)
    {
        ASSERT_TRUE(backend.QueueAnswer("AppProductApi.purchaseFromVorn", PackageAnswer("not_enough_money")));
    }
    if (row.failure == EFailure::LOST)
    {
        ASSERT_TRUE(
            backend.QueueAnswer("AppProductApi.purchaseFromVorn",
                                "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-32000,\"message\":\"busy\"}}"));
    }
    if (store)
    {
        folder.Write("data/store_settings.json", row.failure == EFailure::STORE_DECLINED
                                                     ? "{\"purchaseAnswer\": \"decline\"}"
                                                     : "{\"purchaseAnswer\": \"fail\", \"failureCode\": 5}");
    }

    std::string open = dialog.open;
    int buyAt = dialog.buyAt;
    const char* buy = row.buy != nullptr ? row.buy : dialog.buy;
    // The top bar's button itself answers the failure: nothing opens in between.
    const bool fromTopBar = row.buy != nullptr && std::string(dialog.open).find(row.buy) != std::string::npos;
    if (fromTopBar)
    {
        open = "60 tap PlayButton\n";
        buyAt = 160;
    }
    std::string script = open + Frame(buyAt, std::string("tap ") + buy) + Frame(buyAt + 90, "texts");
    if (row.closeFailure[0] != '\0')
        script += Frame(buyAt + 100, std::string("tap ") + row.closeFailure);
    int again = buyAt + 200;
    if (dialog.reopen != nullptr && !row.staysOpen && !fromTopBar)
    {
        script += Frame(again, std::string("tap ") + dialog.reopen);
        again += dialog.reopenDelay;
    }
    script += Frame(again, std::string("tap ") + buy) + Frame(again + 90, "texts");
    if (poor)
    {
        script += Frame(again + 100, "tap button_buy");
        again += 150;
    }
    const char* closeAgain = offline || store ? row.closeFailure : dialog.closeOutcome;
    if (closeAgain != nullptr && closeAgain[0] != '\0')
        script += Frame(again + 100, std::string("tap ") + closeAgain);
    const int end = again + 200;
    script += Frame(end, "texts") + Frame(end, "box Turns") + Frame(end, "texts Turns");
    const SRun run =
        RunGrell(folder, bundle,
                 arguments + " --frames " + std::to_string(end + 1) + " --input " + folder.Write("sell.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << script << run.errors << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.errors)) << run.errors;
    // What the failure shows, and what the second tap on the buy button brings: the failure
    // again (offline, refused by the store), the shop again (too poor), or the purchase.
    const std::string failure = row.closeFailure;
    const std::string shown = failure == "FacebookConnexionView/CloseButton" ? " connexion.title.noNetwork\n"
                              : poor                                         ? " payment.buy.hardCurrency\n"
                                                                             : " payment.item.description.failed\n";
    EXPECT_EQ(Occurrences(run.output, shown), offline || store || poor ? 2 : 1) << shown << "\n" << run.output;

    // Charged and delivered once, or (offline, refused by the store) not at all.
    const int sold = offline || store ? 0 : 1;
    const int vornCalls = row.dialog == EDialog::GOLD_SHOP ? 0 : offline ? 0 : poor ? 1 : 2;
    EXPECT_EQ(Charges(backend), vornCalls) << backend.Calls("AppProductApi.purchaseFromVorn");
    const int validations = poor || (row.dialog == EDialog::GOLD_SHOP && sold == 1) ? 1 : 0;
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchasedInStore"), "\"method\""), validations)
        << backend.Calls("AppProductApi.purchasedInStore");
    int hardLeft = bars;
    int softLeft = beans;
    if (sold == 1)
    {
        hardLeft += (poor ? 10 : 0) - (dialog.bars ? dialog.price : 0) + (row.dialog == EDialog::GOLD_SHOP ? 10 : 0);
        softLeft += (dialog.bars ? 0 : -dialog.price) + (row.dialog == EDialog::BEAN_SHOP ? 1000 : 0);
    }
    const std::string kept = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(kept, Balances(player, softLeft, hardLeft))) << kept;
    if (dialog.kept != nullptr)
    {
        const std::string text = KeptText(folder, dialog.kept, dialog.device ? 0 : player);
        EXPECT_EQ(Contains(text, dialog.delivered), sold == 1) << text;
    }
    else if (dialog.delivered != nullptr)
    {
        EXPECT_EQ(Contains(run.errors + run.output, dialog.delivered), sold == 1) << run.errors << run.output;
    }
    if (row.dialog == EDialog::EXTRA_MOVES && sold == 1)
    {
        EXPECT_EQ(MovesShown(run.output), 5) << run.output;
    }
}

const SSellingCase SELLING_CASES[] = {
    {"BossOfflineTooPoor", EDialog::BOSS, EFailure::OFFLINE, "FacebookConnexionView/CloseButton"},
    {"BoostersPanelOffline", EDialog::BOOSTERS_PANEL, EFailure::OFFLINE, "button_continue"},
    {"BoostersPanelTooPoor", EDialog::BOOSTERS_PANEL, EFailure::TOO_POOR, "button_close"},
    {"BoostersPanelDeclined", EDialog::BOOSTERS_PANEL, EFailure::DECLINED, "button_continue"},
    {"BoostersPanelLost", EDialog::BOOSTERS_PANEL, EFailure::LOST, "button_continue"},
    {"LevelDialogOffline", EDialog::LEVEL_DIALOG, EFailure::OFFLINE, "button_continue"},
    {"LevelDialogTooPoor", EDialog::LEVEL_DIALOG, EFailure::TOO_POOR, "button_close"},
    {"LevelDialogDeclined", EDialog::LEVEL_DIALOG, EFailure::DECLINED, "button_continue"},
    {"LevelDialogLost", EDialog::LEVEL_DIALOG, EFailure::LOST, "button_continue"},
    {"ExtraMovesOffline", EDialog::EXTRA_MOVES, EFailure::OFFLINE, "FacebookConnexionView/CloseButton",
     "buy_button_offline"},
    {"ExtraMovesTooPoor", EDialog::EXTRA_MOVES, EFailure::TOO_POOR, "button_close"},
    {"ExtraMovesDeclined", EDialog::EXTRA_MOVES, EFailure::DECLINED, "button_continue"},
    {"ExtraMovesLost", EDialog::EXTRA_MOVES, EFailure::LOST, "button_continue"},
    {"NoLivesOffline", EDialog::NO_LIVES, EFailure::OFFLINE, "button_continue"},
    {"NoLivesTooPoor", EDialog::NO_LIVES, EFailure::TOO_POOR, "button_close"},
    {"NoLivesDeclined", EDialog::NO_LIVES, EFailure::DECLINED, "button_continue"},
    {"NoLivesLost", EDialog::NO_LIVES, EFailure::LOST, "button_continue"},
    {"LivesShopOffline", EDialog::LIVES_SHOP, EFailure::OFFLINE, "FacebookConnexionView/CloseButton",
     "AddLivesInputButton"},
    {"LivesShopTooPoor", EDialog::LIVES_SHOP, EFailure::TOO_POOR, "button_close"},
    {"LivesShopDeclined", EDialog::LIVES_SHOP, EFailure::DECLINED, "button_continue"},
    {"LivesShopLost", EDialog::LIVES_SHOP, EFailure::LOST, "button_continue"},
    {"LockOffline", EDialog::LOCK, EFailure::OFFLINE, "button_continue"},
    {"LockTooPoor", EDialog::LOCK, EFailure::TOO_POOR, "button_close"},
    {"LockDeclined", EDialog::LOCK, EFailure::DECLINED, "button_continue"},
    {"LockLost", EDialog::LOCK, EFailure::LOST, "button_continue"},
    {"BeanShopOffline", EDialog::BEAN_SHOP, EFailure::OFFLINE, "FacebookConnexionView/CloseButton",
     "AddSoftCurrencyInputButton"},
    {"BeanShopTooPoor", EDialog::BEAN_SHOP, EFailure::TOO_POOR, "button_close", nullptr, true},
    {"BeanShopDeclined", EDialog::BEAN_SHOP, EFailure::DECLINED, "button_continue"},
    {"BeanShopLost", EDialog::BEAN_SHOP, EFailure::LOST, "button_continue"},
    {"GoldShopOffline", EDialog::GOLD_SHOP, EFailure::OFFLINE, "FacebookConnexionView/CloseButton",
     "AddHardCurrencyInputButton"},
    {"GoldShopDeclinedByTheStore", EDialog::GOLD_SHOP, EFailure::STORE_DECLINED, "button_continue"},
    {"GoldShopFailedByTheStore", EDialog::GOLD_SHOP, EFailure::STORE_FAILED, "button_continue"},
};

INSTANTIATE_TEST_SUITE_P(GrellPurchaseFailure, GrellSellingDialog, ::testing::ValuesIn(SELLING_CASES),
                         [](const ::testing::TestParamInfo<SSellingCase>& info) { return info.param.name; });
