/*
 * Adds only the package type to the shared selling dialog, so its mediator can read what is sold
 * here and the placement from the base.
 */
#pragma once
// Offers one booster package for gold bars or magic beans.

#include "core/base/SP.h"
#include "core/strings/CString.h"
#include "shell/view/buying/BuyDialogViewData.h"
#include "shell/view/buying/BuyPackageDialogView.h"

class ProductPlacement;

class BuyBoosterDialogView : public BuyPackageDialogView
{
public:
    BuyBoosterDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, const BuyBoosterDialogViewData& data,
                         const SP<ProductPlacement>& placement);
    ~BuyBoosterDialogView() override;

    // "booster.<id>.<part>", cut to 31 characters.
    static void GetBoosterTextKey(unsigned int boosterId, const char* part, CString& out);

    Vedozorari::ProductPackageType GetProductPackageType() const { return productPackageType; }

private:
    // Held by value, so it outlives the constructor's data; the offer's cost and amount have no
    // field here.
    Vedozorari::ProductPackageType productPackageType;
};
