/*
 * Fills one offer box of the currency shop: currency panel, sticker, amount, icon, price and
 * discount. All of this happens once in the constructor; afterwards the controller only waits for
 * its buy button. When that is released, it raises a purchase event with the offer and placement
 * on the same button, where the owning dialog listens. Missing scene parts are logged and skipped,
 * so an incomplete box still shows the rest.
 */
#include "shell/view/buying/PaymentEntryViewController.h"

#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/model/ProductPlacement.h"
#include "shared/util/FormattingHelper.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "shell/view/buying/PaymentDialogViewEvent.h"
#include "store/GrellCurrencyUtil.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"

#include <cstdio>

namespace
{
// A null string reads as empty, so the text functions always get a valid pointer.
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }
} // namespace

PaymentEntryViewController::PaymentEntryViewController(Robotlegs::ServiceLocator& locator, CSceneObject& entryObject,
                                                       unsigned int index, const PaymentInfo& info,
                                                       const SP<ProductPlacement>& placement)
    : GenericSwitcher::ViewController(entryObject)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , info(info)
    , placement(placement)
    , buyListener(0)
{
    eventDispatcher = &dispatcher;
    buyButton = DialogButtonFactory::Create(&entryObject, "button_buy");

    // The delivered currency decides which of two price panels is used; the other one is hidden.
    const bool hard = GrellCurrencyUtil::IsHardCurrency(info.delivered.GetCurrency());
    CSceneObject* goldPrice = Child("gold_price");
    CSceneObject* beanPrice = Child("magic_bean_price");
    SceneObjectUtil::SetShown(goldPrice, hard);
    SceneObjectUtil::SetShown(beanPrice, !hard);
    CSceneObject* shownPrice = hard ? goldPrice : beanPrice;
    // Searched for beneath the visible panel, not from the box's root, so that the price goes to
    // the panel the player sees.
    CSceneObject* salePrice =
        shownPrice != nullptr
            ? Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*shownPrice, CStringId("sale_price_text"))
            : nullptr;

    CSceneObject* tag = Child("tag");
    // One sticker at most, with best value ahead of most popular and that ahead of you need. An
    // offer marked both mostPopular and youNeed shows the most popular sticker.
    if (info.bestValue || info.youNeed || info.mostPopular)
    {
        const char* key = info.bestValue     ? "payment.bestValueSticker"
                          : info.mostPopular ? "payment.mostPopularSticker"
                                             : "payment.youNeedSticker";
        Localize(Child("tag_text"), key);
        SceneObjectUtil::SetShown(tag, true);
    }
    else
    {
        SceneObjectUtil::SetShown(tag, false);
    }

    // Whole units, rounded down, without grouping.
    char amount[10];
    // 1999 cents become "19": the integer division drops the rest.
    FormattingHelper::ConvertNumberToCharBuffer(amount, sizeof(amount),
                                                static_cast<int>(info.delivered.GetCents() / 100));
    Print(Child("amount_text"), amount);

    char icon[32];
    // The index counts from 1, so the first hard currency box uses "gold_package_1" and the second
    // soft currency box "magicbean_package_2". Even a ten-digit index fits the buffer.
    std::snprintf(icon, sizeof(icon), hard ? "gold_package_%u" : "magicbean_package_%u", index);
    if (CSceneObject* iconObject = Child("icon_currency"); iconObject != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetIcon(*iconObject, icon, *coreSystems, resources);

    CSceneObject* discount = Child("discount_text");
    CSceneObject* originalPrice = Child("original_price");
    // With a discount the old price appears beside the new one, and a discountPercent of 20 is
    // written as "-20".
    if (info.discountPercent != 0)
    {
        SceneObjectUtil::SetShown(discount, true);
        SceneObjectUtil::SetShown(salePrice, true);
        SceneObjectUtil::SetShown(originalPrice, true);
        if (discount != nullptr && coreSystems != nullptr)
            SceneObjectUtil::SetText(*discount, "-%d", info.discountPercent, *coreSystems);
        Print(salePrice, Text(info.priceText));
        Print(Child("original_price_text"), Text(info.oldPriceText));
    }
    else
    {
        // Hidden explicitly, so the result does not depend on what the template shows by default.
        // The sale price object carries the regular price here.
        SceneObjectUtil::SetShown(originalPrice, false);
        SceneObjectUtil::SetShown(discount, false);
        SceneObjectUtil::SetShown(salePrice, true);
        Print(salePrice, Text(info.priceText));
    }

    // The returned id is kept because the destructor needs it to remove exactly this listener.
    if (buyButton)
        buyListener = buyButton->AddEventListener(Flash::TouchEvent::UP,
                                                  [this](const Flash::Event& event) { OnBuyButtonClicked(event); });
}

PaymentEntryViewController::~PaymentEntryViewController()
{
    // The handler captures this controller, and the button may have other owners that keep it
    // alive longer.
    if (buyButton)
        buyButton->RemoveEventListener(Flash::TouchEvent::UP, buyListener);
}

// Finds a part of the box by name and logs a missing one. The result may be null, so the callers
// have to check it or hand it to a helper that does.
CSceneObject* PaymentEntryViewController::Child(const char* name) const
{
    CSceneObject* child = Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*GetSceneObject(), CStringId(name));
    if (child == nullptr)
        CLog::Error("PaymentEntryViewController: \"currency_box_view_template\" has no \"%s\"", name);
    return child;
}

void PaymentEntryViewController::Localize(CSceneObject* object, const char* key) const
{
    if (object != nullptr && coreSystems != nullptr)
        SceneObjectUtil::LocalizeFromKey(*object, key, *coreSystems);
}

// Price texts are data: printed through "%s", never used as the format.
void PaymentEntryViewController::Print(CSceneObject* object, const char* text) const
{
    if (object != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*object, "%s", text, *coreSystems);
}

void PaymentEntryViewController::OnBuyButtonClicked(const Flash::Event&)
{
    // Raised on the button because PaymentDialogView subscribes there. The event carries a pointer
    // to the offer, not a copy, so this controller has to outlive its handling.
    if (buyButton)
        buyButton->DispatchEvent(PaymentDialogViewEvent(PaymentDialogViewEvent::BUY_BUTTON_CLICKED, placement, &info));
}
