#pragma once
// A shop entry's buy button was pressed: where the shop was offered and the entry's offer,
// which is valid only while the event is dispatched.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

class ProductPlacement;
struct PaymentInfo;

class PaymentDialogViewEvent : public Flash::Event
{
public:
    static constexpr CStringId BUY_BUTTON_CLICKED{"PaymentDialogViewEvent::BUY_BUTTON_CLICKED"};

    PaymentDialogViewEvent(const CStringId& type, const SP<ProductPlacement>& placement, const PaymentInfo* info)
        : Flash::Event(type), placement(placement), info(info)
    {
    }

    SP<ProductPlacement> placement;
    const PaymentInfo* info;
};
