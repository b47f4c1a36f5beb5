#pragma once
// Keeps the booster confirmation and the boosters panel apart on screen and turns accept and
// cancel into the level's booster events.

#include "robotlegs/Mediator.h"
#include "shell/model/PanelHold.h"

#include <vector>

class BoosterIdToNameMapping;
class BoosterSelectConfirmView;
class CStringId;
class OnScreen;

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
    // Unselected or used: the panel goes and the lessons it held come back.
    void OnClose();
    void HoldLessons();

    struct SButtonListener
    {
        Flash::IEventDispatcher* button;
        unsigned long id;
    };

    BoosterSelectConfirmView* panel;
    GenericSwitcher::SwitcherBoostersModel* boosters;
    BoosterIdToNameMapping* boosterNames;
    OnScreen* onScreen;
    // The level's screen, which its panels hold by.
    unsigned long screen;
    // The panel stands on screen from its opening until it has left the window; taken again it
    // holds once.
    PanelHold hold;
    unsigned long long boosterId;
    bool slidOutListened;
    std::vector<SButtonListener> buttonListeners;
};
