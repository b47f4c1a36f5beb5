#pragma once
// A purchase of a product package started, completed or failed at the game services, or lost its
// answer and is being checked. A completed booster purchase that credited no booster (paid for,
// nothing arrived) is marked undelivered; a failure whose charge could not be told in time is
// marked checking (it is delivered later if it was charged).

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
    static constexpr CStringId PRODUCT_PACKAGE_BUY_CHECKING{
        "DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_CHECKING"};

    DerarServiceProductPackageEvent(const CStringId& type, Vedozorari::ProductPackageType productPackageType,
                                    bool delivered = true, bool checking = false)
        : Flash::Event(type), productPackageType(productPackageType), delivered(delivered), checking(checking)
    {
    }

    Vedozorari::ProductPackageType GetProductPackageType() const { return productPackageType; }
    bool IsDelivered() const { return delivered; }
    bool IsChecking() const { return checking; }

    Vedozorari::ProductPackageType productPackageType;
    bool delivered;
    bool checking;
};
