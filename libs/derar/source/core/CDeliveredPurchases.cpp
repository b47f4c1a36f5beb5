/*
 * Keeps a bounded list of delivered purchases, oldest first, and moves it to and from JSON. Add is
 * the one way in, also for entries read back by FromJsonObject, so the ticket rule and the size
 * limit hold for both. AddToJsonNode and ToMemberText write the same member, one as nodes and one
 * as text.
 */
#include "derar/core/CDeliveredPurchases.h"

#include "json/CJsonNode.h"

#include <climits>
#include <cstdio>

namespace Derar
{
const char* const CDeliveredPurchases::MEMBER = "deliveredPurchases";

namespace
{
bool ReadInt(const Json::CJsonNode* object, const char* name, int& value)
{
    const Json::CJsonNode* node = object->GetObjectValue(name);
    // The range is tested before the cast, so 3000000000 is refused instead of wrapping. On
    // failure value is left as it was.
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_INTEGER || node->GetInteger() < 0 ||
        node->GetInteger() > INT_MAX)
        return false;
    value = static_cast<int>(node->GetInteger());
    return true;
}
} // namespace

void CDeliveredPurchases::Add(const SDeliveredPurchase& purchase)
{
    if (purchase.ticket <= 0)
        return;
    purchases.push_back(purchase);
    // One entry comes in at a time, so dropping the single oldest one is enough to return to KEPT.
    if (static_cast<int>(purchases.size()) > KEPT)
        purchases.erase(purchases.begin());
}

// Both numbers must match. The pointer leads into the vector, so a later Add or FromJsonObject can
// invalidate it.
const SDeliveredPurchase* CDeliveredPurchases::Find(int ticket, int package) const
{
    for (const SDeliveredPurchase& purchase : purchases)
    {
        if (purchase.ticket == ticket && purchase.package == package)
            return &purchase;
    }
    return nullptr;
}

void CDeliveredPurchases::AddToJsonNode(Json::CJsonNode& object) const
{
    if (purchases.empty())
        return;
    Json::CJsonNode* list = object.AddObjectValue(MEMBER, Json::CJsonNode::JSON_ARRAY);
    for (const SDeliveredPurchase& purchase : purchases)
    {
        Json::CJsonNode* node = list->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        node->AddObjectValue("ticket", purchase.ticket);
        node->AddObjectValue("package", purchase.package);
        if (purchase.levelId > 0)
            node->AddObjectValue("levelId", purchase.levelId);
    }
}

// Starts with a comma because it is appended after another member of an open object: ticket 5,
// package 2 and no level give ,"deliveredPurchases":[{"ticket":5,"package":2}]. An empty list adds
// nothing at all.
std::string CDeliveredPurchases::ToMemberText() const
{
    if (purchases.empty())
        return "";
    std::string text = std::string(",\"") + MEMBER + "\":[";
    for (size_t i = 0; i < purchases.size(); ++i)
    {
        // The longest element, with three 11-character numbers and a leading comma, takes 67
        // characters, so it fits.
        char element[96];
        if (purchases[i].levelId > 0)
            std::snprintf(element, sizeof(element), "%s{\"ticket\":%d,\"package\":%d,\"levelId\":%d}", i > 0 ? "," : "",
                          purchases[i].ticket, purchases[i].package, purchases[i].levelId);
        else
            std::snprintf(element, sizeof(element), "%s{\"ticket\":%d,\"package\":%d}", i > 0 ? "," : "",
                          purchases[i].ticket, purchases[i].package);
        text += element;
    }
    return text + "]";
}

void CDeliveredPurchases::FromJsonObject(const Json::CJsonNode* object)
{
    purchases.clear();
    const Json::CJsonNode* list = object != nullptr && object->GetType() == Json::CJsonNode::JSON_OBJECT
                                      ? object->GetObjectValue(MEMBER)
                                      : nullptr;
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
        return;
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        SDeliveredPurchase purchase;
        if (element == nullptr || element->GetType() != Json::CJsonNode::JSON_OBJECT ||
            !ReadInt(element, "ticket", purchase.ticket) || !ReadInt(element, "package", purchase.package))
            continue;
        // The result is ignored because the level is optional: without it levelId keeps its
        // initial value.
        ReadInt(element, "levelId", purchase.levelId);
        Add(purchase);
    }
}
} // namespace Derar
