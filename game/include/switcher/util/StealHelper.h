#pragma once
// The steals at the end of a valid swap: creatures on the board leave (knocked-out ones count
// down first) and the board settles through passes of its own; a board without a creature
// gets a new one in place of a piece, outside hero mode. Done is COMPLETE on the helper's own
// dispatcher.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"
#include "switcher/model/StealCandidate.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <functional>

class IHeroModeModel;
class StealFacet;
class StealModel;
struct SStealEntry;

namespace GenericSwitcher
{
class IBoardModel;
class PassProcessor;
class RandomNumbersModel;
} // namespace GenericSwitcher

class StealHelper : public Robotlegs::Actor, public Flash::IEventDispatcher
{
public:
    // Of every hundred creatures, this many try first to take a piece that would make a match.
    static const unsigned int POSSIBLE_SWAP_CHANCE = 60;

    explicit StealHelper(Robotlegs::ServiceLocator& locator);
    ~StealHelper() override;
    StealHelper(const StealHelper&) = delete;
    StealHelper& operator=(const StealHelper&) = delete;

    // Called where COMPLETE is dispatched, after its listeners: for an owner that would
    // otherwise add a listener on every move.
    void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }

    void Start();
    // Runs the passes of leaving creatures, one state per call.
    void Update();

    // The creatures on the board, in board order: the list the level keeps as pieces come and
    // go, so copy it before changing the board while walking it.
    static const CVector<SP<StealFacet>>& GetSteals(GenericSwitcher::IBoardModel& board);
    // Marks an awake creature knocked out for its turns; false when it already was.
    static bool KnockOut(StealFacet& steal);

    CVector<StealCandidate> CollectCandidatesFromPossibleSwaps(const StealFacet& creature);
    CVector<StealCandidate> CollectCandidatesFromAnywhereOnTheBoard(const StealFacet& creature);
    // Empty for no candidates or no weight at all.
    StealCandidate GetRandomStealCandidateFromWeights(const CVector<StealCandidate>& candidates);

    unsigned long AddEventListener(const CStringId& type, const Listener& listener) override;
    void RemoveEventListener(const CStringId& type, unsigned long id) override;
    bool HasEventListener(const CStringId& type) override;
    void DispatchEvent(const Flash::Event& event) override;

private:
    void CheckAndCreateSteals();
    bool DoesBoardHaveAtLeastOneSteal();
    bool TryRemovingStealsAndReturnTrueIfAtLeastOneStealWasRemoved();
    void StartMakingPasses();
    void OnPassProcessorComplete();
    void CountdownAndCreateSteal();
    void Complete();
    // The first of the creature's rows for the kind; null when it has none.
    static const SStealEntry* StealRowOf(const StealFacet& creature, unsigned int typeId);

    Robotlegs::ServiceLocator& locator;
    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::RandomNumbersModel* random;
    StealModel* stealModel;
    IHeroModeModel* heroMode;
    unsigned int stealTypeId;
    SP<GenericSwitcher::PassProcessor> passProcessor;
    unsigned long passListenerId;
    Flash::EventDispatcher ownDispatcher;
    std::function<void()> onComplete;
};
