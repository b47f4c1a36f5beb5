#pragma once
// Uses the boosters the player chose before the level, once per entry and in the order given,
// one after another: each use is a move of its own, and the next starts only when the one
// before has ended, so that no two moves work on the board at once.
// A booster the level does not offer starts no move and is passed over; once the game is
// ending, the rest stay unused.

#include "core/containers/CVector.h"
#include "robotlegs/AsyncCommand.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class SwitcherStartupParameters;

class UseBoostersThatShouldBeUsedInstantlyCommand : public Robotlegs::AsyncCommand
{
public:
    // The event that starts the uses is not read.
    UseBoostersThatShouldBeUsedInstantlyCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event,
                                                Robotlegs::AsyncCommandManager::AsyncCreationToken& token);
    ~UseBoostersThatShouldBeUsedInstantlyCommand() override;

    // Without start-up parameters, or with no booster to use, it completes at once.
    void Execute() override;
    void Update() override {}
    void OnCommandComplete() override;

private:
    // Uses boosters from the next one on until one of them starts a move.
    void UseNext();

    SwitcherStartupParameters* startupParameters;
    CVector<unsigned int> boosterIds;
    int next;
    // Whether the last booster used started a move, which the next one waits for.
    bool moveStarted;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};
} // namespace GenericSwitcher
