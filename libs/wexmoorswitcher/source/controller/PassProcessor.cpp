#include "genericswitcher/controller/PassProcessor.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/PassProcessorEvent.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/board/BoardCellIndex.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
namespace
{
// While the index files every piece, each arrival, departure and change of cell is one of its
// changes; the matchables and the cells they make unmatchable are read from nothing else.
bool IsAsStored(const BoardCellIndex* storedIndex, unsigned long long storedChanges, const BoardCellIndex& index)
{
    return storedIndex == &index && index.IsReliable() && index.GetNumberOfChanges() == storedChanges;
}
} // namespace

PassProcessor::PassProcessor(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , board(locator.Resolve<IBoardModel>())
    , passTerminator(locator.Resolve<IPassTerminator>())
    , state(STATE_IDLE)
    , storedIndex(nullptr)
    , storedChanges(0)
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
    snapshot.UpdateMatchables(board->GetMatchables(), board->GetUnmatchableLookup());
    const BoardCellIndex& index = board->GetFacetManager().GetCellIndex();
    storedIndex = index.IsReliable() ? &index : nullptr;
    storedChanges = index.GetNumberOfChanges();
}

void PassProcessor::StoreChangedMatchables()
{
    // A pass after a quiet refill starts from the board the snapshot was last stored from.
    if (IsAsStored(storedIndex, storedChanges, board->GetFacetManager().GetCellIndex()))
        return;
    StoreMatchables();
}

bool PassProcessor::HaveMatchablesChanged()
{
    // A drop and fill that changed nothing on the board leave it as stored.
    if (IsAsStored(storedIndex, storedChanges, board->GetFacetManager().GetCellIndex()))
        return false;
    const SP<const UnmatchableTileSharesLookup> lookup = board->GetUnmatchableLookup();
    const CVector<SP<MatchableFacet>>& matchables = board->GetMatchables();
    // The snapshot keeps one matchable per cell, so two in one cell (a level may put them
    // there) would look changed after every refill and the drops would never end: only a
    // board that is not exactly as stored can have changed. That walk also settles a quiet
    // refill at once.
    return !snapshot.HoldsExactly(matchables, lookup) && snapshot.HasDifferentMatchables(matchables, lookup);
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
        StoreChangedMatchables();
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
        if (passes > PASSES_WITH_RANDOM_REFILLS)
            board->FillEmptyTilesAvoidingRuns();
        else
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
    storedIndex = nullptr;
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
