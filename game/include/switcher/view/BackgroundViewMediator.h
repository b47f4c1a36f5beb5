#pragma once
// Builds the board's grid once the game is prepared, from the board's empty spaces: the shape
// of the starting board is the grid's shape for the whole level.

#include "robotlegs/Mediator.h"

class BackgroundView;
class ICoreSystems;

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IBoardModel;
}

class BackgroundViewMediator : public Robotlegs::Mediator
{
public:
    explicit BackgroundViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    void OnPrepareGame(const Flash::Event& event);
    void OnScreenResize(const Flash::Event& event);

    ICoreSystems* coreSystems;
    GenericSwitcher::IBoardModel* boardModel;
    BackgroundView* backgroundView;
};
