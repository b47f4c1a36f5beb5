/*
 * Listens to the events of a running level and turns them into playback steps, so that the board,
 * the move counter, the goals and the end sequences play one after another instead of at once.
 * Handlers build a step and pass it to Queue; the booster effects hand their steps to the same
 * method through a callback. Lesson hooks travel as steps too, so a lesson's moment keeps its
 * place among the animations. Dialogs skip the queue and go straight to the view as modal views.
 * Between events the mediator keeps small running state: whether quitting is allowed, the turn's
 * total, match bonuses not yet shown and the stars already announced. The view must be set before
 * OnRegister, which otherwise adds no listeners.
 */
#include "switcher/view/SwitcherViewMediator.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "boss/view/BossEvent.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/math/CTransformation.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/PlayerMovesChangedEvent.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/controller/NotifyOfGameEndedCommand.h"
#include "switcher/event/BoardSettledEvent.h"
#include "switcher/event/BonusAccumulatorsUpdatedForSuperGrowthEvent.h"
#include "switcher/event/BoosterSelectViewEvent.h"
#include "switcher/event/BoosterSuggestionFinishedEvent.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/event/MatchBonusAddedEvent.h"
#include "switcher/event/ProgressUpdatedInViewEvent.h"
#include "switcher/event/QuitButtonClickedEvent.h"
#include "switcher/event/RetryButtonClickedEvent.h"
#include "switcher/event/StealEvent.h"
#include "switcher/event/effect/BonusAccumulatorsUpdatedForChameleonMatchEffectEvent.h"
#include "switcher/event/effect/HorizontalRemoveItemBoosterEffectEvent.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "switcher/event/effect/RemovedObjectsOfSameTypeFromAMatchEvent.h"
#include "switcher/event/effect/ShovelBoosterEffectEvent.h"
#include "switcher/model/GrellBossSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellClassicSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/GrellSwitcherToplist.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/SwitcherAttemptsModel.h"
#include "switcher/model/ToplistModel.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/SuggestedBoosterView.h"
#include "switcher/view/SwitcherView.h"
#include "switcher/view/playback/SlideInScene.h"
#include "switcher/view/playback/step/DisableInteractionsPlaybackStep.h"
#include "switcher/view/playback/step/EnableInteractionsPlaybackStep.h"
#include "switcher/view/playback/step/FlyToAndUpdateItemTargetsPlaybackStep.h"
#include "switcher/view/playback/step/NotifyTutorialHookDispatcherPlaybackStep.h"
#include "switcher/view/playback/step/ShowCollectibleAchievedPlaybackStep.h"
#include "switcher/view/playback/step/ShowCongratulatoryMessagePlaybackStep.h"
#include "switcher/view/playback/step/ShowEndGameSwipePlaybackStep.h"
#include "switcher/view/playback/step/ShowGoalSwipePlaybackStep.h"
#include "switcher/view/playback/step/ShowMatchSumPlaybackStep.h"
#include "switcher/view/playback/step/ShowPlayerQuitSwipePlaybackStep.h"
#include "switcher/view/playback/step/SlideInUIFromSidesPlaybackStep.h"
#include "switcher/view/playback/step/StartFailureEndGameSequencePlaybackStep.h"
#include "switcher/view/playback/step/StartHeroModePlaybackStep.h"
#include "switcher/view/playback/step/StartSuccessEndGameSequencePlaybackStep.h"
#include "switcher/view/playback/step/UpdateBonusQuantitiesForHeroModePlaybackStep.h"
#include "switcher/view/playback/step/UpdateMovesPlaybackStep.h"
#include "vedozorari-common/money/Money.h"

#include <cmath>
#include <string>

using namespace GenericSwitcher;

// Looks up each collaborator once and keeps it as a pointer that may be null, which is why many
// handlers test theirs before building a step. The effects object gets a callback to Queue, so its
// steps join the same queue and reach the same observer as those built here.
SwitcherViewMediator::SwitcherViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , locator(locator)
    , switcherView(nullptr)
    , playbackQueue(locator.Resolve<PlaybackQueue>())
    , timelines(locator.Resolve<TimelineManager>())
    , boosters(locator.Resolve<SwitcherBoostersModel>())
    , playerMoves(locator.Resolve<PlayerMovesModel>())
    , communication(locator.Resolve<GrellSwitcherCommunication>())
    , level(locator.Resolve<ISwitcherLevel>())
    , failureResults(locator.Resolve<IGameFailureResults>())
    , gameRules(locator.Resolve<IGameRules>())
    , growthRate(locator.Resolve<GrowthRateModel>())
    , assetManager(locator.Resolve<IAssetManager>())
    , hookDispatcher(locator.Resolve<SwitcherTutorialHookDispatcher>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , boardModel(locator.Resolve<IBoardModel>())
    , effects(locator, [this](PlaybackStep* step) { Queue(step); })
    , turnTotal(0)
    , suggestedBoosterOfferAllowed(false)
    , suggestedBoosterId(0)
    , swapMovesStarted(0)
    , quitAllowed(false)
    , quitSwipeQueued(false)
    , starsAnnounced(0)
{
    // The suggested booster is an optional value of the level's context. Without it the id stays
    // 0, and OnPrepareGame asks the boosters model about that id like any other.
    if (const unsigned int* suggested = locator.ResolveValue<unsigned int>("suggestedBoosterId"))
        suggestedBoosterId = *suggested;
}

SwitcherViewMediator::~SwitcherViewMediator() {}

// A view of another type casts to null, and the effects object receives the same pointer as this
// class. Whoever changes the view must go through here, or the two would work on different views.
void SwitcherViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    switcherView = dynamic_cast<SwitcherView*>(newView);
    effects.SetView(switcherView);
}

void SwitcherViewMediator::OnRegister()
{
    // The handlers registered below use switcherView, many without testing it, so with no view
    // none of them may be registered.
    if (switcherView == nullptr)
        return;
    // In this order: two listeners of one event run as they are listed here, and the steps
    // they queue keep that order. The match, booster-effect, hero-mode and dialog handlers come
    // with their steps.
    AddContextListener(GameEvent::PREPARE_GAME, [this](const Flash::Event&) { OnPrepareGame(); });
    // This event opens the out-of-moves offer, while GAME_ENDED further down starts the final
    // success or failure sequence.
    AddContextListener(EndGameSwipeEvent::SHOW_END_GAME_SWIPE, [this](const Flash::Event&) { OnShowEndGameSwipe(); });
    AddContextListener(GameEvent::GAME_STARTED, [this](const Flash::Event&) { OnGameStarted(); });
    AddContextListener(GameEvent::GAME_ENDED, [this](const Flash::Event&) { OnGameEnded(); });
    AddContextListener(PlayerMovesChangedEvent::CHANGED,
                       [this](const Flash::Event& event) { OnPlayerMovesChanged(event); });
    AddContextListener(GameTurnEvent::NEW_TURN, [this](const Flash::Event&) { OnNewTurn(); });
    AddContextListener(BoardObjectsCollectedEvent::COLLECTED,
                       [this](const Flash::Event& event) { OnBoardObjectsCollected(event); });
    AddContextListener(QuitButtonClickedEvent::CLICKED, [this](const Flash::Event&) { OnQuitButtonClicked(); });
    AddContextListener(PlayerMoveEvent::STARTED, [this](const Flash::Event& event) { OnPlayerMoveStarted(event); });
    AddContextListener(ScreenTouchEvent::TOUCH, [this](const Flash::Event&) { OnTouchDown(); });
    AddContextListener(StealEvent::STEAL, [this](const Flash::Event& event) { OnSteal(event); });
    // Counterpart of HideBoosterIfSelected: a request to restore is answered with a request to
    // show, provided a booster is still selected.
    AddContextListener(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_RESTORE,
                       [this](const Flash::Event&) { ShowBoosterIfSelected(); });
    AddContextListener(HorizontalRemoveItemBoosterEffectEvent::HORIZONTAL_REMOVE_ITEM_BOOSTER_EFFECT,
                       [this](const Flash::Event& event) { effects.OnHorizontalRemoveItemBoosterEffect(event); });
    AddContextListener(RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT,
                       [this](const Flash::Event& event) { effects.OnRemoveAllItemsWithSameIdBoosterEffect(event); });
    AddContextListener(RemovedObjectsOfSameTypeFromAMatchEvent::REMOVED,
                       [this](const Flash::Event& event) { effects.OnRemoveAllItemsWithSameIdMatchEffect(event); });
    // The four shovel events share one handler, which receives the event itself and can tell them
    // apart by it.
    for (const CStringId& type :
         {ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_REMOVE, ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_CRACK,
          ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_DESTRUCTIBLE,
          ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_STEAL})
        AddContextListener(type, [this](const Flash::Event& event) { effects.OnShovelBoosterEffect(event); });
    // MatchBonusAddedEvent has to be raised before the MatchedEvent it belongs to, because
    // OnItemsMatched takes whatever bonuses are stored by then and empties the list.
    AddContextListener(MatchBonusAddedEvent::ADDED, [this](const Flash::Event& event) { OnMatchBonusAdded(event); });
    AddContextListener(MatchedEvent::MATCHED, [this](const Flash::Event& event) { OnItemsMatched(event); });
    AddContextListener(BoardSettledEvent::BOARD_SETTLED, [this](const Flash::Event&) { OnBoardSettled(); });
    AddContextListener(BoosterUsedEvent::BOOSTER_REFUSED,
                       [this](const Flash::Event& event) { OnBoosterRefused(event); });
    AddContextListener(BonusAccumulatorsUpdatedForChameleonMatchEffectEvent::BONUS_QUANTITY_CHANGED,
                       [this](const Flash::Event& event)
                       { OnBonusAccumulatorsBonusQuantityChangedDueToChameleonBoosterEffect(event); });
    AddContextListener(RetryButtonClickedEvent::RETRY_BUTTON_CLICKED,
                       [this](const Flash::Event&) { OnRetryButtonClicked(); });
    AddContextListener(BoosterSuggestionFinishedEvent::FINISHED,
                       [this](const Flash::Event&) { ShowLevelInfoDialog(); });
    AddContextListener(BossEvent::SHOW_DIFFICULTY_SELECTION,
                       [this](const Flash::Event& event) { OnShowBossModeDifficultyPanel(event); });
    AddContextListener(ProgressUpdatedInViewEvent::UPDATED, [this](const Flash::Event&) { OnProgressUpdated(); });
    AddContextListener(HeroModeEvent::HERO_MODE_STARTED, [this](const Flash::Event&) { OnHeroModeStarted(); });
    AddContextListener(BonusAccumulatorsUpdatedForSuperGrowthEvent::BONUS_QUANTITY_CHANGED,
                       [this](const Flash::Event& event)
                       { OnBonusAccumulatorsBonusQuantityChangedForSuperGrowthMode(event); });
}

// Takes over a step fresh from new: it goes into a shared pointer at once, and callers neither
// delete it nor use their raw pointer afterwards. Listeners on a step are therefore added before
// this call.
void SwitcherViewMediator::Queue(PlaybackStep* step)
{
    const SP<PlaybackStep> held(step);
    // The observer sees the step before the queue does, and also when there is no queue.
    if (queueObserver)
        queueObserver(*step);
    // Without a queue the step is dropped at the end of this method and never plays.
    if (playbackQueue != nullptr)
        playbackQueue->QueuePlaybackStep(held);
}

// The hook is wrapped in a step rather than sent to the dispatcher directly. It is then raised
// when playback reaches it, after the steps queued before it, so a lesson does not start over an
// animation still to come.
void SwitcherViewMediator::QueueHook(const CStringId& hook, const TutorialParameters& parameters)
{
    Queue(new NotifyTutorialHookDispatcherPlaybackStep(hookDispatcher, hook, parameters));
}

// Game modes are compared by address: each mode is one shared object, so the pointer identifies
// it. Without a level the answer is false.
bool SwitcherViewMediator::IsBossLevel() const
{
    return level != nullptr && level->GetGameMode() == &GrellGameModeEnum::GRELL_BOSS;
}

// Decides once per game whether the suggested booster may be offered on a retry.
// OnRetryButtonClicked reads the result later.
void SwitcherViewMediator::OnPrepareGame()
{
    // Reset first, so that the early return below cannot leave the answer of an earlier game
    // standing.
    suggestedBoosterOfferAllowed = false;
    if (boosters == nullptr || !boosters->IsBoosterAvailable(suggestedBoosterId))
        return;
    const SP<SwitcherBooster> booster = boosters->GetBoosterById(suggestedBoosterId);
    const GrellSwitcherBooster* grellBooster = dynamic_cast<const GrellSwitcherBooster*>(booster.Get());
    // A booster that is not a GrellSwitcherBooster has no lock to ask about and counts as
    // unlocked. A null booster is never offered.
    suggestedBoosterOfferAllowed = !booster.IsNull() && (grellBooster == nullptr || !grellBooster->IsLocked());
}

void SwitcherViewMediator::OnShowEndGameSwipe()
{
    // Quitting stays barred from here until the next turn begins, so a quit swipe cannot be queued
    // behind the offer.
    quitAllowed = false;
    ShowEndGameSwipePlaybackStep* step =
        new ShowEndGameSwipePlaybackStep(locator, switcherView->GetMediatorMap(), *switcherView, IsBossLevel(), 0);
    // The offer opens after the last move's cascade: a lesson coming meanwhile waits behind it.
    step->AddEventListener(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY,
                           [this](const Flash::Event&)
                           {
                               if (hookDispatcher != nullptr)
                                   hookDispatcher->ReleasePanel(ELessonPanel::OUT_OF_MOVES_OFFER);
                           });
    Queue(step);
    if (hookDispatcher != nullptr)
        hookDispatcher->HoldPanel(ELessonPanel::OUT_OF_MOVES_OFFER);
}

// Queues the opening in the order the player sees it: input off, the interface sliding in, the
// goals, then the lesson hook. Input is not switched back on here; OnNewTurn does that.
void SwitcherViewMediator::OnGameStarted()
{
    quitAllowed = false;
    Queue(new DisableInteractionsPlaybackStep(*switcherView, communication));
    Queue(new SlideInUIFromSidesPlaybackStep(*switcherView));
    if (level != nullptr && timelines != nullptr)
    {
        // Holds one type id per item target, in the order of GetItemTargets, since the goal step
        // receives both lists side by side.
        CVector<unsigned int> targetTypeIds;
        for (const SP<ItemTarget>& target : level->GetItemTargets())
            targetTypeIds.PushBack(static_cast<unsigned int>(target->GetTypeId()));
        ShowGoalSwipePlaybackStep* goals =
            new ShowGoalSwipePlaybackStep(locator, switcherView->GetMediatorMap(), *switcherView, *timelines,
                                          targetTypeIds, level->GetItemTargets(), IsBossLevel());
        // Passed on unchanged: the level's context answers it.
        goals->AddEventListener(GoalSwipeFinishedEvent::FINISHED,
                                [this](const Flash::Event& event) { Dispatch(event); });
        Queue(goals);
    }
    TutorialParameters parameters;
    // A missing level is reported to the lessons as level 0, so the parameter is present either
    // way.
    parameters.SetParameter("levelId", level != nullptr ? level->GetId() : 0u);
    QueueHook(TutorialHooks::SWITCHER_STARTED, parameters);
}

// Input is switched off first, then one of two end sequences is queued: success returns early, and
// the rest of the method picks the kind of failure dialog.
void SwitcherViewMediator::OnGameEnded()
{
    Queue(new DisableInteractionsPlaybackStep(*switcherView, communication));
    quitAllowed = false;
    const unsigned int levelId = level != nullptr ? level->GetId() : 0;
    const GameModeEnum* mode = level != nullptr ? level->GetGameMode() : nullptr;
    if (WasLevelCompletedBasedOnGameResults())
    {
        // The value the shell hears (a boss beaten with moves to spare grows beyond 100).
        NotifyOfGameEndedCommand::SLevelValue value;
        // gameRules can be dereferenced here because WasLevelCompletedBasedOnGameResults returns
        // false when it is null. Without the growth rate or the level, value keeps its defaults
        // and the success sequence still plays.
        if (growthRate != nullptr && level != nullptr)
            value = NotifyOfGameEndedCommand::GetLevelValue(*gameRules, *growthRate, playerMoves, *level);
        // The count is signed, so it is held at zero before the conversion below; a plain cast of
        // -1 would turn into a huge number of moves left.
        const int movesLeft = playerMoves != nullptr ? playerMoves->GetNumberOfMovesLeft() : 0;
        const CVector<unsigned int> noTargets;
        Queue(new StartSuccessEndGameSequencePlaybackStep(
            locator, switcherView->GetMediatorMap(), *switcherView, *timelines, assetManager, value.score,
            movesLeft > 0 ? static_cast<unsigned int>(movesLeft) : 0u, GetOutputFromGameModeConfiguration(value.stars),
            levelId, level != nullptr ? level->GetScoreTargets() : noTargets, mode, value.stars, communication));
        return;
    }
    StartFailureEndGameSequencePlaybackStep::EDialogType type =
        StartFailureEndGameSequencePlaybackStep::DIALOG_TYPE_FAILED;
    // A board that could not be made is the data's fault, not a failure of the player's: no
    // lesson on failing follows it.
    const bool unplayable =
        CheckGameFailureResultsContains(GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED);
    // The order of these tests sets the priority. A collection level the player has quit shows the
    // quit dialog, not the collection one, and a board that could not be created outranks both.
    if (unplayable)
        type = StartFailureEndGameSequencePlaybackStep::DIALOG_TYPE_UNPLAYABLE;
    else if (CheckGameFailureResultsContains(GameResultEnum::FINISHED_FAILURE_REASON_QUIT))
        type = StartFailureEndGameSequencePlaybackStep::DIALOG_TYPE_QUIT;
    else if (mode == &GrellGameModeEnum::GRELL_COLLECTION)
        type = StartFailureEndGameSequencePlaybackStep::DIALOG_TYPE_FAILED_COLLECTION;
    Queue(new StartFailureEndGameSequencePlaybackStep(*switcherView, locator, switcherView->GetMediatorMap(), levelId,
                                                      mode, type));
    // Queued after the failure sequence, so the lesson's moment comes once that step has had its
    // turn.
    if (!unplayable)
        QueueHook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN, TutorialParameters());
}

// Missing rules count as not completed, which sends OnGameEnded down the failure path. Missing
// failure results are treated as an empty list, so the rules alone then decide.
bool SwitcherViewMediator::WasLevelCompletedBasedOnGameResults() const
{
    if (gameRules == nullptr)
        return false;
    // The shell hears the same result (NotifyOfGameEndedCommand).
    const CVector<SP<GameResultEnum>> failures =
        failureResults != nullptr ? failureResults->GetGameFailureResults() : CVector<SP<GameResultEnum>>();
    return NotifyOfGameEndedCommand::GetLevelResult(*gameRules, failures) == GameResultEnum::FINISHED_SUCCESS;
}

// Looks up what a classic level pays out for the stars reached. With amounts 5, 10 and 20, two
// stars give amounts[1], which is 10. Other game modes, or no level, give 0.
unsigned int SwitcherViewMediator::GetOutputFromGameModeConfiguration(unsigned int stars) const
{
    if (level == nullptr)
        return 0;
    const GrellClassicSwitcherGameModeConfigurationDTO* classic =
        dynamic_cast<const GrellClassicSwitcherGameModeConfigurationDTO*>(level->GetGameModeConfiguration().Get());
    if (classic == nullptr)
        return 0;
    // The first amount is for one star.
    const CVector<unsigned int>& amounts = classic->GetOutputAmounts();
    // Zero stars must be caught here, as the index below is stars minus one. More stars than
    // amounts, such as 4 with three amounts, also pay nothing rather than reading past the end.
    if (stars == 0 || static_cast<int>(stars) > amounts.GetSize())
        return 0;
    return amounts[static_cast<int>(stars) - 1];
}

// Searches the failure reasons for one particular result. No list, or an empty one, means the
// reason does not apply.
bool SwitcherViewMediator::CheckGameFailureResultsContains(const SP<GameResultEnum>& result) const
{
    if (failureResults == nullptr)
        return false;
    const CVector<SP<GameResultEnum>> results = failureResults->GetGameFailureResults();
    for (int i = 0; i < results.GetSize(); ++i)
    {
        // Compares the objects' addresses, so the caller has to pass one of the shared
        // GameResultEnum constants.
        if (results[i].Get() == result.Get())
            return true;
    }
    return false;
}

// The new count is read from the event now and carried in the step, so the counter changes when
// playback reaches this move, not while earlier animations still run. A negative count is shown as
// 0.
void SwitcherViewMediator::OnPlayerMovesChanged(const Flash::Event& event)
{
    const int movesLeft = static_cast<const PlayerMovesChangedEvent&>(event).numberOfMovesLeft;
    Queue(new UpdateMovesPlaybackStep(*switcherView, movesLeft > 0 ? static_cast<unsigned int>(movesLeft) : 0u));
}

// Opens the turn. Quitting is allowed at once, whereas input on the board comes back when the
// queue reaches the step that enables it, after the animations still ahead of it.
void SwitcherViewMediator::OnNewTurn()
{
    quitAllowed = true;
    turnTotal = 0;
    Queue(new EnableInteractionsPlaybackStep(*switcherView, communication));
    TutorialParameters parameters;
    // Turns are numbered from 1 by counting started swaps: before the first swap the hook gets 1,
    // after two swaps it gets 3. A turn that follows a booster move keeps the number it had, as
    // boosters leave the counter alone.
    parameters.SetParameter("turn", swapMovesStarted + 1);
    QueueHook(TutorialHooks::NEW_TURN, parameters);
}

// Closes what OnNewTurn opened. From the start of a move, by swap or by booster, quitting and
// input stay off until the next NEW_TURN.
void SwitcherViewMediator::OnPlayerMoveStarted(const Flash::Event& event)
{
    quitAllowed = false;
    Queue(new DisableInteractionsPlaybackStep(*switcherView, communication));
    // Booster moves do not count as turns of the player.
    if (static_cast<const PlayerMoveEvent&>(event).moveType == PlayerMoveEvent::SWAP)
        ++swapMovesStarted;
}

// A touch matters here just while a slide-in scene exists, and that scene decides what to do with
// it. The call is direct, not queued, so it can act on a scene that is playing now.
void SwitcherViewMediator::OnTouchDown()
{
    if (const std::shared_ptr<SlideInScene>& banner = switcherView->GetSlideInScene())
        banner->OnScreenTouch();
}

// Works out the value the growth bar shows as each flight lands, given just the final growth. With
// growth 100, 2 per progress amount and item values 3 and 4, the start is 100 - 2 * 7 = 86 and the
// results are 92 and 100.
CVector<unsigned int> SwitcherViewMediator::GrowthValuesForFlights(unsigned int growth, int growthPerProgressAmount,
                                                                   const CVector<unsigned int>& itemValues)
{
    float total = 0.0f;
    for (unsigned int value : itemValues)
        total += static_cast<float>(value);
    // The model has counted the pieces already: this is what the bar showed before them.
    return GrowthValuesForFlights(
        std::ceil(static_cast<float>(growth) - static_cast<float>(growthPerProgressAmount) * total), growth,
        growthPerProgressAmount, itemValues);
}

// Adds up the bar's value flight by flight from a given start, with one result per item value; no
// items give an empty list. From 10.5 with growth 30, 2 per progress amount and item values 3 and
// 5, the results are 16 (16.5 rounded down) and 30.
CVector<unsigned int> SwitcherViewMediator::GrowthValuesForFlights(float start, unsigned int growth,
                                                                   int growthPerProgressAmount,
                                                                   const CVector<unsigned int>& itemValues)
{
    float shown = start;
    CVector<unsigned int> values;
    for (int i = 0; i < itemValues.GetSize(); ++i)
    {
        // The last flight is set to the model's own growth instead of being added up. Rounding, or
        // growth that did not come from these item values, therefore cannot leave the bar at a
        // wrong final number.
        if (i == itemValues.GetSize() - 1)
            shown = static_cast<float>(growth);
        else
            shown += static_cast<float>(itemValues[i]) * static_cast<float>(growthPerProgressAmount);
        const float floored = std::floor(shown);
        // The start may be below zero. A negative float must not be cast to an unsigned type, as
        // the result is undefined, so such values become 0.
        values.PushBack(floored > 0.0f ? static_cast<unsigned int>(floored) : 0u);
    }
    return values;
}

// Builds one flight per collected piece that counts towards a target, merges the waiting match
// bonuses into these flights, and queues them as a single step together with the bar's value at
// each landing.
void SwitcherViewMediator::OnBoardObjectsCollected(const Flash::Event& event)
{
    const CVector<SP<BoardObjectFacet>> pieces =
        static_cast<const BoardObjectsCollectedEvent&>(event).GetBoardObjects();
    // This return comes before the bonuses are touched, so those already stored wait for the next
    // collected event.
    if (pieces.GetSize() == 0 || level == nullptr || timelines == nullptr || assetManager == nullptr)
        return;
    // Only pieces that count towards a target of the level fly.
    CVector<unsigned int> typeIds;
    // These lists run in parallel with typeIds: entry i of each describes the same flight.
    // Anything that adds to one must add to the others, in the piece loop as well as in the bonus
    // loop.
    CVector<SP<ViewFacet>> views;
    CVector<CString> animations;
    CVector<unsigned int> values;
    CVector<Math::CVector2f> starts;
    for (const SP<BoardObjectFacet>& piece : pieces)
    {
        if (piece.IsNull() || !level->HasItemTargetWithTypeId(piece->GetTypeId()))
            continue;
        const SP<ItemValueFacet> value = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ItemValueFacet>(piece);
        typeIds.PushBack(piece->GetTypeId());
        views.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(piece));
        animations.PushBack(BoosterEffectPlayback::FlyAnimationName(piece));
        // A piece without an ItemValueFacet counts as one item.
        values.PushBack(value.IsNull() ? 1u : static_cast<unsigned int>(value->GetItemValue()));
        // The position is worked out now, from the tile the piece has at the time of the event,
        // and travels with the step.
        starts.PushBack(switcherView->GetBoardView().GetPositionFromTile(piece->GetTileCoordinates()));
    }
    // The boss's match bonus lands on its counter with the first piece of its kind, or at once.
    unsigned int bonuses = 0;
    // With type ids 7 and 9 and values 1 and 2, a bonus of 5 for kind 9 changes the values to 1
    // and 7. A bonus of 3 for kind 4 finds no piece and becomes a third entry; a further bonus for
    // kind 4 is then added to that entry.
    for (const std::pair<unsigned int, unsigned int>& bonus : matchBonuses)
    {
        // Counted for both outcomes below, because the start of the growth bar has to be lowered
        // by the full bonus wherever it lands.
        bonuses += bonus.second;
        int i = 0;
        while (i < typeIds.GetSize() && typeIds[i] != bonus.first)
            ++i;
        if (i < typeIds.GetSize())
        {
            values[i] += bonus.second;
            continue;
        }
        // An entry without a piece still needs a place in each list, so it gets a null view, an
        // empty animation name and the origin as its start. The flight step has to accept these
        // blanks.
        typeIds.PushBack(bonus.first);
        views.PushBack(SP<ViewFacet>());
        animations.PushBack(CString());
        values.PushBack(bonus.second);
        starts.PushBack(Math::CVector2f(0.0f, 0.0f));
    }
    // Each bonus is spent with one collected event; left in the list, it would be added to the
    // counters again with the next pieces.
    matchBonuses.Clear();
    if (typeIds.GetSize() == 0)
        return;
    // Without a growth model both the rate and the final growth are 0. Otherwise the bonuses'
    // share is taken off the start: a start of 40 for the pieces, a rate of 2 and bonuses of 5
    // give 40 - 10 = 30. The values already contain the bonuses, so the flights climb that
    // difference again.
    const int growthPerProgressAmount = growthRate != nullptr ? growthRate->GetGrowthRatePerProgressAmount() : 0;
    // The start counts only the item values the pieces have, whatever each one then adds.
    const CVector<unsigned int> growthValues = GrowthValuesForFlights(
        effects.CalculateStartGrowthRateForPlayback(pieces) -
            static_cast<float>(growthPerProgressAmount) * static_cast<float>(bonuses),
        growthRate != nullptr ? growthRate->GetGrowthRate() : 0u, growthPerProgressAmount, values);
    Queue(new FlyToAndUpdateItemTargetsPlaybackStep(*switcherView, *timelines, *assetManager, typeIds, views,
                                                    animations, values, growthValues, starts));
}

// The cell the creature came to, so that a lesson can point at it.
void SwitcherViewMediator::OnSteal(const Flash::Event& event)
{
    TutorialParameters parameters;
    const StealEvent* steal = dynamic_cast<const StealEvent*>(&event);
    // An event of another type, or one without a steal, still raises the hook, but without column
    // and row. A lesson must be able to do without them.
    if (steal != nullptr && !steal->steal.IsNull())
    {
        const GenericSwitcher::TileCoordinates cell = steal->steal->GetTileCoordinates();
        parameters.SetParameter("column", cell.GetColumn());
        parameters.SetParameter("row", cell.GetRow());
    }
    QueueHook(TutorialHooks::STEAL_CREATED, parameters);
}

// A permitted press hides the selected booster, queues the quit swipe and bars further presses
// until it has finished. quitAllowed alone cannot tell a press during a cascade from one made
// while a swipe is waiting, so quitSwipeQueued records the second case.
void SwitcherViewMediator::OnQuitButtonClicked()
{
    if (!quitAllowed)
    {
        // The settings' leave holds the swipe's place from their close; a quit refused gives it
        // back, unless a swipe already on its way holds it.
        if (!quitSwipeQueued && hookDispatcher != nullptr)
            hookDispatcher->ReleasePanel(ELessonPanel::QUIT_SWIPE);
        return;
    }
    // Sent at once, not queued, so the booster's display is asked to go before the swipe arrives.
    // The selection itself is left alone, which lets a later restore request bring it back.
    HideBoosterIfSelected();
    ShowPlayerQuitSwipePlaybackStep* step =
        new ShowPlayerQuitSwipePlaybackStep(locator, switcherView->GetMediatorMap(), *switcherView);
    // Quitting is barred while the swipe comes in, so that two presses give one swipe.
    step->AddEventListener(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY,
                           [this](const Flash::Event&)
                           {
                               // Both flags go back together with the panel: the player may quit
                               // again, and a later refused press may release the panel itself.
                               quitAllowed = true;
                               quitSwipeQueued = false;
                               if (hookDispatcher != nullptr)
                                   hookDispatcher->ReleasePanel(ELessonPanel::QUIT_SWIPE);
                           });
    Queue(step);
    quitAllowed = false;
    quitSwipeQueued = true;
    // The swipe opens after what the board still plays, the level's start or a lesson's moment
    // among it: that lesson waits behind the swipe.
    if (hookDispatcher != nullptr)
        hookDispatcher->HoldPanel(ELessonPanel::QUIT_SWIPE);
}

// Decides from plain values, without asking any model. The booster is offered at each third failed
// attempt: 3 and 6 qualify, 4 does not, and 0 passes this test as well. A negative price stands
// for no price known, while a price of 0 is accepted.
SwitcherViewMediator::RetryDialog SwitcherViewMediator::ChooseRetryDialog(bool offerAllowed,
                                                                          unsigned int failedAttempts, bool ownsBooster,
                                                                          long long priceCents, bool canAfford)
{
    if (!offerAllowed || failedAttempts % 3 != 0 || ownsBooster || priceCents < 0 || !canAfford)
        return RetryDialog::LEVEL_INFO;
    return RetryDialog::SUGGESTED_BOOSTER;
}

// Asks ChooseRetryDialog twice, so that the shop is consulted only if the offer is still possible.
// The first call passes a price of 0 and true for affordable, which leaves the attempts, the
// ownership and the permission to decide.
void SwitcherViewMediator::OnRetryButtonClicked()
{
    const SwitcherAttemptsModel* attempts = locator.Resolve<SwitcherAttemptsModel>();
    const IProductAndItemTypeHandler* products = locator.Resolve<IProductAndItemTypeHandler>();
    const unsigned int failed = attempts == nullptr ? 0 : attempts->GetNumberOfFailedAttempts();
    // Without a boosters model the booster counts as owned, which rules out the offer.
    const bool owns = boosters == nullptr || boosters->HasBooster(suggestedBoosterId);
    // Without the shop's answers the level's information is shown.
    if (products == nullptr ||
        ChooseRetryDialog(suggestedBoosterOfferAllowed, failed, owns, 0, true) != RetryDialog::SUGGESTED_BOOSTER)
    {
        ShowLevelInfoDialog();
        return;
    }
    const Vedozorari::ProductPackageType package = products->GetProductPackageForBoosterId(suggestedBoosterId);
    const SP<Vedozorari::Money> price = products->GetPriceToUseForPackage(package);
    const long long cents = price.IsNull() ? -1 : price->GetCents();
    // The attempts and the ownership have passed already, so neutral values stand in for them and
    // the price decides. CanAfford is not asked when there is no price, because the test on cents
    // comes first.
    if (ChooseRetryDialog(true, 0, false, cents, cents >= 0 && products->CanAfford(package)) !=
        RetryDialog::SUGGESTED_BOOSTER)
    {
        ShowLevelInfoDialog();
        return;
    }
    RetryOffer offer;
    offer.dialog = RetryDialog::SUGGESTED_BOOSTER;
    offer.boosterId = suggestedBoosterId;
    // The dialog takes whole units of the currency: 300 cents become 3, and any remainder is
    // dropped.
    offer.price = static_cast<unsigned int>(cents / 100);
    const CVector<Vedozorari::ItemType> items = products->GetItemTypeIdsInProductPackage(package);
    // The amount shown is that of the package's first item type. An empty package, or an amount
    // below zero, shows 0.
    const int amount = items.GetSize() > 0 ? products->GetAmountOfItemTypeInProductPackage(items[0], package) : 0;
    offer.amount = amount > 0 ? static_cast<unsigned int>(amount) : 0u;
    // The observer hears the choice before the view is tested, so the decision can be followed
    // even where no dialog can be built.
    if (retryObserver)
        retryObserver(offer);
    if (switcherView == nullptr)
        return;
    // The raw dialog goes to CreateAndDowncastMediatedView, which pairs it with its mediator, and
    // the result is added as a modal view. It is not deleted here.
    SuggestedBoosterView* dialog =
        new SuggestedBoosterView(locator, *switcherView->GetSceneObject(), offer.boosterId,
                                 level != nullptr ? level->GetId() : 0u, offer.price, offer.amount);
    switcherView->AddModalView(
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, SuggestedBoosterView>(
            locator, switcherView->GetMediatorMap(), dialog));
    // The top bar is requested for the booster offer but not for the level's information dialog.
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
}

// Fallback of the retry button and also the answer to a finished booster suggestion, so it must
// work without anything prepared by OnRetryButtonClicked. A missing level gives level 0, no
// targets and no turns instead of stopping the dialog.
void SwitcherViewMediator::ShowLevelInfoDialog()
{
    RetryOffer offer;
    offer.dialog = RetryDialog::LEVEL_INFO;
    if (retryObserver)
        retryObserver(offer);
    if (switcherView == nullptr)
        return;
    CVector<SP<ViewItemTarget>> targets;
    if (level != nullptr)
    {
        for (const SP<ItemTarget>& target : level->GetItemTargets())
        {
            if (!target.IsNull())
                targets.PushBack(SP<ViewItemTarget>(
                    new ViewItemTarget(static_cast<unsigned int>(target->GetTypeId()), target->GetAmount())));
        }
    }
    // The toplist is optional at two levels: there may be no model, or a model without a list yet.
    // In both cases the dialog receives a null pointer in place of the entries.
    const ToplistModel* toplistModel = locator.Resolve<ToplistModel>();
    const GrellSwitcherToplist* toplist =
        toplistModel != nullptr && !toplistModel->GetToplist().IsNull() ? toplistModel->GetToplist().Get() : nullptr;
    LevelInfoDialogView* dialog =
        new LevelInfoDialogView(locator, *switcherView->GetSceneObject(), level != nullptr ? level->GetId() : 0u, 0,
                                toplist != nullptr ? &toplist->GetEntries() : nullptr, targets, IsBossLevel(),
                                level != nullptr ? level->GetScoreTargets() : CVector<unsigned int>(),
                                level != nullptr ? level->GetNumberOfTurns() : 0u);
    switcherView->AddModalView(
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, LevelInfoDialogView>(
            locator, switcherView->GetMediatorMap(), dialog));
}

// The level id comes from the event, while the costs come from the current level's boss
// configuration.
void SwitcherViewMediator::OnShowBossModeDifficultyPanel(const Flash::Event& event)
{
    const BossEvent* show = dynamic_cast<const BossEvent*>(&event);
    if (show == nullptr || switcherView == nullptr)
        return;
    // Stays empty if there is no level or it has no boss configuration; the dialog is opened all
    // the same.
    CVector<int> costs;
    if (const GrellBossSwitcherGameModeConfigurationDTO* boss =
            level != nullptr ? dynamic_cast<const GrellBossSwitcherGameModeConfigurationDTO*>(
                                   level->GetGameModeConfiguration().Get())
                             : nullptr)
    {
        for (unsigned int amount : boss->GetInputAmounts())
            costs.PushBack(static_cast<int>(amount));
    }
    BossDifficultySelectionDialogView* dialog =
        new BossDifficultySelectionDialogView(locator, *switcherView->GetSceneObject(), show->levelId, costs);
    // Shown at once, above the level's information that asked for it.
    switcherView->AddModalViewToFront(
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, BossDifficultySelectionDialogView>(
            locator, switcherView->GetMediatorMap(), dialog));
}

// Announces the collectible of a newly reached star in a collection level. Each star count is
// handled once, however often the progress is updated.
void SwitcherViewMediator::OnProgressUpdated()
{
    const unsigned int stars = growthRate != nullptr ? growthRate->GetNumberOfStars() : 0u;
    // Since starsAnnounced is at least 0, this also stops the case of no stars, so stars - 1 below
    // cannot wrap around.
    if (stars <= starsAnnounced)
        return;
    // Remembered before the reward is looked up, so a star with no reward, or with one already
    // owned, is not tried again at the next update.
    starsAnnounced = stars;
    const GrellCollectionSwitcherGameModeConfigurationDTO* collection =
        level != nullptr ? dynamic_cast<const GrellCollectionSwitcherGameModeConfigurationDTO*>(
                               level->GetGameModeConfiguration().Get())
                         : nullptr;
    // The reward for star n is entry n - 1, so the list needs at least as many entries as stars.
    // If the stars jump from 1 to 3 in one update, the third reward is announced and the second is
    // passed over.
    if (collection == nullptr || timelines == nullptr ||
        static_cast<unsigned int>(collection->GetCollectibleDescriptions().GetSize()) < stars)
        return;
    const SP<GrellSwitcherCollectibleDescriptionDTO>& reward = collection->GetCollectibleDescriptions()[stars - 1];
    if (reward.IsNull() || collection->IsOwned(reward->GetId()))
        return;
    Queue(new ShowCollectibleAchievedPlaybackStep(locator, *timelines, *switcherView, reward->GetName()));
}

// Asks for the selected booster's display to be hidden; with nothing selected no event is sent.
// ShowBoosterIfSelected is the reverse and makes the same test, so hiding and restoring agree on
// when there is something to do.
void SwitcherViewMediator::HideBoosterIfSelected()
{
    if (boosters != nullptr && !boosters->GetSelectedBooster().IsNull())
        Dispatch(BoosterSelectViewEvent(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_HIDE));
}

void SwitcherViewMediator::ShowBoosterIfSelected()
{
    if (boosters != nullptr && !boosters->GetSelectedBooster().IsNull())
        Dispatch(BoosterSelectViewEvent(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_SHOW));
}

// Shared by ordinary matches and the chameleon effect. If any of the three services is missing,
// the sum is silently not shown. A sum of 0 is passed on like any other, and the step has to deal
// with it.
void SwitcherViewMediator::QueueMatchSum(const CVector<TileCoordinates>& tiles, unsigned int sum)
{
    if (timelines == nullptr || assetManager == nullptr || coreSystems == nullptr)
        return;
    Queue(new ShowMatchSumPlaybackStep(*switcherView, *timelines, tiles, sum, *assetManager, *coreSystems));
}

// Keeps the same bonus in two lists because it is shown twice. matchBonuses, by kind, goes to the
// target counters in OnBoardObjectsCollected; bonusesOfMatches, by match, goes to the number shown
// over the match in OnItemsMatched. Each list is emptied by its own reader.
void SwitcherViewMediator::OnMatchBonusAdded(const Flash::Event& event)
{
    const MatchBonusAddedEvent& added = static_cast<const MatchBonusAddedEvent&>(event);
    matchBonuses.PushBack(std::make_pair(added.kind, added.amount));
    bonusesOfMatches.PushBack(std::make_pair(added.match, added.amount));
}

// Queues the sum of each match for display and adds it to the turn's total. For pieces worth 1, 1
// and 2 and a bonus of 3, the match shows 7 and turnTotal grows by 7.
void SwitcherViewMediator::OnItemsMatched(const Flash::Event& event)
{
    // The bonuses of these matches came first (MatchBonusAddedEvent); they are all spent here.
    const CVector<std::pair<SP<Match>, unsigned int>> bonuses = bonusesOfMatches;
    bonusesOfMatches.Clear();
    for (const SP<Match>& match : static_cast<const MatchedEvent&>(event).GetMatches())
    {
        if (match.IsNull() || match->GetMatchables().GetSize() == 0)
            continue;
        CVector<TileCoordinates> tiles;
        bool transformer = false;
        for (const SP<MatchableFacet>& matchable : match->GetMatchables())
        {
            if (matchable.IsNull())
                continue;
            // Tiles are gathered from every piece present, including those that add nothing to the
            // sum below, because they tell the step where the match lay.
            tiles.PushBack(matchable->GetTileCoordinates());
            transformer = transformer || TransformerFacet::EntityConformsToFacet(matchable->GetEntity());
        }
        // A match with a transformer in it is queued with a sum of 0 and leaves turnTotal
        // unchanged. This comes before the target test, so it applies whatever kind the first
        // piece is.
        if (transformer)
        {
            QueueMatchSum(tiles, 0);
            continue;
        }
        // The first piece decides the kind of the whole match. If that kind is no target of the
        // level, no sum is shown and nothing is added to the total.
        const SP<MatchableFacet>& first = match->GetMatchables()[0];
        if (level == nullptr || first.IsNull() || !level->HasItemTargetWithTypeId(first->GetTypeId()))
            continue;
        unsigned int sum = 0;
        for (const SP<MatchableFacet>& matchable : match->GetMatchables())
        {
            // Pieces that outlived the match, such as damaged obstacles, do not count.
            if (matchable.IsNull() || !ItemValueFacet::EntityConformsToFacet(matchable->GetEntity()))
                continue;
            // A piece still found on the board by its instance id has survived. This relies on
            // matched pieces having left the model by the time the event is raised; without a
            // board model no piece is ruled out here.
            if (boardModel != nullptr && !boardModel->GetBoardObjectByInstanceId(matchable->GetInstanceId()).IsNull())
                continue;
            const int value = ItemValueFacet::GetItemValueOf(matchable->GetEntity(), 0);
            sum += value > 0 ? static_cast<unsigned int>(value) : 0u;
        }
        // Several bonuses for the same match add up. Bonuses of other matches are passed over and
        // picked up when the outer loop comes to theirs.
        for (const std::pair<SP<Match>, unsigned int>& bonus : bonuses)
        {
            if (bonus.first == match)
                sum += bonus.second;
        }
        // The total runs over all the matches of a cascade, until OnBoardSettled uses it or a new
        // turn begins.
        turnTotal += sum;
        QueueMatchSum(tiles, sum);
    }
}

// Hands the turn's total to the congratulatory message once the board has come to rest. The reset
// comes after the step is built, since the step takes its number from turnTotal, and it is done
// even if a missing service prevents the message.
void SwitcherViewMediator::OnBoardSettled()
{
    if (timelines != nullptr && assetManager != nullptr && coreSystems != nullptr)
        Queue(new ShowCongratulatoryMessagePlaybackStep(*switcherView, *timelines, turnTotal, *assetManager,
                                                        *coreSystems));
    turnTotal = 0;
}

// Tells the player why a booster was refused, using the same message step as the congratulations
// but with a text key and its own duration.
void SwitcherViewMediator::OnBoosterRefused(const Flash::Event& event)
{
    if (timelines == nullptr || assetManager == nullptr || coreSystems == nullptr)
        return;
    // The booster's own reason, else the general one.
    const std::string own =
        "switcher.booster.refused." + std::to_string(static_cast<const BoosterUsedEvent&>(event).boosterId);
    const CLocalizationSystem* texts = coreSystems->GetLocalizationSystem();
    // For booster 12 the key is switcher.booster.refused.12 if such a text exists. The key may
    // point into own, so own has to stay alive until the step is built.
    const char* key =
        texts != nullptr && texts->HasString(CStringId(own.c_str())) ? own.c_str() : "switcher.booster.refused";
    Queue(new ShowCongratulatoryMessagePlaybackStep(*switcherView, *timelines, key,
                                                    ShowCongratulatoryMessagePlaybackStep::REFUSAL_SECONDS,
                                                    *assetManager, *coreSystems));
}

// Shows one sum for all the accumulators the effect changed, placed at the chameleon's tile and
// not at theirs. turnTotal is left alone. Without a chameleon the sum is still queued, with an
// empty list of tiles.
void SwitcherViewMediator::OnBonusAccumulatorsBonusQuantityChangedDueToChameleonBoosterEffect(const Flash::Event& event)
{
    const BonusAccumulatorsUpdatedForChameleonMatchEffectEvent& raised =
        static_cast<const BonusAccumulatorsUpdatedForChameleonMatchEffectEvent&>(event);
    unsigned int sum = 0;
    for (const SP<BonusAccumulatorFacet>& accumulator : raised.accumulators)
    {
        if (!accumulator.IsNull())
            sum += BoosterEffectPlayback::ItemValueOf(SP<BoardObjectFacet>(accumulator));
    }
    CVector<TileCoordinates> tiles;
    if (!raised.chameleon.IsNull())
        tiles.PushBack(raised.chameleon->GetTileCoordinates());
    QueueMatchSum(tiles, sum);
}

// The moves left are read when the mode starts and carried in the step, as later moves may change
// the model before the step plays. Without timelines neither the step nor the lesson hook is
// queued.
void SwitcherViewMediator::OnHeroModeStarted()
{
    if (timelines == nullptr)
        return;
    const int movesLeft = playerMoves != nullptr ? playerMoves->GetNumberOfMovesLeft() : 0;
    Queue(new StartHeroModePlaybackStep(locator, *timelines, *switcherView,
                                        movesLeft > 0 ? static_cast<unsigned int>(movesLeft) : 0u));
    TutorialParameters parameters;
    parameters.SetParameter("levelId", level != nullptr ? level->GetId() : 0u);
    QueueHook(TutorialHooks::HERO_MODE_STARTED, parameters);
}

// Copies ids and quantities out of the accumulators at the time of the event. The step then shows
// the quantities of this change, even if the accumulators have changed again by the time it plays.
void SwitcherViewMediator::OnBonusAccumulatorsBonusQuantityChangedForSuperGrowthMode(const Flash::Event& event)
{
    if (timelines == nullptr)
        return;
    const BonusAccumulatorsUpdatedForSuperGrowthEvent& raised =
        static_cast<const BonusAccumulatorsUpdatedForSuperGrowthEvent&>(event);
    CVector<unsigned int> ids;
    CVector<unsigned int> quantities;
    for (const SP<BonusAccumulatorFacet>& accumulator : raised.accumulators)
    {
        // A null accumulator is skipped for both lists, which keeps entry i of ids and entry i of
        // quantities about the same piece.
        if (accumulator.IsNull())
            continue;
        ids.PushBack(accumulator->GetInstanceId());
        quantities.PushBack(accumulator->GetBonusQuantity());
    }
    Queue(new UpdateBonusQuantitiesForHeroModePlaybackStep(locator, *timelines, *switcherView,
                                                           switcherView->GetBoardView(), ids, quantities));
}
