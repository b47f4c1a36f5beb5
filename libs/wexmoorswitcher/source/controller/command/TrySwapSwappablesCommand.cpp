/*
 * Carries a swap attempt from the two chosen pieces to the end of the move. Execute accepts the
 * swap if it would make a match or set off swap effects. An accepted swap costs a move, changes
 * the board and starts a pass processor, which Update drives until it is idle. A refused one costs
 * nothing, is undone at once and completes within Execute. OnCommandComplete closes each kind with
 * its own event.
 */
#include "genericswitcher/controller/command/TrySwapSwappablesCommand.h"

#include "genericswitcher/controller/KeptPassProcessor.h"
#include "genericswitcher/controller/PassProcessor.h"
#include "genericswitcher/effect/IItemSwapEffect.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/util/EffectMappingUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
namespace
{
bool Contains(const CVector<unsigned int>& ids, unsigned int id)
{
    for (unsigned int candidate : ids)
    {
        if (candidate == id)
            return true;
    }
    return false;
}
} // namespace

TrySwapSwappablesCommand::TrySwapSwappablesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event,
                                                   Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
    : Robotlegs::AsyncCommand(locator, token)
    , board(locator.Resolve<IBoardModel>())
    , first(static_cast<const SwapEvent&>(event).first)
    , second(static_cast<const SwapEvent&>(event).second)
    , playerMoves(locator.Resolve<PlayerMovesModel>())
    , valid(false)
{
}

TrySwapSwappablesCommand::~TrySwapSwappablesCommand() {}

void TrySwapSwappablesCommand::Execute()
{
    if (first.IsNull() || second.IsNull())
    {
        CLog::Error("TrySwapSwappablesCommand: a swap without two pieces; nothing happens");
        // The command has to complete even here, or it would stay open with no processor to finish
        // it. OnCommandComplete tests the pieces again and sends no event for this case.
        CompleteCommand();
        return;
    }
    // Both answers are needed before anything moves, because the board is asked what the swap
    // would do.
    const bool effects = SwappablesHaveValidSwapEffects(*first, *second);
    const bool matches = board->WouldSwapResultInMatches(first, second);
    if (matches || effects)
    {
        valid = true;
        StartMove();
        dispatcher->DispatchEvent(SwapEvent(SwapEvent::SWAP_VALID, first, second));
        // Taken before the pieces change places, so the snapshot shows the board as it was before
        // the swap.
        board->UpdateBoardSnapshot();
        board->SwapSwappables(first, second);
        if (effects)
            ApplyItemSwapEffects();
        StartMakingPasses();
        return;
    }
    valid = false;
    // StartMove is bypassed, so a refused swap is announced as a move without lowering the moves
    // left.
    dispatcher->DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::STARTED, PlayerMoveEvent::REFUSED_SWAP));
    dispatcher->DispatchEvent(SwapEvent(SwapEvent::SWAP_INVALID, first, second));
    // There and back, so that the view shows the attempt.
    board->SwapSwappables(first, second);
    board->SwapSwappables(first, second);
    CompleteCommand();
}

void TrySwapSwappablesCommand::Update()
{
    // There is no processor until the passes start, and none again once the command has completed.
    if (passProcessor.IsNull())
        return;
    // Held here while the move ends: nobody else takes the processor before this returns.
    const SP<PassProcessor> processor = passProcessor;
    processor->Update();
    // The processor goes idle only as its last step completes, the last thing its Update does.
    if (processor->IsIdle())
        CompleteCommand();
}

void TrySwapSwappablesCommand::OnCommandComplete()
{
    // Let go before the event is sent, so an Update that comes after this finds nothing to drive.
    passProcessor = SP<PassProcessor>();
    if (first.IsNull() || second.IsNull())
        return;
    if (valid)
        dispatcher->DispatchEvent(SwapEvent(SwapEvent::END_SWAP, first, second));
    else
        dispatcher->DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::ENDING, PlayerMoveEvent::REFUSED_SWAP));
}

bool TrySwapSwappablesCommand::SwappablesHaveValidSwapEffects(const SwappableFacet& first, const SwappableFacet& second)
{
    if (!first.HasSwapEffectClasses() && !second.HasSwapEffectClasses())
        return false;
    // Both pieces must accept each other, even if only one has effects: a plain piece that lists
    // the other's type as invalid stops the effects of both.
    return SwappableShouldFireSwapEffectWhenSwappsWithId(first, second) &&
           SwappableShouldFireSwapEffectWhenSwappsWithId(second, first);
}

bool TrySwapSwappablesCommand::SwappableShouldFireSwapEffectWhenSwappsWithId(const SwappableFacet& self,
                                                                             const SwappableFacet& other)
{
    const unsigned int typeId = other.GetTypeId();
    // The invalid list, if there is one, decides alone and the valid list is not read. With
    // invalid ids {3} and valid ids {5}, type 7 is accepted and type 3 refused; with only the
    // valid list, type 7 would be refused. A piece with neither list accepts every type.
    if (self.HasInvalidSwapEffectIds())
        return !Contains(self.GetInvalidSwapEffectIds(), typeId);
    if (self.HasValidSwapEffectIds())
        return Contains(self.GetValidSwapEffectIds(), typeId);
    return true;
}

void TrySwapSwappablesCommand::StartMove()
{
    // Lowered before the event, so that listeners to the start of the move read the new count.
    playerMoves->DecreaseNumberOfMovesLeft();
    dispatcher->DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::STARTED, PlayerMoveEvent::SWAP));
}

void TrySwapSwappablesCommand::ApplyItemSwapEffects()
{
    typedef WexmoorCommon::TypeMapping<IItemSwapEffect, unsigned long> Mapping;
    const Mapping* mapping = locator.Resolve<Mapping>();
    // Each piece takes its turn as the owner of the effects, the first before the second. The
    // entries are references to the command's own members, so no pointers are copied.
    const struct
    {
        const SP<SwappableFacet>& self;
        const SP<SwappableFacet>& other;
    } pairs[] = {{first, second}, {second, first}};
    for (const auto& pair : pairs)
    {
        // One piece may have no effect classes, since a single piece with them is enough to get
        // here.
        if (!pair.self->HasSwapEffectClasses())
            continue;
        for (const CString& name : pair.self->GetSwapEffectClasses())
        {
            const SP<IItemSwapEffect> effect = EffectMappingUtil::CreateEffect(mapping, name.Get(), "Swap");
            if (!effect.IsNull())
                effect->Apply(*pair.self, *pair.other);
        }
    }
}

void TrySwapSwappablesCommand::StartMakingPasses()
{
    KeptPassProcessor* kept = locator.Resolve<KeptPassProcessor>();
    // A processor is taken from the keeper if one is registered, and otherwise made for this move.
    // Either way it is started here, before Update first drives it.
    passProcessor = kept != nullptr ? kept->Take() : MakeSP<PassProcessor>(locator);
    passProcessor->Start();
}
} // namespace GenericSwitcher
