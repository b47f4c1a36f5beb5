#pragma once
// Uses a booster as a move: the move starts (costing one when the selected booster says so),
// the booster's effects act on the board, and the pass processor resolves what they left, one
// state per frame, before the move ends as a swap does.

#include "core/base/SP.h"
#include "robotlegs/AsyncCommand.h"

namespace GenericSwitcher
{
class IBoardModel;
class PassProcessor;
class PlayerMovesModel;
class SwitcherBoostersModel;
class UseBoosterEvent;

class UseBoosterCommand : public Robotlegs::AsyncCommand
{
public:
    UseBoosterCommand(Robotlegs::ServiceLocator& locator, const UseBoosterEvent& event,
                      Robotlegs::AsyncCommandManager::AsyncCreationToken& token);
    ~UseBoosterCommand() override;

    // A booster the level does not offer is logged and completes the command without a move;
    // an instant one with nothing to act on is refused (BOOSTER_REFUSED) without a move, and kept.
    void Execute() override;
    // Advances the passes by one state.
    void Update() override;
    // Reached from inside the processor's last update: shuffles a board left without a
    // possible swap and lets the move end.
    void OnCommandComplete() override;

protected:
    void StartMove();
    void ApplyBoosterEffect();
    void StartMakingPasses();
    // Instant, with effects, and none of them finds anything to act on.
    bool HasNothingToActOn() const;

private:
    unsigned int boosterId;
    bool byPlayer;
    SwitcherBoostersModel* boostersModel;
    PlayerMovesModel* playerMovesModel;
    IBoardModel* board;
    // Kept until the command goes: the processor is still dispatching COMPLETE when the
    // command completes.
    SP<PassProcessor> passProcessor;
    unsigned long completeListenerId;
    bool moveStarted;
};
} // namespace GenericSwitcher
