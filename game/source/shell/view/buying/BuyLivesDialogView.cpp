/*
 * Fills the shared buy dialog for a purchase of lives, with title, amount, cost and currency icon
 * taken from the view data. The ask button is left in place, so friends can be asked as an
 * alternative to paying.
 */
#include "shell/view/buying/BuyLivesDialogView.h"

#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/model/ProductPlacement.h"
#include "shared/util/SceneObjectUtil.h"

BuyLivesDialogView::BuyLivesDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                       const BuyLivesDialogViewData& data, const SP<ProductPlacement>& placement)
    : BuyPackageDialogView(locator, parent, placement)
{
    // A player with no lives is offered to buy, one who still holds some is offered a refill.
    Localize("title_text", data.held == 0 ? "payment.buyLives" : "payment.buyLives.refill");
    Localize("description_text", "payment.buyLives.description");
    // Five lives read "x5".
    if (CSceneObject* amount = Child("amount_text"); amount != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*amount, "x%d", static_cast<int>(data.lives), *coreSystems);
    // No price is -1 and shows as such: the player sees that nothing can be bought.
    if (CSceneObject* cost = Child("buy_cost_text"); cost != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetTextOrEmptyIfNillValue(*cost, "%d", static_cast<int>(data.cost), *coreSystems);
    Icon("currency_icon", CurrencyIconName(data.currency));

    // The tick and the continue button are hidden before the layouts are applied and the dialog is
    // left invisible.
    Hide("green_tick");
    Hide("button_continue");
    FinishConstruction();
}

BuyLivesDialogView::~BuyLivesDialogView() = default;
