#pragma once
// What the level-information dialog's buttons do wherever it is shown: Play starts the level
// (or the boss difficulty choice), close, back and the toplist's connect button dismiss it. The
// map and the level screen derive their own mediators, which fill the booster slots.

#include "core/strings/CStringId.h"
#include "robotlegs/Mediator.h"

#include <vector>

class ILifeModel;
class LevelInfoDialogView;

namespace GenericSwitcher
{
class ButtonViewController;
}

class LevelInfoDialogViewMediator : public Robotlegs::Mediator
{
public:
    // The slots and the boosters they offer, in creation order.
    static const CStringId BOOSTER_SLOT_1;
    static const CStringId BOOSTER_SLOT_2;
    static const CStringId BOOSTER_SLOT_3;
    // The boosters the dialog offers, by description id, in its slots 1 to 3.
    static const unsigned int OFFERED_BOOSTERS[3];

    explicit LevelInfoDialogViewMediator(Robotlegs::ServiceLocator& locator);
    ~LevelInfoDialogViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    virtual void DialogSpecificCloseButtonClicked();
    virtual void OnToplistConnectClicked(const Flash::Event& event);
    virtual void CreateBoosterView(const CStringId& slotName, unsigned int boosterTypeId);
    virtual void OnBoosterPanelClicked(const Flash::Event& event);

    LevelInfoDialogView* GetView() const { return view; }

protected:
    void CreateBoosterViews();
    // Slide-out, then the dialog's closing is told to the screen and the bars come back.
    void CloseDialog();
    void OnPlayButtonClicked();
    void OnCloseButtonClicked();
    void OnConnectionStateChanged(const Flash::Event& event);
    // A closed dialog, or a missing one, takes no more taps.
    bool IsOpen() const;

    LevelInfoDialogView* view;
    const ILifeModel* lives;

private:
    void ListenForUp(GenericSwitcher::ButtonViewController* button, void (LevelInfoDialogViewMediator::*handler)());

    struct SButtonListener
    {
        GenericSwitcher::ButtonViewController* button;
        unsigned long id;
    };
    std::vector<SButtonListener> buttonListeners;
};
