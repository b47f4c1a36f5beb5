#pragma once
// The player's soft and hard currency balances as the backend last reported them, and the
// symbols of the real-money currencies the store shows.

#include "core/containers/CHashMap.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "robotlegs/Actor.h"

class CurrencyModel : public Robotlegs::Actor
{
public:
    explicit CurrencyModel(Robotlegs::ServiceLocator& locator);

    unsigned int GetSoftCurrencyBalance() const { return softCurrencyBalance; }
    unsigned int GetHardCurrencyBalance() const { return hardCurrencyBalance; }
    // Each announces both balances, also when nothing changed.
    void SetSoftCurrencyBalance(unsigned int balance);
    void SetHardCurrencyBalance(unsigned int balance);

    void SetCurrencySymbol(const CStringId& currencyCode, const CString& symbol);
    // Null when the code has no symbol.
    const CString* GetCurrencySymbol(const CStringId& currencyCode) const;

private:
    void AnnounceBalances();

    unsigned int softCurrencyBalance;
    unsigned int hardCurrencyBalance;
    CHashMap<CStringId, CString> currencySymbols;
};
