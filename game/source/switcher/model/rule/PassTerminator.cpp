/*
 * Ends a pass once the board has no matches, or when there is no board to ask.
 */
#include "switcher/model/rule/PassTerminator.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "robotlegs/ServiceLocator.h"

PassTerminator::PassTerminator(Robotlegs::ServiceLocator& locator)
    : board(locator.Resolve<GenericSwitcher::IBoardModel>())
{
}

bool PassTerminator::ShouldTerminatePass() { return board == nullptr || !board->HasMatches(); }
