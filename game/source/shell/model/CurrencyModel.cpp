/*
 * Holds the soft and hard currency balances and a table of symbols by currency code. Setting
 * either balance dispatches one event with both, even if the value is the same; setting a symbol
 * dispatches nothing.
 */
#include "shell/model/CurrencyModel.h"

#include "shell/event/CurrencyBalanceChangedEvent.h"

namespace
{
unsigned long HashCurrencyCode(CStringId code) { return static_cast<unsigned long>(code.GetId()); }
} // namespace

CurrencyModel::CurrencyModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , softCurrencyBalance(0)
    , hardCurrencyBalance(0)
    , currencySymbols(&HashCurrencyCode, 20, true)
{
}

void CurrencyModel::SetSoftCurrencyBalance(unsigned int balance)
{
    softCurrencyBalance = balance;
    // Must follow the assignment, because the event is built from the fields.
    AnnounceBalances();
}

void CurrencyModel::SetHardCurrencyBalance(unsigned int balance)
{
    hardCurrencyBalance = balance;
    AnnounceBalances();
}

void CurrencyModel::SetCurrencySymbol(const CStringId& currencyCode, const CString& symbol)
{
    currencySymbols.Set(currencyCode, symbol);
}

// Null for a code without a symbol. The pointer comes from the table itself, so do not hold it
// while symbols are being set.
const CString* CurrencyModel::GetCurrencySymbol(const CStringId& currencyCode) const
{
    return currencySymbols.Get(currencyCode);
}

void CurrencyModel::AnnounceBalances()
{
    Dispatch(
        CurrencyBalanceChangedEvent(CurrencyBalanceChangedEvent::CHANGED, softCurrencyBalance, hardCurrencyBalance));
}
