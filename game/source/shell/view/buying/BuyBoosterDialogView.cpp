/*
 * Fills the shared buy dialog for one booster package: texts, amount, cost and icons come from the
 * view data, and template parts that do not apply are hidden. The package type is kept for the
 * mediator to read when the player buys.
 */
#include "shell/view/buying/BuyBoosterDialogView.h"

#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/model/ProductPlacement.h"
#include "shared/util/SceneObjectUtil.h"

#include <cstdio>

BuyBoosterDialogView::BuyBoosterDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                           const BuyBoosterDialogViewData& data, const SP<ProductPlacement>& placement)
    : BuyPackageDialogView(locator, parent, placement), productPackageType(data.productPackageType)
{
    CString key;
    // For booster 3 the keys are "booster.3.name" and "booster.3.description".
    GetBoosterTextKey(data.boosterId, "name", key);
    Localize("title_text", key.Get());
    GetBoosterTextKey(data.boosterId, "description", key);
    Localize("description_text", key.Get());

    if (CSceneObject* amount = Child("amount_text"); amount != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*amount, "x%d", static_cast<int>(data.amount), *coreSystems);
    if (CSceneObject* cost = Child("buy_cost_text"); cost != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetTextOrEmptyIfNillValue(*cost, "%d", static_cast<int>(data.cost), *coreSystems);
    Icon("currency_icon", CurrencyIconName(data.currency));
    // A missing icon name is passed on as an empty string, not as null.
    Icon("product_icon", data.iconName.Get() != nullptr ? data.iconName.Get() : "");

    Hide("green_tick");
    Hide("button_continue");
    Hide("button_ask");
    // The template's hint belongs to the ask button, which this dialog does not offer.
    Hide("ask_friends");
    // Comes last, as it applies the layouts to the finished content and leaves the dialog
    // invisible.
    FinishConstruction();
}

BuyBoosterDialogView::~BuyBoosterDialogView() = default;

void BuyBoosterDialogView::GetBoosterTextKey(unsigned int boosterId, const char* part, CString& out)
{
    // Just large enough: 8 characters for "booster.", up to 11 for a 32-bit int with sign, 1 for
    // the dot, 11 for "description" and the terminator make 32. A longer part would be cut.
    char key[32];
    std::snprintf(key, sizeof(key), "booster.%d.%s", static_cast<int>(boosterId), part != nullptr ? part : "");
    out = CString(key);
}
