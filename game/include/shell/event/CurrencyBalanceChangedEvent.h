#pragma once
// The player's currency balances changed; both values are those after the change.

#include "wexmoorcommon/flash/Event.h"

class CurrencyBalanceChangedEvent : public Flash::Event
{
public:
    static constexpr CStringId CHANGED{"CurrencyBalanceChangedEvent::CHANGED"};

    CurrencyBalanceChangedEvent(const CStringId& type, unsigned int softCurrencyBalance,
                                unsigned int hardCurrencyBalance)
        : Flash::Event(type), softCurrencyBalance(softCurrencyBalance), hardCurrencyBalance(hardCurrencyBalance)
    {
    }

    unsigned int softCurrencyBalance;
    unsigned int hardCurrencyBalance;
};
