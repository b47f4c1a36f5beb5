#pragma once
// One offer of the currency shop: the package, its price texts ready to show, what it
// delivers and the stickers it wears.

#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "vedozorari-common/items/ProductPackageType.h"
#include "vedozorari-common/money/Money.h"

struct PaymentInfo
{
    // The kind every shop offer carries with its purchase.
    static constexpr unsigned int OFFER_KIND = 2194907591u;

    Vedozorari::ProductPackageType productPackageType = 0;
    CStringId offerKind;
    CStringId priceCurrency;
    CString priceText;
    CString oldPriceText;
    // 0 is no discount.
    int discountPercent = 0;
    Vedozorari::Money delivered;
    bool bestValue = false;
    bool youNeed = false;
    bool mostPopular = false;
};
