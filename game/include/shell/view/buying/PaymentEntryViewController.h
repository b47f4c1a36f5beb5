#pragma once
// One offer of the currency shop on its own copy of "currency_box_view_template": amount,
// package icon, price (with the old price when discounted), sticker and buy button. A press
// is announced through the buy button's controller as PaymentDialogViewEvent.

#include "core/base/SP.h"
#include "core/scene/CSceneResources.h"
#include "genericswitcher/view/ViewController.h"
#include "shell/view/buying/PaymentInfo.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <memory>

class ICoreSystems;
class ProductPlacement;

namespace GenericSwitcher
{
class ButtonViewController;
}

namespace Robotlegs
{
class ServiceLocator;
}

class PaymentEntryViewController : public GenericSwitcher::ViewController
{
public:
    // index counts from 1 and picks the package picture.
    PaymentEntryViewController(Robotlegs::ServiceLocator& locator, CSceneObject& entryObject, unsigned int index,
                               const PaymentInfo& info, const SP<ProductPlacement>& placement);
    ~PaymentEntryViewController() override;

    void OnBuyButtonClicked(const Flash::Event& event);

    GenericSwitcher::ButtonViewController* GetBuyButton() const { return buyButton.get(); }
    const PaymentInfo& GetPaymentInfo() const { return info; }
    // The named child of the entry, null (logged) when the template lacks it.
    CSceneObject* Child(const char* name) const;

private:
    void Localize(CSceneObject* object, const char* key) const;
    void Print(CSceneObject* object, const char* text) const;

    ICoreSystems* coreSystems;
    CSceneResources resources;
    PaymentInfo info;
    SP<ProductPlacement> placement;
    Flash::EventDispatcher dispatcher;
    std::unique_ptr<GenericSwitcher::ButtonViewController> buyButton;
    unsigned long buyListener;
};
