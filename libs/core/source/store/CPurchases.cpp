/*
 * Keeps a list of purchases as pairs of product id and receipt. The list owns its heap objects, so
 * Clear deletes each one before it drops the pointers, and the destructor relies on it.
 */
#include "core/store/CPurchases.h"

#include <cstring>

CPurchases::~CPurchases() { Clear(); }

// Ignores null arguments and a pair already present; the same receipt under another product id is
// still added.
void CPurchases::AddPurchase(const char* productId, const char* receipt)
{
    if (productId == nullptr || receipt == nullptr)
        return;
    for (int i = 0; i < purchases.GetSize(); ++i)
    {
        if (std::strcmp(purchases[i]->GetProductId(), productId) == 0 &&
            std::strcmp(purchases[i]->GetReceipt(), receipt) == 0)
            return;
    }
    purchases.PushBack(new CPurchase(productId, receipt));
}

void CPurchases::Clear()
{
    for (int i = 0; i < purchases.GetSize(); ++i)
        delete purchases[i];
    purchases.Clear();
}

bool CPurchases::ContainsReceipt(const char* receipt) const
{
    if (receipt == nullptr)
        return false;
    for (int i = 0; i < purchases.GetSize(); ++i)
    {
        if (std::strcmp(purchases[i]->GetReceipt(), receipt) == 0)
            return true;
    }
    return false;
}
