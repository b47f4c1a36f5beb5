#pragma once
// What the root view's mediator hands the buy dialogs: the offer of one booster package, of
// the missing lives, and the outcome of a purchase.

#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "vedozorari-common/items/ProductPackageType.h"

#include <cstdint>

struct BuyBoosterDialogViewData
{
    Vedozorari::ProductPackageType productPackageType = 0;
    unsigned int boosterId = 0;
    unsigned int amount = 0;
    // Of the price's currency code; the empty id until a price is known.
    CStringId currency;
    // The booster's texture name.
    CString iconName;
    // Whole currency units.
    int64_t cost = 0;
};

struct BuyLivesDialogViewData
{
    // The lives the package adds, and those the player has: at none the title says they ran
    // out, otherwise it offers to refill them.
    unsigned int lives = 0;
    unsigned int held = 0;
    // Whole currency units; -1 when the life package has no price.
    int64_t cost = -1;
    CStringId currency;
};

struct BuyProgressDialogViewData
{
    bool success = false;
    // A success whose booster never arrived: paid for, and said so.
    bool undelivered = false;
    // A failure whose charge could not be told yet: being checked, delivered if it was charged.
    bool checking = false;
    Vedozorari::ProductPackageType productPackageType = 0;
    unsigned int amount = 0;
};
