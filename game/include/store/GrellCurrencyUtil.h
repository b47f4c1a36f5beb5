#pragma once
// The codes of the two virtual currencies and which one a code names.

#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

class GrellCurrencyUtil
{
public:
    static const CString SOFT_CURRENCY;
    static const CString HARD_CURRENCY;
    static const CStringId SOFT_CURRENCY_ID;
    static const CStringId HARD_CURRENCY_ID;

    // Exact comparisons: lower case is another code; null is none.
    static bool IsSoftCurrency(const char* code);
    static bool IsHardCurrency(const char* code);
};
