#include "genericswitcher/controller/PassProcessor.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/PassProcessorEvent.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
PassProcessor::PassProcessor(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , board(locator.Resolve<IBoardModel>())
    , passTerminator(locator.Resolve<IPassTerminator>())
    , state(STATE_IDLE)
    , passes(0)
{
    if (board == nullptr)
        CLog::Error("PassProcessor: no board registered; every start completes at once");
    if (passTerminator == nullptr)
        CLog::Warning("PassProcessor: no pass terminator registered; passes end when the board has no match");
}

PassProcessor::~PassProcessor() {}

void PassProcessor::Start()
{
    state = STATE_PASS_START;
    passes = 0;
}

void PassProcessor::StoreMatchables()
{
    const CVector<SP<MatchableFacet>>& matchables = board->GetMatchables();
    storedLookup = board->GetUnmatchableLookup();
    snapshot.UpdateMatchables(matchables, storedLookup);
    for (SP<Entity>& entity : storedEntities)
        entity = SP<Entity>();
    storedEntities.Clear();
    storedCells.Clear();
    for (const SP<MatchableFacet>& matchable : matchables)
    {
        storedEntities.PushBack(matchable->GetEntity());
        storedCells.PushBack(matchable->GetTileCoordinates());
    }
}

bool PassProcessor::HaveMatchablesChanged()
{
    const SP<const UnmatchableTileSharesLookup> lookup = board->GetUnmatchableLookup();
    // On a board with one matchable per cell the snapshot alone decides: it finds no
    // difference whenever everything is as stored.
    return snapshot.HasDifferentMatchables(board->GetMatchables(), lookup) && !AreMatchablesAsStored(lookup);
}

bool PassProcessor::AreMatchablesAsStored(const SP<const UnmatchableTileSharesLookup>& lookup)
{
    const CVector<SP<MatchableFacet>>& matchables = board->GetMatchables();
    if (matchables.GetSize() != storedEntities.GetSize())
        return false;
    for (int index = 0; index < matchables.GetSize(); ++index)
    {
        if (matchables[index]->GetEntity().Get() != storedEntities[index].Get() ||
            matchables[index]->GetTileCoordinates() != storedCells[index])
            return false;
    }
    if (lookup.Get() == storedLookup.Get())
        return true;
    if (lookup.IsNull() || storedLookup.IsNull() ||
        lookup->GetNumberOfColumns() != storedLookup->GetNumberOfColumns() ||
        lookup->GetNumberOfRows() != storedLookup->GetNumberOfRows())
        return false;
    for (unsigned int row = 0; row < lookup->GetNumberOfRows(); ++row)
    {
        for (unsigned int column = 0; column < lookup->GetNumberOfColumns(); ++column)
        {
            if (lookup->IsPositionIsUnmatchable(column, row) != storedLookup->IsPositionIsUnmatchable(column, row))
                return false;
        }
    }
    return true;
}

bool PassProcessor::ShouldTerminatePass()
{
    if (passTerminator != nullptr)
        return passTerminator->ShouldTerminatePass();
    return !board->HasMatches();
}

void PassProcessor::Update()
{
    if (state == STATE_IDLE)
        return;
    if (board == nullptr)
    {
        Complete();
        return;
    }
    switch (state)
    {
    case STATE_PASS_START:
        ++passes;
        Dispatch(PassPhaseEvent(PassPhaseEvent::PASS_START));
        StoreMatchables();
        state = STATE_REMOVE_MATCHES;
        break;
    case STATE_REMOVE_MATCHES:
        Dispatch(PassPhaseEvent(PassPhaseEvent::PRE_MATCH));
        board->RemoveMatchedItems();
        Dispatch(PassPhaseEvent(PassPhaseEvent::POST_MATCH));
        state = STATE_DROP;
        break;
    case STATE_DROP:
        Dispatch(PassPhaseEvent(PassPhaseEvent::PRE_DROP));
        board->DropFloatingGravitationalObjects();
        state = STATE_FILL;
        break;
    case STATE_FILL:
        board->FillEmptyTilesWithRandomItems();
        // Drop and fill again until a fill leaves the board as it was.
        state = HaveMatchablesChanged() ? STATE_UPDATE_SNAPSHOT : STATE_END_OF_PASS;
        break;
    case STATE_UPDATE_SNAPSHOT:
        StoreMatchables();
        state = STATE_DROP;
        break;
    case STATE_END_OF_PASS:
        if (ShouldTerminatePass())
        {
            Complete();
        }
        else if (passes >= MAX_PASSES)
        {
            CLog::Error("PassProcessor: the board still asks for passes after %d; the move ends here", passes);
            Complete();
        }
        else
        {
            state = STATE_PASS_START;
        }
        break;
    default:
        state = STATE_IDLE;
        break;
    }
}

void PassProcessor::Complete()
{
    state = STATE_IDLE;
    // A kept processor must not keep the pieces of the move alive until the next one.
    snapshot.ClearMatchables();
    for (SP<Entity>& entity : storedEntities)
        entity = SP<Entity>();
    storedEntities.Clear();
    storedCells.Clear();
    storedLookup = SP<const UnmatchableTileSharesLookup>();
    // Last: a listener may release the processor.
    ownDispatcher.DispatchEvent(PassProcessorEvent(PassProcessorEvent::COMPLETE));
}

unsigned long PassProcessor::AddEventListener(const CStringId& type, const Listener& listener)
{
    return ownDispatcher.AddEventListener(type, listener);
}

void PassProcessor::RemoveEventListener(const CStringId& type, unsigned long id)
{
    ownDispatcher.RemoveEventListener(type, id);
}

bool PassProcessor::HasEventListener(const CStringId& type) { return ownDispatcher.HasEventListener(type); }

void PassProcessor::DispatchEvent(const Flash::Event& event) { ownDispatcher.DispatchEvent(event); }
} // namespace GenericSwitcher
