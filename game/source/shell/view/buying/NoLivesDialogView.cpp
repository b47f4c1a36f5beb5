/*
 * Builds the dialog offered when the player is out of lives, with a price and buy button, or an
 * offline button when there is no price, and a line for asking friends. It binds the buttons
 * first, then fills in the texts and hides what the shared buy scene holds for other dialogs. The
 * level id is kept so that play can go on there once lives have been bought.
 */
#include "shell/view/buying/NoLivesDialogView.h"

#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"

NoLivesDialogView::NoLivesDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, unsigned int levelId,
                                     unsigned int lives, unsigned int price)
    : BuyDialogViewBase(locator, &parent, BUY_DIALOG_SCENE), levelId(levelId)
{
    askButton = Button("button_ask");
    buyButton = Button("button_buy");
    exitButton = Button("button_exit");
    // The one child that may be missing: looked up quietly.
    if (CSceneObject* root = GetSceneObject(); root != nullptr && root->Find(CStringId("buy_button_offline")))
        buyOfflineButton = DialogButtonFactory::Create(root, "buy_button_offline");
    InitialiseSceneObjects(lives, price);
    FinishConstruction();
}

NoLivesDialogView::~NoLivesDialogView() = default;

void NoLivesDialogView::InitialiseSceneObjects(unsigned int lives, unsigned int price)
{
    Localize("title_text", "payment.buyLives");
    Localize("description_text", "payment.buyLives.description");
    if (CSceneObject* amount = Child("amount_text"); amount != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetTextOrEmptyIfNillValue(*amount, "x%d", static_cast<int>(lives), *coreSystems);
    // A price of 0 means that none is known: the buy button gives way to the offline one, whose
    // click the mediator answers with a no-network event instead of a purchase.
    if (price != 0)
    {
        if (CSceneObject* cost = Child("buy_cost_text"); cost != nullptr && coreSystems != nullptr)
            SceneObjectUtil::SetText(*cost, "%d", static_cast<int>(price), *coreSystems);
    }
    else
    {
        Hide("button_buy");
        if (CSceneObject* root = GetSceneObject())
            Show(root->Find(CStringId("buy_button_offline")));
    }
    Localize("ask_friends", "noLives.ask");
    // The tick and the continue button belong to the purchase outcome, which uses the same scene.
    Hide("green_tick");
    Hide("button_continue");
}
