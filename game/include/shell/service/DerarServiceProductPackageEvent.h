#pragma once
// A purchase of a product package started, completed or failed at the game services.

#include "vedozorari-common/items/ProductPackageType.h"
#include "wexmoorcommon/flash/Event.h"

class DerarServiceProductPackageEvent : public Flash::Event
{
public:
    static constexpr CStringId PRODUCT_PACKAGE_BUY_STARTED{
        "DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED"};
    static constexpr CStringId PRODUCT_PACKAGE_BUY_COMPLETE{
        "DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE"};
    static constexpr CStringId PRODUCT_PACKAGE_BUY_FAILED{
        "DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED"};

    DerarServiceProductPackageEvent(const CStringId& type, Vedozorari::ProductPackageType productPackageType)
        : Flash::Event(type), productPackageType(productPackageType)
    {
    }

    Vedozorari::ProductPackageType GetProductPackageType() const { return productPackageType; }

    Vedozorari::ProductPackageType productPackageType;
};
