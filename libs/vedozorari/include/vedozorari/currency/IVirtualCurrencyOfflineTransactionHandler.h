#pragma once
// Takes a change of the soft currency made on the device, which the backend learns of later.

#include "vedozorari/currency/TransactionType.h"

namespace Vedozorari
{
class IVirtualCurrencyOfflineTransactionHandler
{
public:
    virtual ~IVirtualCurrencyOfflineTransactionHandler() {}
    virtual void AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type, int subType) = 0;
};
} // namespace Vedozorari
