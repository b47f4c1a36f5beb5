#pragma once
// A purchase record of the Amazon store: the purchase token, the product id, the receipt id
// and the store's user id. This platform never makes one; listeners receive null.

#include "core/strings/CString.h"

struct CAmazonPurchase
{
    CString purchaseToken;
    CString productId;
    CString receiptId;
    CString userId;
};
