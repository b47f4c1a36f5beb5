#pragma once
// The suggested booster, offered on a retry: its picture, how many come in the package, the
// price in gold bars and a buy button. It is built hidden; the modal layer shows it.

#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"

#include <memory>

class CSceneResources;

namespace GenericSwitcher
{
class ButtonViewController;
}

class SuggestedBoosterView : public DialogView
{
public:
    static const CStringId DIALOG_NAME;

    SuggestedBoosterView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, unsigned int boosterId,
                         unsigned int levelId, unsigned int price, unsigned int amount);
    ~SuggestedBoosterView() override;

    // The back button is the mediator's: the layer leaves the dialog open.
    void BackButtonClose() override {}

    GenericSwitcher::ButtonViewController* GetBuyButton() const { return buyButton.get(); }
    GenericSwitcher::ButtonViewController* GetExitButton() const { return exitButton.get(); }
    unsigned int GetBoosterId() const { return boosterId; }
    unsigned int GetLevelId() const { return levelId; }
    unsigned int GetPrice() const { return price; }
    unsigned int GetAmount() const { return amount; }
    // The name of the product's icon, "booster_<name>".
    const char* GetProductIconName() const { return productIcon; }

private:
    static SP<ManagedSceneObject> CreateDialogScene(Robotlegs::ServiceLocator& locator);
    CSceneObject* Child(const char* name) const;

    std::unique_ptr<GenericSwitcher::ButtonViewController> buyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> exitButton;
    std::unique_ptr<CSceneResources> resources;
    unsigned int boosterId;
    unsigned int levelId;
    unsigned int price;
    unsigned int amount;
    char productIcon[128];
};
