#pragma once
// A swap the player asked for, as one move that lasts several frames. A swap that makes a
// match, or whose pieces' swap effects allow it, uses a move and runs the passes one state
// per frame until the board is quiet; any other is swapped there and back and costs nothing.

#include "core/base/SP.h"
#include "robotlegs/AsyncCommand.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IBoardModel;
class PassProcessor;
class PlayerMovesModel;
class SwappableFacet;

class TrySwapSwappablesCommand : public Robotlegs::AsyncCommand
{
public:
    // Keeps its own references to the event's two pieces for the whole move.
    TrySwapSwappablesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event,
                             Robotlegs::AsyncCommandManager::AsyncCreationToken& token);
    ~TrySwapSwappablesCommand() override;

    void Execute() override;
    void Update() override;
    void OnCommandComplete() override;

    // Whether the pieces' swap effects make the swap valid: some piece has swap effects and
    // each piece accepts the other's type.
    static bool SwappablesHaveValidSwapEffects(const SwappableFacet& first, const SwappableFacet& second);
    static bool SwappableShouldFireSwapEffectWhenSwappsWithId(const SwappableFacet& self, const SwappableFacet& other);

private:
    void StartMove();
    void ApplyItemSwapEffects();
    void StartMakingPasses();

    IBoardModel* board;
    SP<SwappableFacet> first;
    SP<SwappableFacet> second;
    SP<PassProcessor> passProcessor;
    PlayerMovesModel* playerMoves;
    bool valid;
};
} // namespace GenericSwitcher
