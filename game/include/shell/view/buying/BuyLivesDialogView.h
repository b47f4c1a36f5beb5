#pragma once
// Offers the lives missing to the maximum, or asking friends for them.

#include "core/base/SP.h"
#include "shell/view/buying/BuyDialogViewBase.h"
#include "shell/view/buying/BuyDialogViewData.h"

class ProductPlacement;

class BuyLivesDialogView : public BuyDialogViewBase
{
public:
    BuyLivesDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, const BuyLivesDialogViewData& data,
                       const SP<ProductPlacement>& placement);
    ~BuyLivesDialogView() override;

    const SP<ProductPlacement>& GetProductPlacement() const { return placement; }
    GenericSwitcher::ButtonViewController* GetAskButton() const { return askButton.get(); }
    GenericSwitcher::ButtonViewController* GetBuyButton() const { return buyButton.get(); }
    GenericSwitcher::ButtonViewController* GetExitButton() const { return exitButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> askButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> buyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> exitButton;
    SP<ProductPlacement> placement;
};
