#pragma once
// A completed store purchase waiting for the backend to validate it; owns all its texts.

#include "core/store/CStore.h"
#include "core/strings/CString.h"
#include "vedozorari/product/CProductPackage.h"

struct SPendingPurchaseData
{
    CString productId;
    // Price paid in hundredths (App Store only).
    long long cents = 0;
    // The price's currency code (App Store only).
    CString currency;
    // App Store and Google Play.
    CString receipt;
    // Google Play.
    CString signature;
    // Amazon store.
    CString purchaseToken;
    CString amazonUserId;
    Vedozorari::ProductPackageType packageType = 0;
    CString transactionId;
    CString placement;
    CStore::EStoreBackend storeBackend = CStore::STORE_BACKEND_APP_STORE;
};
