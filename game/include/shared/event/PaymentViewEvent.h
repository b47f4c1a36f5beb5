/*
 * Carries a type id and three public fields that a listener reads directly. The constructor stores
 * the type unchecked, so the sender's choice of constant alone decides whether the event is one of
 * the four show requests or the closed notice, and all three values must be given in either case.
 */
#pragma once
// Asks the shell to open one of its payment dialogs, or tells that the payment dialog closed.

#include "core/base/SP.h"
#include "vedozorari-common/items/ProductPackageType.h"
#include "wexmoorcommon/flash/Event.h"

class ProductPlacement;

class PaymentViewEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_PAYMENT_VIEW_HARD_CURRENCY{"PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY"};
    static constexpr CStringId SHOW_PAYMENT_VIEW_SOFT_CURRENCY{"PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY"};
    static constexpr CStringId PAYMENT_VIEW_CLOSED{"PaymentViewEvent::PAYMENT_VIEW_CLOSED"};
    static constexpr CStringId SHOW_BUY_BOOSTER_VIEW{"PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW"};
    static constexpr CStringId SHOW_BUY_LIVES_VIEW{"PaymentViewEvent::SHOW_BUY_LIVES_VIEW"};

    PaymentViewEvent(const CStringId& type, Vedozorari::ProductPackageType productPackageType,
                     const SP<ProductPlacement>& productPlacement, int value)
        : Flash::Event(type), productPackageType(productPackageType), productPlacement(productPlacement), value(value)
    {
    }

    Vedozorari::ProductPackageType productPackageType;
    // The event keeps its own SP, copied as given and not tested for null here.
    SP<ProductPlacement> productPlacement;
    int value;
};
