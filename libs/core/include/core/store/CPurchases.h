#pragma once
// The (product id, receipt) pairs the store has delivered, in the order added; the store checks
// new receipts against them so that a receipt is delivered only once.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

class CPurchase
{
public:
    CPurchase(const char* productId, const char* receipt) : productId(productId), receipt(receipt) {}

    const char* GetProductId() const { return productId.Get(); }
    const char* GetReceipt() const { return receipt.Get(); }

private:
    CString productId;
    CString receipt;
};

class CPurchases
{
public:
    CPurchases() {}
    ~CPurchases();
    CPurchases(const CPurchases&) = delete;
    CPurchases& operator=(const CPurchases&) = delete;

    // Ignored when either text is null or the same pair is already held.
    void AddPurchase(const char* productId, const char* receipt);
    void Clear();
    bool ContainsReceipt(const char* receipt) const;

    int GetCount() const { return purchases.GetSize(); }
    const CPurchase& GetPurchase(int index) const { return *purchases[index]; }

private:
    CVector<CPurchase*> purchases;
};
