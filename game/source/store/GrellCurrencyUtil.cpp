/*
 * Recognises the soft and hard currency by their codes; the match is exact and case-sensitive, and
 * a null code is neither of the two.
 */
#include "store/GrellCurrencyUtil.h"

#include <cstring>

const CString GrellCurrencyUtil::SOFT_CURRENCY("VSC");
const CString GrellCurrencyUtil::HARD_CURRENCY("VHC");
const CStringId GrellCurrencyUtil::SOFT_CURRENCY_ID("VSC");
const CStringId GrellCurrencyUtil::HARD_CURRENCY_ID("VHC");

bool GrellCurrencyUtil::IsSoftCurrency(const char* code) { return code != nullptr && std::strcmp(code, "VSC") == 0; }

bool GrellCurrencyUtil::IsHardCurrency(const char* code) { return code != nullptr && std::strcmp(code, "VHC") == 0; }
