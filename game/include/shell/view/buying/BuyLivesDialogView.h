#pragma once
// Offers the lives missing to the maximum, or asking friends for them.

#include "core/base/SP.h"
#include "shell/view/buying/BuyDialogViewData.h"
#include "shell/view/buying/BuyPackageDialogView.h"

class ProductPlacement;

class BuyLivesDialogView : public BuyPackageDialogView
{
public:
    BuyLivesDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, const BuyLivesDialogViewData& data,
                       const SP<ProductPlacement>& placement);
    ~BuyLivesDialogView() override;

    GenericSwitcher::ButtonViewController* GetAskButton() const { return askButton.get(); }
};
