#pragma once
// What the two dialogs that sell one package (lives, a booster) share: the ask, buy and exit
// buttons of the buy scene and the placement the offer was opened from.

#include "core/base/SP.h"
#include "shell/view/buying/BuyDialogViewBase.h"

class ProductPlacement;

class BuyPackageDialogView : public BuyDialogViewBase
{
public:
    ~BuyPackageDialogView() override;

    const SP<ProductPlacement>& GetProductPlacement() const { return placement; }
    GenericSwitcher::ButtonViewController* GetBuyButton() const { return buyButton.get(); }
    GenericSwitcher::ButtonViewController* GetExitButton() const { return exitButton.get(); }

protected:
    // The buttons are the scene's "button_ask", "button_buy" and "button_exit".
    BuyPackageDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                         const SP<ProductPlacement>& placement);

    std::unique_ptr<GenericSwitcher::ButtonViewController> askButton;

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> buyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> exitButton;
    SP<ProductPlacement> placement;
};
