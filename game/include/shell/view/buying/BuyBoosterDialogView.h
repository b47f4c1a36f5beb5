#pragma once
// Offers one booster package for gold bars or magic beans.

#include "core/base/SP.h"
#include "core/strings/CString.h"
#include "shell/view/buying/BuyDialogViewBase.h"
#include "shell/view/buying/BuyDialogViewData.h"

class ProductPlacement;

class BuyBoosterDialogView : public BuyDialogViewBase
{
public:
    BuyBoosterDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, const BuyBoosterDialogViewData& data,
                         const SP<ProductPlacement>& placement);
    ~BuyBoosterDialogView() override;

    // "booster.<id>.<part>", cut to 31 characters.
    static void GetBoosterTextKey(unsigned int boosterId, const char* part, CString& out);

    Vedozorari::ProductPackageType GetProductPackageType() const { return productPackageType; }
    const SP<ProductPlacement>& GetProductPlacement() const { return placement; }
    GenericSwitcher::ButtonViewController* GetBuyButton() const { return buyButton.get(); }
    GenericSwitcher::ButtonViewController* GetExitButton() const { return exitButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> askButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> buyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> exitButton;
    Vedozorari::ProductPackageType productPackageType;
    SP<ProductPlacement> placement;
};
