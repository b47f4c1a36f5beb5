/*
 * Feeds the info panel's sub panel from the game's models and events. When the game starts it
 * pushes the item targets, the growth rate and the moves left; after that, each change of the
 * moves arrives by its own event. Progress on the targets doesn't pass through these listeners.
 */
#include "switcher/view/InfoPanelViewMediator.h"

#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/PlayerMovesChangedEvent.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/view/InfoPanelView.h"

InfoPanelViewMediator::InfoPanelViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , panel(nullptr)
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , growthRate(locator.Resolve<GrowthRateModel>())
    , playerMoves(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
{
}

void InfoPanelViewMediator::OnSetDerivedView(Robotlegs::View* view) { panel = dynamic_cast<InfoPanelView*>(view); }

void InfoPanelViewMediator::OnRegister()
{
    // The cast in OnSetDerivedView gives null for any other kind of view, and the listeners below
    // use panel without checking it.
    if (panel == nullptr)
        return;
    AddContextListener(GenericSwitcher::PlayerMovesChangedEvent::CHANGED,
                       [this](const Flash::Event& event)
                       {
                           const int moves =
                               static_cast<const GenericSwitcher::PlayerMovesChangedEvent&>(event).numberOfMovesLeft;
                           // The clamp comes before the cast: -1 turned straight into an unsigned
                           // number would be huge, while here it shows as 0.
                           panel->GetSubPanel().SetNumberOfMovesLeft(moves > 0 ? static_cast<unsigned int>(moves) : 0u);
                       });
    AddContextListener(GenericSwitcher::GameEvent::GAME_STARTED,
                       [this](const Flash::Event&)
                       {
                           // Each model is optional; one that didn't resolve leaves its part of
                           // the panel as it was.
                           if (level != nullptr)
                               panel->GetSubPanel().SetItemTargets(level->GetItemTargets());
                           if (growthRate != nullptr)
                               panel->GetSubPanel().SetGrowthRate(growthRate->GetGrowthRate());
                           if (playerMoves != nullptr)
                           {
                               // The moves are read here as well because the change event tells
                               // only of later changes, not of the number the game starts with.
                               const int moves = playerMoves->GetNumberOfMovesLeft();
                               panel->GetSubPanel().SetNumberOfMovesLeft(moves > 0 ? static_cast<unsigned int>(moves)
                                                                                   : 0u);
                           }
                       });
}
