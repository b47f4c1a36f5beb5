#pragma once
// The currency shop: up to five offers side by side, its title naming the currency sold, and a
// close button. An entry's buy press is announced again on the shop's own dispatcher.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "shell/view/buying/BuyDialogViewBase.h"
#include "shell/view/buying/PaymentInfo.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class ManagedSceneObject;
class PaymentEntryViewController;
class ProductPlacement;

class PaymentDialogView : public BuyDialogViewBase, public Flash::EventDispatcher
{
public:
    static const int MAX_ENTRIES = 5;
    // The distance between two entries, in scene units.
    static constexpr float ENTRY_SPACING = 230.0f;
    static const CStringId ENTRY_SCENE;

    PaymentDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, const CVector<SP<PaymentInfo>>& offers,
                      const CStringId& currency, const SP<ProductPlacement>& placement);
    ~PaymentDialogView() override;

    void OnBuyButtonClicked(const Flash::Event& event);

    const CVector<SP<PaymentEntryViewController>>& GetEntries() const { return entries; }
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    CVector<SP<PaymentEntryViewController>> entries;
    CVector<unsigned long> entryListeners;
    CVector<SP<ManagedSceneObject>> entryObjects;
    SP<ProductPlacement> placement;
};
