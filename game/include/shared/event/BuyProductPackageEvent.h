#pragma once
// A purchase of a product package is asked for (TRY_BUY) or carried out (BUY), with where it was
// offered; FAILED tells a screen that the purchase it asked for came to nothing.

#include "core/base/SP.h"
#include "vedozorari-common/items/ProductPackageType.h"
#include "wexmoorcommon/flash/Event.h"

class ProductPlacement;

class BuyProductPackageEvent : public Flash::Event
{
public:
    static constexpr CStringId TRY_BUY{"BuyProductPackageEvent::TRY_BUY"};
    static constexpr CStringId BUY{"BuyProductPackageEvent::BUY"};
    static constexpr CStringId FAILED{"BuyProductPackageEvent::FAILED"};

    BuyProductPackageEvent(const CStringId& type, Vedozorari::ProductPackageType productPackageType,
                           const SP<ProductPlacement>& productPlacement)
        : Flash::Event(type), productPackageType(productPackageType), productPlacement(productPlacement)
    {
    }

    Vedozorari::ProductPackageType productPackageType;
    SP<ProductPlacement> productPlacement;
};
