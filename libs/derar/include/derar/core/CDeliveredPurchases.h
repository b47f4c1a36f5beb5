#pragma once
// The purchases a kept file holds the delivery of, each written in the same write as what it
// delivered (boosters, lives, the life a paid level start took): a run ended before the
// purchase's charge was forgotten is told at its next start that the delivery was kept, and
// delivers nothing twice. Only the latest few are kept; an older one's charge was forgotten long
// before.

#include <string>
#include <vector>

namespace Json
{
class CJsonNode;
}

namespace Derar
{
struct SDeliveredPurchase
{
    // The currency ledger's ticket of the purchase and its package.
    int ticket = 0;
    int package = 0;
    // A paid level start: the level; 0 for any other delivery.
    int levelId = 0;
};

class CDeliveredPurchases
{
public:
    static const int KEPT = 8;
    static const char* const MEMBER;

    // The oldest goes once more than KEPT are held; a ticket of 0 is not kept.
    void Add(const SDeliveredPurchase& purchase);
    // Null when none of that ticket and package is held.
    const SDeliveredPurchase* Find(int ticket, int package) const;
    bool IsEmpty() const { return purchases.empty(); }
    void Clear() { purchases.clear(); }

    // Member MEMBER added to the object (nothing while none is held).
    void AddToJsonNode(Json::CJsonNode& object) const;
    // The same as JSON text, ",\"MEMBER\":[...]", to append to an object's members; empty while
    // none is held.
    std::string ToMemberText() const;
    // Reads MEMBER of the object; elements that are not whole are passed over.
    void FromJsonObject(const Json::CJsonNode* object);

private:
    std::vector<SDeliveredPurchase> purchases;
};
} // namespace Derar
