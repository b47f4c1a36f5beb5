#pragma once
// Fills the info panel from the level's models at the start and keeps its moves current.

#include "robotlegs/Mediator.h"

class GrowthRateModel;
class InfoPanelView;

namespace GenericSwitcher
{
class ISwitcherLevel;
class PlayerMovesModel;
} // namespace GenericSwitcher

class InfoPanelViewMediator : public Robotlegs::Mediator
{
public:
    explicit InfoPanelViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    InfoPanelView* panel;
    GenericSwitcher::ISwitcherLevel* level;
    GrowthRateModel* growthRate;
    GenericSwitcher::PlayerMovesModel* playerMoves;
};
