#pragma once
// The package lists the payment dialogs offer, and the package the player is trying to afford
// with the place it was offered, bought once the balance allows.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"
#include "vedozorari-common/items/ProductPackageType.h"

class ProductPlacement;

class ProductModel : public Robotlegs::Actor
{
public:
    explicit ProductModel(Robotlegs::ServiceLocator& locator)
        : Robotlegs::Actor(locator), productPackageIdToBuyWhenAffordable(0), showPurchaseOutcome(true)
    {
    }

    const CVector<Vedozorari::ProductPackageType>& GetSoftCurrencyProductPackages() const
    {
        return softCurrencyPackages;
    }
    void SetSoftCurrencyProductPackages(const CVector<Vedozorari::ProductPackageType>& packages)
    {
        softCurrencyPackages = packages;
    }
    const CVector<Vedozorari::ProductPackageType>& GetHardCurrencyProductPackages() const
    {
        return hardCurrencyPackages;
    }
    void SetHardCurrencyProductPackages(const CVector<Vedozorari::ProductPackageType>& packages)
    {
        hardCurrencyPackages = packages;
    }

    // 0 when no purchase waits for the balance.
    Vedozorari::ProductPackageType GetProductPackageIdToBuyWhenAffordable() const
    {
        return productPackageIdToBuyWhenAffordable;
    }
    void SetProductPackageIdToBuyWhenAffordable(Vedozorari::ProductPackageType package)
    {
        productPackageIdToBuyWhenAffordable = package;
    }
    const SP<ProductPlacement>& GetProductPlacement() const { return productPlacement; }
    void SetProductPlacement(const SP<ProductPlacement>& placement) { productPlacement = placement; }
    // The balance of the pending package's currency when it began to wait: only more of that
    // currency can end the wait.
    unsigned int GetBalanceWhenPending() const { return balanceWhenPending; }
    void SetBalanceWhenPending(unsigned int balance) { balanceWhenPending = balance; }

    // Whether a successful purchase shows its outcome dialog; on from the start. A dialog that
    // reports the outcome itself clears it for its purchase and sets it again afterwards.
    bool GetShowPurchaseOutcome() const { return showPurchaseOutcome; }
    void SetShowPurchaseOutcome(bool show) { showPurchaseOutcome = show; }

private:
    CVector<Vedozorari::ProductPackageType> softCurrencyPackages;
    CVector<Vedozorari::ProductPackageType> hardCurrencyPackages;
    Vedozorari::ProductPackageType productPackageIdToBuyWhenAffordable;
    SP<ProductPlacement> productPlacement;
    unsigned int balanceWhenPending = 0;
    bool showPurchaseOutcome;
};
