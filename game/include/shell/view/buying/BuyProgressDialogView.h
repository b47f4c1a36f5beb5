#pragma once
// The outcome of a purchase, success or failure, with the product's icon and title.

#include "core/strings/CString.h"
#include "shell/view/buying/BuyDialogViewBase.h"
#include "shell/view/buying/BuyDialogViewData.h"

class BoosterIdToNameMapping;
class BoostersModel;

class BuyProgressDialogView : public BuyDialogViewBase
{
public:
    BuyProgressDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                          const BuyProgressDialogViewData& data);
    ~BuyProgressDialogView() override;

    void SetProductSpecifics(Vedozorari::ProductPackageType package, bool success);
    // "payment.<word>.title<suffix>" with ".failed" after a failure.
    static CString GetTitleKey(Vedozorari::ProductPackageType package, bool success);
    // The texts of a booster paid for that never arrived.
    static constexpr const char* UNDELIVERED_TITLE = "payment.booster.title.undelivered";
    static constexpr const char* UNDELIVERED_DESCRIPTION = "payment.item.description.undelivered";
    static constexpr const char* CHECKING_TITLE = "payment.checking.title";
    static constexpr const char* CHECKING_DESCRIPTION = "payment.checking.description";

    GenericSwitcher::ButtonViewController* GetContinueButton() const { return continueButton.get(); }
    GenericSwitcher::ButtonViewController* GetExitButton() const { return exitButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> continueButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> exitButton;
    BoostersModel* boosters;
    BoosterIdToNameMapping* boosterNames;
};
