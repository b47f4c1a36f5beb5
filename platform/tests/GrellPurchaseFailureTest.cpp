// Purchases that fail, as a player meets them: every selling dialog answers again afterwards, and
// a purchase whose answer is lost is checked before the player is told anything.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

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
