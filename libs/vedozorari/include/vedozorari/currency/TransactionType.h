#pragma once
// Why the soft currency changed, as the backend books it.

namespace Vedozorari
{
typedef int TransactionType;

// A package bought offline with the soft currency; the subtype is the package type.
const TransactionType TRANSACTION_TYPE_OFFLINE_PURCHASE = 101;
// A soft-currency payout; subtype 0.
const TransactionType TRANSACTION_TYPE_PAYOUT = 13000;
// The report of the changes made while no user was signed in; subtype 0.
const TransactionType TRANSACTION_TYPE_OFFLINE_DELTA = 13003;
} // namespace Vedozorari
