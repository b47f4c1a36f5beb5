/*
 * Builds the package purchase dialog on the shared buy scene by binding its ask, buy and exit
 * buttons and keeping the placement it was opened with.
 */
#include "shell/view/buying/BuyPackageDialogView.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "shared/model/ProductPlacement.h"

BuyPackageDialogView::BuyPackageDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                           const SP<ProductPlacement>& placement)
    : BuyDialogViewBase(locator, &parent, BUY_DIALOG_SCENE), placement(placement)
{
    askButton = Button("button_ask");
    buyButton = Button("button_buy");
    exitButton = Button("button_exit");
}

BuyPackageDialogView::~BuyPackageDialogView() = default;
