#pragma once
// The game's end of a cascade: passes go on while the board holds matches.

#include "genericswitcher/model/IPassTerminator.h"

namespace GenericSwitcher
{
class IBoardModel;
}

namespace Robotlegs
{
class ServiceLocator;
}

class PassTerminator : public GenericSwitcher::IPassTerminator
{
public:
    // Takes the board from the locator.
    explicit PassTerminator(Robotlegs::ServiceLocator& locator);

    // True once no match is left; also without a board, so a move always ends.
    bool ShouldTerminatePass() override;

private:
    GenericSwitcher::IBoardModel* board;
};
