/*
 * Plays one level from start to end by answering the events that the level raises. Play builds the
 * level in the host, hooks up its listeners and starts it. The listeners only write flags and
 * counts into one SRun, and the frame loop reads the flags and sends the replies: banner finished,
 * extra moves declined, or a move for the new turn. TryBooster gets the first say on each turn,
 * and a swap follows only when it returns false. All the state of a game sits in that local SRun,
 * while the host is reused and is built and stopped once per game.
 */
#include "LevelSimulation.h"

#include "core/math/CMtRandom.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/event/StealEvent.h"
#include "switcher/event/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent.h"
#include "switcher/event/effect/AddBonusQuantityToOutlineWithLeavesMatchEffectEvent.h"
#include "switcher/event/effect/AddChameleonBoosterEffectEvent.h"
#include "switcher/event/effect/BonusAccumulatorsUpdatedForChameleonMatchEffectEvent.h"
#include "switcher/event/effect/ChameleonBoosterEffectEvent.h"
#include "switcher/event/effect/CreateBoardObjectMatchEffectEvent.h"
#include "switcher/event/effect/HorizontalRemoveItemBoosterEffectEvent.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "switcher/event/effect/RemovedObjectsOfSameTypeFromAMatchEvent.h"
#include "switcher/event/effect/SetSpawnedBoardObjectsFromFountEffectEvent.h"
#include "switcher/event/effect/ShovelBoosterEffectEvent.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/IHeroModeModel.h"

#include <vector>

namespace
{
// The agent's taps follow a generator of their own, apart from the level's.
const unsigned int AGENT_SEED_SALT = 0x9e3779b9u;

// What one run hears, from the level and from the shell's side.
struct SRun
{
    SLevelSimulationResult result;
    // Raised by a listener and answered by the frame loop, so that the reply goes out outside the
    // dispatch that asked for it. The next two flags work the same way.
    bool goalSwipePending = false;
    // Allows one attempt at a move per NEW_TURN. If neither a booster nor a swap comes of it, the
    // agent waits for the next NEW_TURN.
    bool turnReady = false;
    bool declineExtraMoves = false;
    // Counts MATCHED events since the last player move started; every one past the first is a
    // cascade.
    unsigned int matchesThisMove = 0;
    // Uses left, by booster, in the level's order.
    std::vector<std::pair<unsigned int, unsigned long long>> boosters;
};

// What a booster's effects announce; the plain outline raise of every match is left out.
const CStringId* const EFFECT_TYPES[] = {
    &AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT,
    &AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent::
        ADD_BONUS_QUANTITY_TO_HORIZONTAL_AND_VERTICAL_MATCH_EFFECT,
    &CreateBoardObjectMatchEffectEvent::CREATE_BOARD_OBJECT_MATCH_EFFECT,
    &RemovedObjectsOfSameTypeFromAMatchEvent::REMOVED,
    &BonusAccumulatorsUpdatedForChameleonMatchEffectEvent::BONUS_QUANTITY_CHANGED,
    &ChameleonBoosterEffectEvent::CHAMELEON_BOOSTER_EFFECT_CRACK,
    &SetSpawnedBoardObjectsFromFountEffectEvent::SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_EFFECT,
    &HorizontalRemoveItemBoosterEffectEvent::HORIZONTAL_REMOVE_ITEM_BOOSTER_EFFECT,
    &ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_REMOVE,
    &ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_CRACK,
    &ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_DESTRUCTIBLE,
    &ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_STEAL,
    &RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT,
    &AddChameleonBoosterEffectEvent::ADD,
    &GenericSwitcher::BoardObjectsTransformedEvent::TRANSFORMED,
};

// Whether the selected booster's effects all have their tiles.
bool HasItsTiles(const GenericSwitcher::SwitcherBoostersModel& model)
{
    // With no effects the loop below would find nothing missing and report true, so an empty list
    // is turned down first.
    if (model.selectableEffects.GetSize() == 0)
        return false;
    for (const SP<GenericSwitcher::ISelectableBoosterEffect>& effect : model.selectableEffects)
    {
        if (effect->NeedsMoreTileCoordinates())
            return false;
    }
    return true;
}

// Tries one of the boosters left: true when one is being used, so that no swap follows.
bool TryBooster(HeadlessLevelHost& host, CMtRandom& agent, SRun& run)
{
    std::vector<unsigned int> left;
    // Collected afresh at each try from the counts still above zero. A booster enters once however
    // many uses it has, so one with three uses left is as likely to be drawn as one with a single
    // use.
    for (const std::pair<unsigned int, unsigned long long>& booster : run.boosters)
    {
        if (booster.second > 0)
            left.push_back(booster.first);
    }
    // The order matters for replays: with no booster left the test stops before the draw, so the
    // agent's numbers all go to choosing swaps. Otherwise one draw in six, the 0 out of 0 to 5,
    // goes on to a booster.
    if (left.empty() || agent.GetNextInt(LevelSimulation::BOOSTER_CHANCE) != 0)
        return false;
    const unsigned int id = left[static_cast<size_t>(agent.GetNextInt(static_cast<int>(left.size())))];
    Flash::IEventDispatcher& dispatcher = host.LevelDispatcher();
    // The BOOSTER_USED listener set up in Play raises this count. Comparing it before and after
    // the selection shows whether the booster went off during that dispatch.
    const unsigned int usedBefore = run.result.boostersUsed;
    // An instant booster is used as it is selected.
    dispatcher.DispatchEvent(
        GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW, id));
    if (run.result.boostersUsed != usedBefore)
        return true;
    GenericSwitcher::SwitcherBoostersModel* model =
        host.LevelLocator().Resolve<GenericSwitcher::SwitcherBoostersModel>();
    // The selection did not take, so the turn is left to a swap and no use is lost.
    if (model == nullptr || model->GetSelectedBooster().IsNull())
        return false;
    // In one case of two a tile is tapped, with each coordinate drawn from 0 to 7. The tap alone
    // does not decide anything: the effects are asked afterwards whether they still need tiles.
    if (agent.GetNextInt(2) == 0)
        dispatcher.DispatchEvent(GenericSwitcher::BoosterEffectTileClickedEvent(
            GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED,
            GenericSwitcher::TileCoordinates(static_cast<unsigned int>(agent.GetNextInt(8)),
                                             static_cast<unsigned int>(agent.GetNextInt(8)))));
    if (HasItsTiles(*model))
    {
        // Nothing is subtracted here. The BOOSTER_USED listener counts the use and takes it off
        // run.boosters.
        dispatcher.DispatchEvent(
            GenericSwitcher::UseBoosterEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER, id, true));
        return true;
    }
    // The selection is undone before returning, because the caller goes on to a swap in the same
    // turn. The booster keeps its use, as counts fall only on BOOSTER_USED.
    dispatcher.DispatchEvent(
        GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::UNSELECTED_IN_VIEW, id));
    return false;
}
} // namespace

LevelSimulation::LevelSimulation()
{
    // Whole games are played; only their ends are read, from the shell's dispatcher.
    host.SetRecording(false);
}

SLevelSimulationResult LevelSimulation::Play(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed,
                                             const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters,
                                             unsigned int maxFrames)
{
    SRun run;
    // Without a level the result keeps its defaults, with ended false. The host has not been
    // touched yet, so there is nothing to stop.
    if (!level)
        return run.result;
    run.result.levelId = level->GetId();
    run.result.movesAllowed = level->GetNumberOfTurns();

    host.Build(level, seed);
    // The boosters are handed over after Build and before Startup sets the level going.
    host.Parameters().GetBoosters() = boosters;
    // This is the agent's own tally, from which TryBooster picks. The pointers are dereferenced,
    // so the list must hold no null entries.
    for (const SP<GenericSwitcher::SwitcherBoosterDTO>& booster : boosters)
        run.boosters.emplace_back(booster->GetTypeId(), booster->GetAmount());
    Flash::IEventDispatcher& levelDispatcher = host.LevelDispatcher();
    // The exclusive or gives a different but repeatable start: seed 1 becomes 0x9e3779b8 here,
    // while the level itself was built with 1.
    CMtRandom agent(seed ^ AGENT_SEED_SALT);

    Flash::EventDispatcher& shellDispatcher = host.ShellDispatcher();
    // These listeners hold a reference to the local run, so they have to be removed before Play
    // returns, and removal needs their ids. The first id belongs to LEVEL_COMPLETED, the second to
    // LEVEL_FAILED.
    const unsigned long ended[] = {
        shellDispatcher.AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                                         [&run](const Flash::Event& event)
                                         {
                                             const GenericSwitcher::SwitcherEvent& end =
                                                 static_cast<const GenericSwitcher::SwitcherEvent&>(event);
                                             // Ends the frame loop at its next check. The frame in
                                             // which the end was reported is still counted.
                                             run.result.ended = true;
                                             run.result.completed = true;
                                             run.result.score = end.score;
                                             run.result.stars = end.numberOfStars;
                                             run.result.result = end.result ? end.result->GetName() : std::string();
                                         }),
        shellDispatcher.AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
                                         [&run](const Flash::Event& event)
                                         {
                                             const GenericSwitcher::SwitcherEvent& end =
                                                 static_cast<const GenericSwitcher::SwitcherEvent&>(event);
                                             // The completed flag keeps its default of false,
                                             // which is what tells a lost game from a won one.
                                             run.result.ended = true;
                                             run.result.score = end.score;
                                             run.result.stars = end.numberOfStars;
                                             run.result.result = end.result ? end.result->GetName() : std::string();
                                         }),
    };
    // Listeners on the level's dispatcher go with the module.
    levelDispatcher.AddEventListener(GenericSwitcher::GameEvent::GAME_STARTED,
                                     [&run](const Flash::Event&) { run.goalSwipePending = true; });
    levelDispatcher.AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                     [&run](const Flash::Event&) { run.turnReady = true; });
    levelDispatcher.AddEventListener(EndGameSwipeEvent::SHOW_END_GAME_SWIPE,
                                     [&run](const Flash::Event&) { run.declineExtraMoves = true; });
    levelDispatcher.AddEventListener(GenericSwitcher::PlayerMoveEvent::STARTED,
                                     [&run](const Flash::Event& event)
                                     {
                                         // Reset for a move of any type, whereas only swaps add to
                                         // movesUsed.
                                         run.matchesThisMove = 0;
                                         if (static_cast<const GenericSwitcher::PlayerMoveEvent&>(event).moveType ==
                                             GenericSwitcher::PlayerMoveEvent::SWAP)
                                             ++run.result.movesUsed;
                                     });
    levelDispatcher.AddEventListener(GenericSwitcher::MatchedEvent::MATCHED,
                                     [&run](const Flash::Event&)
                                     {
                                         // Three MATCHED events after one move add two cascades:
                                         // the first brings the counter to 1 and adds nothing, the
                                         // second and third add one each.
                                         if (++run.matchesThisMove > 1)
                                             ++run.result.cascades;
                                     });

    levelDispatcher.AddEventListener(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED,
                                     [&run](const Flash::Event& event)
                                     {
                                         ++run.result.boostersUsed;
                                         const unsigned int id =
                                             static_cast<const GenericSwitcher::BoosterUsedEvent&>(event).boosterId;
                                         for (std::pair<unsigned int, unsigned long long>& booster : run.boosters)
                                         {
                                             // The test for uses left keeps the unsigned count
                                             // from wrapping below zero. It also passes over a
                                             // spent entry, so if two entries share an id with one
                                             // use each, the first use empties the first and the
                                             // next use the second.
                                             if (booster.first == id && booster.second > 0)
                                             {
                                                 --booster.second;
                                                 // One event stands for one use, so a later entry
                                                 // with the same id must not be reduced as well.
                                                 break;
                                             }
                                         }
                                     });
    levelDispatcher.AddEventListener(StealEvent::STEAL, [&run](const Flash::Event&) { ++run.result.steals; });
    levelDispatcher.AddEventListener(StealEvent::KNOCKED_OUT, [&run](const Flash::Event&) { ++run.result.knockedOut; });
    // All these event types feed a single counter, so one move can add several to it.
    for (const CStringId* type : EFFECT_TYPES)
        levelDispatcher.AddEventListener(*type, [&run](const Flash::Event&) { ++run.result.effects; });

    // Startup comes after the listeners, so that events raised while the level starts are not
    // missed.
    host.Startup();
    // May be null, in which case the target check in the loop is skipped.
    const GenericSwitcher::IItemTargetProgressModel* targets =
        host.LevelLocator().Resolve<GenericSwitcher::IItemTargetProgressModel>();

    // The frame limit bounds games that never report an end; such a game leaves the loop with
    // ended still false.
    for (; run.result.frames < maxFrames && !run.result.ended; ++run.result.frames)
    {
        if (run.goalSwipePending)
        {
            // Cleared before the dispatch, so that a request raised again while it runs is kept
            // for the next pass. The other two flags are cleared in the same order.
            run.goalSwipePending = false;
            levelDispatcher.DispatchEvent(GoalSwipeFinishedEvent(GoalSwipeFinishedEvent::FINISHED));
        }
        if (run.declineExtraMoves)
        {
            run.declineExtraMoves = false;
            levelDispatcher.DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
            // Returns to the loop condition first, since the dispatch may have ended the level.
            // The pass counts towards the limit although the host runs no frame, and a waiting
            // turn stays pending.
            continue;
        }
        if (run.turnReady)
        {
            run.turnReady = false;
            GenericSwitcher::PossibleSwapsModel* possibleSwaps =
                host.LevelLocator().Resolve<GenericSwitcher::PossibleSwapsModel>();
            // A missing model counts as no swaps, so the test for a positive count below also
            // guards the pointer.
            const int count = possibleSwaps != nullptr ? possibleSwaps->GetPossibleSwaps().GetSize() : 0;
            // The booster is tried even when no swap is possible. The swap index is drawn only if
            // no booster was used, so a booster turn takes other draws from the agent than a swap
            // turn.
            if (!TryBooster(host, agent, run) && count > 0)
                host.Swap(possibleSwaps->GetPossibleSwaps()[agent.GetNextInt(count)]);
        }
        host.Frame();
        // Zero means not met yet, so the first move found is kept. A level listing no targets is
        // never taken as met. The swap was counted when it started, so targets completed by the
        // seventh swap's matches give 7.
        if (run.result.targetsMetAtMove == 0 && targets != nullptr &&
            targets->GetItemTargetProgresses().GetSize() > 0 && targets->HasAllItemTargetsBeenHit())
            run.result.targetsMetAtMove = run.result.movesUsed;
    }

    // Read before Stop, while the level's models can still be resolved.
    IHeroModeModel* heroMode = host.LevelLocator().Resolve<IHeroModeModel>();
    run.result.heroMode = heroMode != nullptr && heroMode->IsInHeroMode();
    shellDispatcher.RemoveEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED, ended[0]);
    shellDispatcher.RemoveEventListener(GenericSwitcher::SwitcherEvent::LEVEL_FAILED, ended[1]);
    // Reached both when the level ended and when the frames ran out, so each game that was built
    // is also stopped before the next one.
    host.Stop();
    return run.result;
}
