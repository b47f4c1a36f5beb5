#pragma once
// Keeps the booster confirmation and the boosters panel apart on screen and turns accept and
// cancel into the level's booster events.

#include "robotlegs/Mediator.h"

#include <vector>

class BoosterIdToNameMapping;
class BoosterSelectConfirmView;

namespace GenericSwitcher
{
class SwitcherBoostersModel;
}

class BoosterSelectConfirmViewMediator : public Robotlegs::Mediator
{
public:
    explicit BoosterSelectConfirmViewMediator(Robotlegs::ServiceLocator& locator);
    ~BoosterSelectConfirmViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnAcceptClicked();
    void OnCancelClicked();
    unsigned long long GetBoosterId() const { return boosterId; }

private:
    void OnSelect(unsigned int selected);
    void OnUnselect();
    void OnShowView();

    struct SButtonListener
    {
        Flash::IEventDispatcher* button;
        unsigned long id;
    };

    BoosterSelectConfirmView* panel;
    GenericSwitcher::SwitcherBoostersModel* boosters;
    BoosterIdToNameMapping* boosterNames;
    unsigned long long boosterId;
    std::vector<SButtonListener> buttonListeners;
};
