#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari/currency/CCurrencyLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vedozorari;

namespace
{
const long long USER = 7;

SCurrencyChange Uncertain(SCurrencyChange::EKind kind, int hard, int soft)
{
    SCurrencyChange change;
    change.kind = kind;
    change.state = SCurrencyChange::STATE_UNKNOWN;
    change.user = USER;
    change.hard = hard;
    change.soft = soft;
    return change;
}

CCurrencyLedger::SBalances Balances(int hard, int soft)
{
    CCurrencyLedger::SBalances balances;
    balances.hard = hard;
    balances.soft = soft;
    return balances;
}
} // namespace

// A read is explained by which uncertain changes were booked: exactly when one choice alone
// gives it, else by the nearest, of equal ones the kindest to the player (a payout sent again,
// a purchase delivered), then the one booking fewer.
TEST(CurrencyLedger, AReadIsExplainedByTheChangesItShowsBooked)
{
    const SCurrencyChange::EKind PAYOUT = SCurrencyChange::KIND_PAYOUT;
    const SCurrencyChange::EKind PURCHASE = SCurrencyChange::KIND_PURCHASE;
    const struct
    {
        const char* what;
        std::vector<SCurrencyChange> changes;
        bool hardUnknown;
        CCurrencyLedger::SBalances read;
        // One per change: booked or not.
        std::vector<bool> booked;
        bool exact;
    } cases[] = {
        {"payout booked", {Uncertain(PAYOUT, 0, 50)}, false, Balances(20, 1050), {true}, true},
        {"payout not booked", {Uncertain(PAYOUT, 0, 50)}, false, Balances(20, 1000), {false}, true},
        {"payout and more", {Uncertain(PAYOUT, 0, 50)}, false, Balances(20, 1040), {true}, false},
        {"halfway: sent again", {Uncertain(PAYOUT, 0, 50)}, false, Balances(20, 1025), {false}, false},
        {"payout and purchase both",
         {Uncertain(PAYOUT, 0, 50), Uncertain(PURCHASE, 0, -500)},
         false,
         Balances(20, 550),
         {true, true},
         true},
        {"purchase alone",
         {Uncertain(PAYOUT, 0, 50), Uncertain(PURCHASE, 0, -500)},
         false,
         Balances(20, 500),
         {false, true},
         true},
        {"gold purchase booked", {Uncertain(PURCHASE, -9, 0)}, false, Balances(11, 1000), {true}, true},
        {"gold purchase not booked", {Uncertain(PURCHASE, -9, 0)}, false, Balances(20, 1000), {false}, true},
        {"gold after a validation: delivered", {Uncertain(PURCHASE, -9, 0)}, true, Balances(31, 1000), {true}, false},
        {"equal and opposite: booking fewer",
         {Uncertain(PAYOUT, 0, 50), Uncertain(PURCHASE, 0, -50)},
         false,
         Balances(20, 1000),
         {false, false},
         false},
        {"two alike, one booked",
         {Uncertain(PAYOUT, 0, 50), Uncertain(PAYOUT, 0, 50)},
         false,
         Balances(20, 1050),
         {true, false},
         false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        CCurrencyLedger ledger;
        ledger.Confirm(USER, Balances(20, 1000));
        if (row.hardUnknown)
            ledger.SetHardUnknown();
        std::vector<int> ids;
        for (const SCurrencyChange& change : row.changes)
            ids.push_back(ledger.Add(change));
        // Changes of another user and changes not sent take no part.
        SCurrencyChange other = Uncertain(PAYOUT, 0, 7);
        other.user = USER + 1;
        ledger.Add(other);
        SCurrencyChange unsent = Uncertain(PAYOUT, 0, 3);
        unsent.state = SCurrencyChange::STATE_UNSENT;
        ledger.Add(unsent);

        const CCurrencyLedger::SExplanation explanation = ledger.Explain(USER, row.read);
        EXPECT_EQ(row.exact, explanation.exact);
        std::vector<int> booked;
        std::vector<int> notBooked;
        for (size_t i = 0; i < ids.size(); ++i)
            (row.booked[i] ? booked : notBooked).push_back(ids[i]);
        EXPECT_EQ(booked, explanation.booked);
        EXPECT_EQ(notBooked, explanation.notBooked);
        EXPECT_TRUE(ledger.HasUncertain(USER));
    }
}

TEST(CurrencyLedger, ShownBalancesAddWhatIsNotKnownBookedOfTheUserAndThoseOfNobody)
{
    CCurrencyLedger ledger;
    ledger.Confirm(USER, Balances(20, 1000));
    ledger.Add(Uncertain(SCurrencyChange::KIND_PURCHASE, -9, 0));
    SCurrencyChange nobodys = Uncertain(SCurrencyChange::KIND_PAYOUT, 0, 50);
    nobodys.user = 0;
    nobodys.state = SCurrencyChange::STATE_UNSENT;
    ledger.Add(nobodys);
    SCurrencyChange other = Uncertain(SCurrencyChange::KIND_PAYOUT, 0, 70);
    other.user = USER + 1;
    ledger.Add(other);
    const CCurrencyLedger::SBalances shown = ledger.Shown(USER, -20);
    EXPECT_EQ(11, shown.hard);
    EXPECT_EQ(1030, shown.soft);
    // The first user to send it makes it theirs.
    ASSERT_NE(nullptr, ledger.NextToSend(USER));
    EXPECT_EQ(USER, ledger.NextToSend(USER)->user);
    EXPECT_EQ(1070, ledger.Shown(USER + 1, 0).soft);
}

// An account given a new core user id takes along the changes it never sent; one sent may have
// been booked for the old id and stays with it, as do other users' changes.
TEST(CurrencyLedger, ChangesMovedToAnotherUserAreOnlyThoseNeverSent)
{
    CCurrencyLedger ledger;
    SCurrencyChange unsent = Uncertain(SCurrencyChange::KIND_PAYOUT, 0, 50);
    unsent.state = SCurrencyChange::STATE_UNSENT;
    const int unsentId = ledger.Add(unsent);
    const int sentId = ledger.Add(Uncertain(SCurrencyChange::KIND_PAYOUT, 0, 70));
    const int purchaseId = ledger.Add(Uncertain(SCurrencyChange::KIND_PURCHASE, -3, 0));
    SCurrencyChange other = unsent;
    other.user = USER + 5;
    const int otherId = ledger.Add(other);

    ledger.MoveUnsent(USER, USER + 1);
    EXPECT_EQ(USER + 1, ledger.Find(unsentId)->user);
    EXPECT_EQ(USER, ledger.Find(sentId)->user);
    EXPECT_EQ(USER, ledger.Find(purchaseId)->user);
    EXPECT_EQ(USER + 5, ledger.Find(otherId)->user);
    EXPECT_EQ(50, ledger.Shown(USER + 1, 0).soft);
    EXPECT_EQ(70, ledger.Shown(USER, 0).soft);
    EXPECT_EQ(-3, ledger.Shown(USER, 0).hard);
}

// Written and read back, a change that was on its way is uncertain: the run that sent it may
// have ended before its answer. A purchase is never sent from the ledger, so it is uncertain
// too; entries of no known kind are dropped.
TEST(CurrencyLedger, WrittenAndReadBackItKeepsEverythingAndWhatWasSentIsUncertain)
{
    CCurrencyLedger ledger;
    ledger.Confirm(USER, Balances(20, 1000));
    SCurrencyChange unsent = Uncertain(SCurrencyChange::KIND_PAYOUT, 0, 50);
    unsent.state = SCurrencyChange::STATE_UNSENT;
    unsent.details = "post,,3";
    unsent.type = 13000;
    unsent.levelId = 3;
    unsent.levelScore = 4500;
    const int first = ledger.Add(unsent);
    SCurrencyChange sent = Uncertain(SCurrencyChange::KIND_DELTA, 0, -500);
    sent.state = SCurrencyChange::STATE_SENT;
    sent.type = 101;
    sent.subType = 5024;
    const int second = ledger.Add(sent);
    const int third = ledger.Add(Uncertain(SCurrencyChange::KIND_PURCHASE, -9, 0));
    ledger.Remove(third);
    const int fourth = ledger.Add(Uncertain(SCurrencyChange::KIND_PURCHASE, -9, 0));

    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    ledger.AddToJsonNode(root);
    CCurrencyLedger read;
    read.FromJsonObject(root);
    EXPECT_TRUE(read.IsConfirmed(USER));
    EXPECT_EQ(1000, read.GetBase().soft);
    ASSERT_EQ(3u, read.GetChanges().size());
    EXPECT_EQ(first, read.GetChanges()[0].id);
    EXPECT_EQ(SCurrencyChange::STATE_UNSENT, read.GetChanges()[0].state);
    EXPECT_EQ("post,,3", read.GetChanges()[0].details);
    EXPECT_EQ(13000, read.GetChanges()[0].type);
    EXPECT_EQ(3, read.GetChanges()[0].levelId);
    EXPECT_EQ(4500, read.GetChanges()[0].levelScore);
    EXPECT_EQ(0, read.GetChanges()[1].levelId);
    EXPECT_EQ(second, read.GetChanges()[1].id);
    EXPECT_EQ(SCurrencyChange::STATE_UNKNOWN, read.GetChanges()[1].state);
    EXPECT_EQ(SCurrencyChange::KIND_DELTA, read.GetChanges()[1].kind);
    EXPECT_EQ(5024, read.GetChanges()[1].subType);
    EXPECT_EQ(fourth, read.GetChanges()[2].id);
    EXPECT_EQ(-9, read.GetChanges()[2].hard);
    // Ids go on from the highest one ever given.
    EXPECT_GT(read.Add(SCurrencyChange()), fourth);
}

// A payout names the level result it was earned by, for its user and for whoever a change made
// with nobody signed in goes to; a ledger written before payouts named one reads as naming none.
TEST(CurrencyLedger, PayoutsNameTheLevelResultsTheyWereEarnedBy)
{
    CCurrencyLedger ledger;
    SCurrencyChange mine = Uncertain(SCurrencyChange::KIND_PAYOUT, 0, 10);
    mine.levelId = 1;
    mine.levelScore = 100;
    ledger.Add(mine);
    SCurrencyChange nobodys = mine;
    nobodys.user = 0;
    nobodys.levelId = 2;
    ledger.Add(nobodys);
    SCurrencyChange others = mine;
    others.user = USER + 1;
    others.levelId = 3;
    ledger.Add(others);
    ledger.Add(Uncertain(SCurrencyChange::KIND_PAYOUT, 0, 100));
    const std::vector<std::pair<int, int>> results = ledger.LevelResults(USER);
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ(std::make_pair(1, 100), results[0]);
    EXPECT_EQ(std::make_pair(2, 100), results[1]);

    Json::CJsonParser parser;
    const std::string older = "{\"pending\":[{\"id\":1,\"kind\":\"payout\",\"sent\":false,\"user\":7,\"hard\":0,"
                              "\"soft\":10,\"details\":\"Post,,1\",\"type\":1,\"subType\":0}],\"nextChangeId\":2}";
    ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(older.data()),
                                        static_cast<int>(older.size())));
    CCurrencyLedger read;
    read.FromJsonObject(*parser.GetRoot());
    ASSERT_EQ(1u, read.GetChanges().size());
    EXPECT_EQ(10, read.GetChanges()[0].soft);
    EXPECT_TRUE(read.LevelResults(USER).empty());
}
