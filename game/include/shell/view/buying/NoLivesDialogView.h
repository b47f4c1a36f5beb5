#pragma once
// Shown when a level is chosen without a life left: offers the life package for its price,
// asking friends, or closing. Without a price the buy button gives way to the offline button.

#include "shell/view/buying/BuyDialogViewBase.h"

class NoLivesDialogView : public BuyDialogViewBase
{
public:
    NoLivesDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, unsigned int levelId,
                      unsigned int lives, unsigned int price);
    ~NoLivesDialogView() override;

    void InitialiseSceneObjects(unsigned int lives, unsigned int price);

    unsigned int GetLevelId() const { return levelId; }
    GenericSwitcher::ButtonViewController* GetAskButton() const { return askButton.get(); }
    GenericSwitcher::ButtonViewController* GetBuyButton() const { return buyButton.get(); }
    GenericSwitcher::ButtonViewController* GetExitButton() const { return exitButton.get(); }
    // Null when the scene has no offline button.
    GenericSwitcher::ButtonViewController* GetBuyOfflineButton() const { return buyOfflineButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> askButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> buyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> exitButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> buyOfflineButton;
    unsigned int levelId;
};
