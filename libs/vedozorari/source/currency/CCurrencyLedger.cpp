/*
 * Keeps the last confirmed balances together with the currency changes not yet settled, and
 * derives from both what the player sees. A change is added unsent, handed out by NextToSend, and
 * becomes unknown if its answer is lost. Explain then compares newly read balances with the base
 * to decide which unknown changes were booked. The caller marks changes as sent, removes settled
 * ones and confirms the new base. Everything is saved as JSON, so that open changes survive a
 * restart.
 */
#include "vedozorari/currency/CCurrencyLedger.h"

#include "json/CJsonNode.h"
#include "vedozorari-common/rpc/RpcJson.h"

#include <climits>
#include <cstdlib>

namespace Vedozorari
{
namespace
{
// Indexed by EKind, so the order must match the enum. The names are also written to the saved
// file: renaming one makes older entries of that kind unreadable, and they are skipped on loading.
const char* const KIND_NAMES[] = {"payout", "delta", "purchase"};

// A sum that stays within int: balances may sit at the edge of the range.
int Sum(int amount, long long delta)
{
    // The addition is done in 64 bits because an int overflow is undefined. For example,
    // 2147483640 plus 100 becomes 2147483647.
    const long long sum = static_cast<long long>(amount) + delta;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

bool IsInteger(const Json::CJsonNode* node)
{
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_INTEGER;
}
} // namespace

// Replaces the base but leaves the pending changes alone. Changes already contained in these
// balances must be removed by the caller, or Shown counts them twice.
void CCurrencyLedger::Confirm(long long user, const SBalances& balances)
{
    confirmed = true;
    confirmedUser = user;
    hardUnknown = false;
    base = balances;
}

// Meant for a change that is now booked; while it also stays in the list, Shown includes it twice.
void CCurrencyLedger::AddToConfirmed(int hard, int soft)
{
    base.hard = Sum(base.hard, hard);
    base.soft = Sum(base.soft, soft);
}

int CCurrencyLedger::Add(SCurrencyChange change)
{
    // The ledger chooses the id and overwrites the caller's. Callers should keep this id rather
    // than a pointer, since adding or removing changes can invalidate pointers into the list.
    change.id = nextId++;
    changes.push_back(change);
    return change.id;
}

int CCurrencyLedger::AddFirst(SCurrencyChange change)
{
    change.id = nextId++;
    // Sending follows the list order, not the ids, so this change goes out before older ones
    // although its id is the highest.
    changes.insert(changes.begin(), change);
    return change.id;
}

SCurrencyChange* CCurrencyLedger::Find(int id)
{
    for (SCurrencyChange& change : changes)
    {
        if (change.id == id)
            return &change;
    }
    return nullptr;
}

void CCurrencyLedger::Remove(int id)
{
    for (size_t i = 0; i < changes.size(); ++i)
    {
        if (changes[i].id == id)
        {
            changes.erase(changes.begin() + static_cast<long>(i));
            return;
        }
    }
}

SCurrencyChange* CCurrencyLedger::NextToSend(long long user)
{
    for (SCurrencyChange& change : changes)
    {
        // Purchases are left out because their manager sends them itself.
        if (change.state == SCurrencyChange::STATE_UNSENT && change.kind != SCurrencyChange::KIND_PURCHASE &&
            IsMine(change, user))
        {
            // The change is tied to the account it will be sent for. Its state stays unsent, so
            // the same change is returned again until the caller marks it as sent.
            change.user = user;
            return &change;
        }
    }
    return nullptr;
}

bool CCurrencyLedger::HasUncertain(long long user) const
{
    for (const SCurrencyChange& change : changes)
    {
        // A change still waiting for its answer does not count here; it does so once ForgetSent
        // has made it unknown.
        if (change.state == SCurrencyChange::STATE_UNKNOWN && IsMine(change, user))
            return true;
    }
    return false;
}

bool CCurrencyLedger::HasUnsent(long long user) const
{
    for (const SCurrencyChange& change : changes)
    {
        // Unsent purchases count as well, so a true result does not mean that NextToSend will find
        // something.
        if (change.state == SCurrencyChange::STATE_UNSENT && IsMine(change, user))
            return true;
    }
    return false;
}

std::vector<std::pair<int, int>> CCurrencyLedger::LevelResults(long long user) const
{
    std::vector<std::pair<int, int>> results;
    for (const SCurrencyChange& change : changes)
    {
        // The state plays no part, and a level id of 0 marks a change without a level. Several
        // results for one level are all returned, in list order.
        if (change.levelId > 0 && IsMine(change, user))
            results.emplace_back(change.levelId, change.levelScore);
    }
    return results;
}

CCurrencyLedger::SBalances CCurrencyLedger::Shown(long long user, int offlineDelta) const
{
    // Changes count whatever their state, so a spent amount disappears at once. With a soft base
    // of 100, an offline delta of 20 and a pending -30, the player sees 90.
    SBalances shown = base;
    shown.soft = Sum(shown.soft, offlineDelta);
    for (const SCurrencyChange& change : changes)
    {
        if (!IsMine(change, user))
            continue;
        shown.hard = Sum(shown.hard, change.hard);
        shown.soft = Sum(shown.soft, change.soft);
    }
    return shown;
}

// Every choice of booked changes is tried (there are few: each lost answer is settled at the
// next read). The read moved by exactly one choice's sum is explained by it. When none or
// several give it, something else moved the balances too: the nearest choice is taken, and of
// equally near ones the kindest to the player (a payout sent again rather than dropped, a
// purchase delivered rather than dropped), then the one booking fewer.
CCurrencyLedger::SExplanation CCurrencyLedger::Explain(long long user, const SBalances& read) const
{
    std::vector<const SCurrencyChange*> uncertain;
    for (const SCurrencyChange& change : changes)
    {
        // The limit keeps the number of choices small, as it doubles with each change. Changes
        // beyond it appear in neither result list and stay unknown for a later read.
        if (change.state == SCurrencyChange::STATE_UNKNOWN && IsMine(change, user) &&
            static_cast<int>(uncertain.size()) < MAX_EXPLAINED)
            uncertain.push_back(&change);
    }
    const long long movedHard = static_cast<long long>(read.hard) - base.hard;
    const long long movedSoft = static_cast<long long>(read.soft) - base.soft;
    // Bit i of a choice stands for uncertain[i]. With no uncertain change there is one choice, the
    // empty one, which is exact only if the balances did not move.
    const unsigned int choices = 1u << uncertain.size();
    unsigned int best = 0;
    long long bestDistance = -1;
    long long bestKindness = 0;
    int bestCount = 0;
    int exactMatches = 0;
    // Say the soft base is 100, the read 70, and changes of -30 and -50 are uncertain. The balance
    // moved by -30, so the four choices lie 30, 0, 20 and 50 away. The second wins: -30 was
    // booked, -50 was not.
    for (unsigned int choice = 0; choice < choices; ++choice)
    {
        long long hard = 0;
        long long soft = 0;
        long long kindness = 0;
        int count = 0;
        for (size_t i = 0; i < uncertain.size(); ++i)
        {
            if ((choice & (1u << i)) == 0)
                continue;
            hard += uncertain[i]->hard;
            soft += uncertain[i]->soft;
            // Booking a payout lowers the kindness and booking a cost raises it. If a payout of 10
            // is uncertain and the balance rose by 5, both choices are 5 away, and the payout
            // counts as not booked.
            kindness -= static_cast<long long>(uncertain[i]->hard) + uncertain[i]->soft;
            ++count;
        }
        // While the hard balance of the base is unknown, its movement says nothing, so only the
        // soft one is compared.
        const long long distance = (hardUnknown ? 0 : std::llabs(movedHard - hard)) + std::llabs(movedSoft - soft);
        if (distance == 0)
            ++exactMatches;
        // The starting distance of -1 makes the first choice win. On a full tie the earlier choice
        // stays.
        const bool better =
            bestDistance < 0 || distance < bestDistance ||
            (distance == bestDistance && (kindness > bestKindness || (kindness == bestKindness && count < bestCount)));
        if (better)
        {
            best = choice;
            bestDistance = distance;
            bestKindness = kindness;
            bestCount = count;
        }
    }
    SExplanation explanation;
    // Two uncertain payouts of 10 and a rise of 10 give two exact matches, so the result is not
    // called exact even though its distance is 0.
    explanation.exact = exactMatches == 1;
    for (size_t i = 0; i < uncertain.size(); ++i)
        ((best & (1u << i)) != 0 ? explanation.booked : explanation.notBooked).push_back(uncertain[i]->id);
    return explanation;
}

// For calls whose answers will no longer come. They may or may not have been booked, so they must
// not simply be sent again; Explain settles them.
void CCurrencyLedger::ForgetSent()
{
    for (SCurrencyChange& change : changes)
    {
        if (change.state == SCurrencyChange::STATE_SENT)
            change.state = SCurrencyChange::STATE_UNKNOWN;
    }
}

void CCurrencyLedger::MoveUnsent(long long from, long long to)
{
    for (SCurrencyChange& change : changes)
    {
        // Changes that were sent stay with the old account, because they may already be booked
        // there.
        if (change.state == SCurrencyChange::STATE_UNSENT && change.user == from)
            change.user = to;
    }
}

void CCurrencyLedger::AddToJsonNode(Json::CJsonNode& object) const
{
    Json::CJsonNode* node = object.AddObjectValue("base", Json::CJsonNode::JSON_OBJECT);
    node->AddObjectValue("confirmed", confirmed);
    node->AddObjectValue("user", confirmedUser);
    node->AddObjectValue("hard", base.hard);
    node->AddObjectValue("soft", base.soft);
    node->AddObjectValue("hardUnknown", hardUnknown);
    Json::CJsonNode* list = object.AddObjectValue("pending", Json::CJsonNode::JSON_ARRAY);
    for (const SCurrencyChange& change : changes)
    {
        Json::CJsonNode* node = list->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        node->AddObjectValue("id", change.id);
        node->AddObjectValue("kind", KIND_NAMES[change.kind]);
        // A call on its way when the file is written may be booked by the time it is read.
        node->AddObjectValue("sent", change.state != SCurrencyChange::STATE_UNSENT);
        node->AddObjectValue("user", change.user);
        node->AddObjectValue("hard", change.hard);
        node->AddObjectValue("soft", change.soft);
        node->AddObjectValue("details", change.details.c_str());
        node->AddObjectValue("type", change.type);
        node->AddObjectValue("subType", change.subType);
        if (change.levelId > 0)
        {
            node->AddObjectValue("levelId", change.levelId);
            node->AddObjectValue("levelScore", change.levelScore);
        }
    }
    // Saved separately because the change with the highest id may already be gone, and its id must
    // not be given out again.
    object.AddObjectValue("nextChangeId", nextId);
}

void CCurrencyLedger::FromJsonObject(const Json::CJsonNode& object)
{
    const Json::CJsonNode* node = object.GetObjectValue("base");
    base.hard = RpcJson::ReadInt(node, "hard");
    base.soft = RpcJson::ReadInt(node, "soft");
    // The flag alone is not enough: a base with a missing or non-integer balance is loaded as
    // unconfirmed.
    confirmed = RpcJson::ReadBool(node, "confirmed") && IsInteger(RpcJson::Member(node, "hard")) &&
                IsInteger(RpcJson::Member(node, "soft"));
    confirmedUser = RpcJson::ReadInt64(node, "user");
    hardUnknown = RpcJson::ReadBool(node, "hardUnknown");
    changes.clear();
    nextId = 1;
    const Json::CJsonNode* list = object.GetObjectValue("pending");
    if (list != nullptr && list->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        for (const Json::CJsonNode* element : *list->GetArray())
        {
            SCurrencyChange change;
            change.id = RpcJson::ReadInt(element, "id");
            const std::string kind = RpcJson::AsText(RpcJson::Member(element, "kind"));
            bool known = false;
            for (int k = 0; k < 3; ++k)
            {
                if (kind == KIND_NAMES[k])
                {
                    change.kind = static_cast<SCurrencyChange::EKind>(k);
                    known = true;
                }
            }
            // An entry of no known kind cannot be sent or settled.
            if (!known || change.id <= 0 || change.id == INT_MAX)
                continue;
            // A purchase is only ever sent by its manager.
            change.state = RpcJson::ReadBool(element, "sent") || change.kind == SCurrencyChange::KIND_PURCHASE
                               ? SCurrencyChange::STATE_UNKNOWN
                               : SCurrencyChange::STATE_UNSENT;
            change.user = RpcJson::ReadInt64(element, "user");
            change.hard = RpcJson::ReadInt(element, "hard");
            change.soft = RpcJson::ReadInt(element, "soft");
            change.details = RpcJson::AsText(RpcJson::Member(element, "details"));
            change.type = RpcJson::ReadInt(element, "type");
            change.subType = RpcJson::ReadInt(element, "subType");
            change.levelId = RpcJson::ReadInt(element, "levelId");
            change.levelScore = RpcJson::ReadInt(element, "levelScore");
            changes.push_back(change);
            // The next id must lie above every loaded one. Ids 4 and 9 give 10; a stored value of
            // 7 leaves it at 10, while 12 raises it to 12.
            nextId = change.id >= nextId ? change.id + 1 : nextId;
        }
    }
    const int stored = RpcJson::ReadInt(&object, "nextChangeId");
    nextId = stored > nextId ? stored : nextId;
}
} // namespace Vedozorari
