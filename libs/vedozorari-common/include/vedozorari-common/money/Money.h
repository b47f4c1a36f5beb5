#pragma once
// An amount of one currency in hundredths of its unit: "VHC" or "VSC" for the platform's
// currencies, or the code the platform store gives for a real-money price.

#include "core/strings/CString.h"

namespace Vedozorari
{
class Money
{
public:
    Money() : cents(0) {}
    // The code is copied.
    Money(long long cents, const char* currency) : cents(cents), currency(currency) {}

    long long GetCents() const { return cents; }
    // Never null.
    const char* GetCurrency() const { return currency.IsNull() ? "" : currency.Get(); }

private:
    long long cents;
    CString currency;
};
} // namespace Vedozorari
