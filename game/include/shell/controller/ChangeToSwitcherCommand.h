#pragma once
// Switches the screen to the level board for the level the shell holds: the level, its
// toplist, the player's boosters (the pre-game ones owned are used at once) and the shell
// services the board borrows.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "shell/controller/ChangeToModuleCommand.h"

class GrellSwitcherModule;
class GrellSwitcherStartupParameters;

namespace Flash
{
class Event;
}

class ChangeToSwitcherCommand : public ChangeToModuleCommand
{
public:
    // The event (a StartLevelEvent) is valid only while the command runs.
    ChangeToSwitcherCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    // A level the shell does not hold leaves the screen as it is, with a logged error.
    void Execute() override;

    // The ids of the owned pre-game boosters (extra moves, chameleon).
    CVector<unsigned int> GetBoostersToBeUsedInstantly() const;

private:
    SP<GrellSwitcherStartupParameters> CreateStartupParameters();

    unsigned int levelId;
};
