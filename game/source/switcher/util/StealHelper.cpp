/*
 * Plays the creatures' part of a turn: those on the board count down and leave, or, when there are
 * none, a new one may come and take the place of a piece. Start picks one of the two ways and ends
 * in Complete, often before Start has returned, so listeners must be in place beforehand. Only
 * after a creature has left do passes run over the board, and then the owner must keep calling
 * Update until they are done. Completion goes out on the helper's own dispatcher, while steals and
 * removals go out through the actor's Dispatch.
 */
#include "switcher/util/StealHelper.h"

#include "core/base/CLog.h"
#include "core/containers/CStaticVector.h"
#include "genericswitcher/controller/KeptPassProcessor.h"
#include "genericswitcher/controller/PassProcessor.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/PassProcessorEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/StealEvent.h"
#include "switcher/event/StealHelperEvent.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/StealModel.h"
#include "switcher/model/component/StealComponentDescription.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/util/BoardObjectCreationHelper.h"

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;

namespace
{
// A weight is kept below this, so that the sum of every candidate of a board fits the draw.
const unsigned long long MAX_WEIGHT = 1ull << 20;

// A weight of 3000000 becomes 1048576. At that cap, up to 4095 candidates still add up to less
// than 2 to the power of 32.
unsigned int CappedWeight(unsigned long long weight)
{
    return static_cast<unsigned int>(weight < MAX_WEIGHT ? weight : MAX_WEIGHT);
}
} // namespace

StealHelper::StealHelper(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , locator(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , random(locator.Resolve<GenericSwitcher::RandomNumbersModel>())
    , stealModel(locator.Resolve<StealModel>())
    , heroMode(locator.Resolve<IHeroModeModel>())
    , stealTypeId(0)
    , passListenerId(0)
{
    // Without this value the type stays 0, and Start completes at once.
    const unsigned int* value = locator.ResolveValue<unsigned int>("stealTypeId");
    if (value != nullptr)
        stealTypeId = *value;
}

StealHelper::~StealHelper()
{
    // The listener captures this helper, so it must not outlive it on a processor that others may
    // still hold.
    if (!passProcessor.IsNull())
        passProcessor->RemoveEventListener(GenericSwitcher::PassProcessorEvent::COMPLETE, passListenerId);
}

unsigned long StealHelper::AddEventListener(const CStringId& type, const Listener& listener)
{
    return ownDispatcher.AddEventListener(type, listener);
}

void StealHelper::RemoveEventListener(const CStringId& type, unsigned long id)
{
    ownDispatcher.RemoveEventListener(type, id);
}

bool StealHelper::HasEventListener(const CStringId& type) { return ownDispatcher.HasEventListener(type); }

void StealHelper::DispatchEvent(const Flash::Event& event) { ownDispatcher.DispatchEvent(event); }

void StealHelper::Complete()
{
    ownDispatcher.DispatchEvent(StealHelperEvent(StealHelperEvent::COMPLETE));
    // Runs after the listeners of COMPLETE have been told.
    if (onComplete)
        onComplete();
}

void StealHelper::Start()
{
    // Completes even when there is nothing to work with, so that whoever waits for the end of the
    // steal is not left waiting. The hero mode model is not required: CheckAndCreateSteals does
    // without it.
    if (stealTypeId == 0 || board == nullptr || random == nullptr || stealModel == nullptr)
    {
        Complete();
        return;
    }
    CheckAndCreateSteals();
}

void StealHelper::Update()
{
    if (passProcessor.IsNull())
        return;
    // Held here: the processor may be dropped from inside its own Update.
    const SP<GenericSwitcher::PassProcessor> processor = passProcessor;
    processor->Update();
}

const CVector<SP<StealFacet>>& StealHelper::GetSteals(GenericSwitcher::IBoardModel& board)
{
    return board.GetFacetManager().GetFacetTypeInstancesNonConst<StealFacet>();
}

// Returns false for a creature that is already knocked out, so a second hit does not lengthen its
// stay.
bool StealHelper::KnockOut(StealFacet& steal)
{
    StealComponent& component = *steal.GetStealComponent();
    if (component.GetKnockedOutCounter() != 0)
        return false;
    // A counter of 0 means not knocked out, hence the extra 1. With 2 turns the counter becomes 3,
    // falls to 2 and 1 on the next two starts, and the creature leaves on the third.
    const int turns = component.GetDescription() != nullptr ? component.GetDescription()->GetKnockedOutTurns() : 0;
    // A negative count in a file counts as none; a huge one is kept as it is.
    component.SetKnockedOutCounter(turns > 0 ? static_cast<unsigned int>(turns) + 1 : 1);
    return true;
}

// Uses the board without a test, relying on Start to have checked it.
bool StealHelper::DoesBoardHaveAtLeastOneSteal() { return GetSteals(*board).GetSize() > 0; }

void StealHelper::CheckAndCreateSteals()
{
    // Leaving and coming exclude each other: in a turn that begins with a creature on the board no
    // new one is made and the countdown stands still, even if the last creature goes.
    if (DoesBoardHaveAtLeastOneSteal())
    {
        if (TryRemovingStealsAndReturnTrueIfAtLeastOneStealWasRemoved())
            StartMakingPasses();
        else
            Complete();
        return;
    }
    // Hero mode holds the countdown too, not just the arrival. Without a model the level counts as
    // not in hero mode.
    if (heroMode == nullptr || !heroMode->IsInHeroMode())
        CountdownAndCreateSteal();
    Complete();
}

bool StealHelper::TryRemovingStealsAndReturnTrueIfAtLeastOneStealWasRemoved()
{
    // On the stack: a board holds few creatures.
    CStaticVector<SP<StealFacet>, 16> leaving;
    // Leavers are gathered first and removed in a second loop, because removing them here would
    // change the facet list being walked.
    for (const SP<StealFacet>& steal : GetSteals(*board))
    {
        StealComponent& component = *steal->GetStealComponent();
        // A creature that nobody knocked out leaves at the first start after its arrival.
        if (component.GetKnockedOutCounter() == 0)
        {
            leaving.PushBack(steal);
            continue;
        }
        component.SetKnockedOutCounter(component.GetKnockedOutCounter() - 1);
        if (component.GetKnockedOutCounter() == 0)
            leaving.PushBack(steal);
    }
    for (const SP<StealFacet>& steal : leaving)
    {
        const SP<BoardObjectFacet> object = FacetUtils::CreateFacet<BoardObjectFacet>(steal->GetEntity());
        board->RemoveBoardObject(object);
        CStaticVector<SP<BoardObjectFacet>, 1> removed;
        removed.PushBack(object);
        // Sent once for each creature, after its removal, so listeners find a board without it.
        Dispatch(
            GenericSwitcher::BoardObjectsRemovedEvent(GenericSwitcher::BoardObjectsRemovedEvent::REMOVED, removed));
    }
    return leaving.GetSize() > 0;
}

void StealHelper::StartMakingPasses()
{
    // Taken before the passes change anything, and cleared again in OnPassProcessorComplete.
    board->UpdateBoardSnapshot();
    // The level's kept processor when the move's passes have let go of it, as for a move.
    GenericSwitcher::KeptPassProcessor* kept = locator.Resolve<GenericSwitcher::KeptPassProcessor>();
    passProcessor = kept != nullptr ? kept->Take() : MakeSP<GenericSwitcher::PassProcessor>(locator);
    // Added before Start, so that passes which finish at once are still noticed.
    passListenerId = passProcessor->AddEventListener(GenericSwitcher::PassProcessorEvent::COMPLETE,
                                                     [this](const Flash::Event&) { OnPassProcessorComplete(); });
    passProcessor->Start();
}

void StealHelper::OnPassProcessorComplete()
{
    passProcessor->RemoveEventListener(GenericSwitcher::PassProcessorEvent::COMPLETE, passListenerId);
    // Let go before Complete: from here Update does nothing, and a listener that starts the helper
    // again can have a new processor stored without this method dropping it.
    passProcessor = SP<GenericSwitcher::PassProcessor>();
    // The passes may have left no move to play, so the board is shuffled before the turn is handed
    // back.
    if (!board->HasPossibleSwaps())
        board->ShuffleItems();
    board->ClearBoardSnapshot();
    Complete();
}

void StealHelper::CountdownAndCreateSteal()
{
    // Counts down first and then asks, so the start that uses up the last turn is also the one
    // that brings the creature.
    stealModel->DecrementNumberOfTurnsLeftUntilNextSteal();
    if (!stealModel->IsTimeForNextSteal())
        return;
    BoardObjectCreationHelper creator(locator, "StealHelper");
    // The tile here is provisional; the creature gets its real one from the piece it replaces,
    // before it is put on the board.
    const SP<BoardObjectFacet> made = creator.Create(stealTypeId, GenericSwitcher::TileCoordinates(0, 0));
    const SP<StealFacet> creature = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, StealFacet>(made);
    if (!made.IsNull() && creature.IsNull())
        CLog::Error("StealHelper: entity %u is no steal creature; none comes", stealTypeId);
    if (!creature.IsNull())
    {
        CVector<StealCandidate> candidates;
        // If draws run from 0 to 99, the + 1 makes the constant a plain percentage: a chance of 30
        // would pass on 30 of the 100 draws.
        if (random->NextInt(100) + 1 <= POSSIBLE_SWAP_CHANCE)
            candidates = CollectCandidatesFromPossibleSwaps(*creature);
        // Also the way out when the swaps were tried but offered nothing to steal.
        if (candidates.GetSize() == 0)
            candidates = CollectCandidatesFromAnywhereOnTheBoard(*creature);
        const StealCandidate target = GetRandomStealCandidateFromWeights(candidates);
        if (!target.GetBoardObject().IsNull())
        {
            // The candidate still holds the piece after its removal, so its tile can be read for
            // the creature and the piece itself sent with the event.
            board->RemoveBoardObject(target.GetBoardObject());
            creature->SetTileCoordinates(target.GetBoardObject()->GetTileCoordinates());
            board->AddBoardObject(made);
            Dispatch(StealEvent(StealEvent::STEAL, creature, target.GetBoardObject()));
            // The stolen piece may have been part of the last possible swap.
            if (!board->HasPossibleSwaps())
                board->ShuffleItems();
        }
    }
    // Reached as well when no creature could be made or no piece could be taken, so the countdown
    // is set anew after a failed attempt too.
    stealModel->SetNumberOfTurnsLeftUntilNextSteal(1);
}

// Null means that this creature does not steal the type, or has no description. If a type is
// listed twice, the first row counts.
const SStealEntry* StealHelper::StealRowOf(const StealFacet& creature, unsigned int typeId)
{
    const StealComponentDescription* description = creature.GetStealComponent()->GetDescription();
    if (description == nullptr)
        return nullptr;
    for (const SStealEntry& row : description->GetSteals())
    {
        if (row.typeId == typeId)
            return &row;
    }
    return nullptr;
}

// A piece is added once for each possible swap whose match contains it, so pieces that take part
// in several swaps are more likely to be drawn.
CVector<StealCandidate> StealHelper::CollectCandidatesFromPossibleSwaps(const StealFacet& creature)
{
    CVector<StealCandidate> candidates;
    for (const SP<GenericSwitcher::PossibleSwap>& swap : board->GetPossibleSwaps())
    {
        if (swap->GetMatch().IsNull())
            continue;
        for (const SP<GenericSwitcher::MatchableFacet>& matchable : swap->GetMatch()->GetMatchables())
        {
            const SStealEntry* row = StealRowOf(creature, matchable->GetTypeId());
            const SP<BoardObjectFacet> object = FacetUtils::CreateFacet<BoardObjectFacet>(matchable->GetEntity());
            // A row of weight 0 makes no candidate: nothing could ever draw it.
            if (row == nullptr || !row->stealFromPossibleSwaps || row->weight == 0 ||
                board->IsBoardObjectLocked(object))
                continue;
            // A piece without a value counts once.
            const int value = ItemValueFacet::GetItemValueOf(matchable->GetEntity(), 1);
            // Widened before multiplying, so that the product cannot wrap at 32 bits. A row weight
            // of 10 and a value of 3 give 30; a value of 0 or less gives 0, and the piece is left
            // out.
            const unsigned long long weight =
                static_cast<unsigned long long>(row->weight) * static_cast<unsigned long long>(value > 0 ? value : 0);
            if (weight > 0)
                candidates.PushBack(StealCandidate(object, CappedWeight(weight)));
        }
    }
    return candidates;
}

// Unlike the search through the swaps, this one takes the row's weight alone: item values do not
// count, and neither does stealFromPossibleSwaps.
CVector<StealCandidate> StealHelper::CollectCandidatesFromAnywhereOnTheBoard(const StealFacet& creature)
{
    CVector<StealCandidate> candidates;
    for (const SP<BoardObjectFacet>& object : board->GetBoardObjects())
    {
        const SStealEntry* row = StealRowOf(creature, object->GetTypeId());
        if (row == nullptr || row->weight == 0 || board->IsBoardObjectLocked(object))
            continue;
        candidates.PushBack(StealCandidate(object, CappedWeight(row->weight)));
    }
    return candidates;
}

// Draws one candidate with a chance in proportion to its weight. A candidate without a board
// object means that nothing is stolen, and CountdownAndCreateSteal tests for that.
StealCandidate StealHelper::GetRandomStealCandidateFromWeights(const CVector<StealCandidate>& candidates)
{
    unsigned long long total = 0;
    for (const StealCandidate& candidate : candidates)
        total += candidate.GetWeight();
    // No draw below 1, and none past what the draw can take.
    if (total == 0 || total > 0xFFFFFFFFull || random == nullptr)
        return StealCandidate();
    // With weights 10 and 30 the total is 40: draws 0 to 9 pick the first and 10 to 39 the second.
    // A draw of 10 passes over the first because its sum of 10 is not greater.
    const unsigned int drawn = random->NextInt(static_cast<unsigned int>(total));
    unsigned long long sum = 0;
    for (const StealCandidate& candidate : candidates)
    {
        sum += candidate.GetWeight();
        if (sum > drawn)
            return candidate;
    }
    return StealCandidate();
}
