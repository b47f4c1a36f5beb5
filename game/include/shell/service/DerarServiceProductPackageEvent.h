#pragma once
// A purchase of a product package started, completed or failed at the game services. A completed
// booster purchase that credited no booster (paid for, nothing arrived) is marked undelivered.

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

    DerarServiceProductPackageEvent(const CStringId& type, Vedozorari::ProductPackageType productPackageType,
                                    bool delivered = true)
        : Flash::Event(type), productPackageType(productPackageType), delivered(delivered)
    {
    }

    Vedozorari::ProductPackageType GetProductPackageType() const { return productPackageType; }
    bool IsDelivered() const { return delivered; }

    Vedozorari::ProductPackageType productPackageType;
    bool delivered;
};
