#pragma once
// Matches hurt the obstacles beside them (outline destructibles) and under them (own-cell
// destructibles): one health point per obstacle and MATCHED, however many pieces touch it.
// An obstacle left without health leaves the board as collected and removed.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IBoardModel;
class Match;

class RemoveDestructiblesCommand : public Robotlegs::Command
{
public:
    RemoveDestructiblesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IBoardModel* board;
    const CVector<SP<Match>>& matches;
};
} // namespace GenericSwitcher
