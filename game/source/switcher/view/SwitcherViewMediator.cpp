#include "switcher/view/SwitcherViewMediator.h"

#include "app/IAssetManager.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/PlayerMovesChangedEvent.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/event/BoosterSelectViewEvent.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/event/QuitButtonClickedEvent.h"
#include "switcher/event/StealEvent.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/rule/GrellBossGameRules.h"
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"
#include "switcher/view/SwitcherView.h"
#include "switcher/view/playback/SlideInScene.h"
#include "switcher/view/playback/step/DisableInteractionsPlaybackStep.h"
#include "switcher/view/playback/step/EnableInteractionsPlaybackStep.h"
#include "switcher/view/playback/step/FlyToAndUpdateItemTargetsPlaybackStep.h"
#include "switcher/view/playback/step/NotifyTutorialHookDispatcherPlaybackStep.h"
#include "switcher/view/playback/step/ShowEndGameSwipePlaybackStep.h"
#include "switcher/view/playback/step/ShowGoalSwipePlaybackStep.h"
#include "switcher/view/playback/step/ShowPlayerQuitSwipePlaybackStep.h"
#include "switcher/view/playback/step/SlideInUIFromSidesPlaybackStep.h"
#include "switcher/view/playback/step/StartFailureEndGameSequencePlaybackStep.h"
#include "switcher/view/playback/step/StartSuccessEndGameSequencePlaybackStep.h"
#include "switcher/view/playback/step/UpdateMovesPlaybackStep.h"

#include <cmath>

using namespace GenericSwitcher;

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
    , itemTargetProgress(locator.Resolve<IItemTargetProgressModel>())
    , assetManager(locator.Resolve<IAssetManager>())
    , hookDispatcher(locator.Resolve<SwitcherTutorialHookDispatcher>())
    , suggestedBoosterOfferAllowed(false)
    , suggestedBoosterId(0)
    , swapMovesStarted(0)
    , quitAllowed(false)
{
    if (const unsigned int* suggested = locator.ResolveValue<unsigned int>("suggestedBoosterId"))
        suggestedBoosterId = *suggested;
}

SwitcherViewMediator::~SwitcherViewMediator() {}

void SwitcherViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    switcherView = dynamic_cast<SwitcherView*>(newView);
}

void SwitcherViewMediator::OnRegister()
{
    if (switcherView == nullptr)
        return;
    // In this order: two listeners of one event run as they are listed here, and the steps
    // they queue keep that order. The match, booster-effect, hero-mode and dialog handlers come
    // with their steps.
    AddContextListener(GameEvent::PREPARE_GAME, [this](const Flash::Event&) { OnPrepareGame(); });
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
    AddContextListener(StealEvent::STEAL, [this](const Flash::Event&) { OnSteal(); });
    AddContextListener(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_RESTORE,
                       [this](const Flash::Event&) { ShowBoosterIfSelected(); });
}

void SwitcherViewMediator::Queue(PlaybackStep* step)
{
    const SP<PlaybackStep> held(step);
    if (queueObserver)
        queueObserver(*step);
    if (playbackQueue != nullptr)
        playbackQueue->QueuePlaybackStep(held);
}

void SwitcherViewMediator::QueueHook(const CStringId& hook, const TutorialParameters& parameters)
{
    Queue(new NotifyTutorialHookDispatcherPlaybackStep(hookDispatcher, hook, parameters));
}

bool SwitcherViewMediator::IsBossLevel() const
{
    return level != nullptr && level->GetGameMode() == &GrellGameModeEnum::GRELL_BOSS;
}

void SwitcherViewMediator::OnPrepareGame()
{
    suggestedBoosterOfferAllowed = false;
    if (boosters == nullptr || !boosters->IsBoosterAvailable(suggestedBoosterId))
        return;
    const SP<SwitcherBooster> booster = boosters->GetBoosterById(suggestedBoosterId);
    const GrellSwitcherBooster* grellBooster = dynamic_cast<const GrellSwitcherBooster*>(booster.Get());
    suggestedBoosterOfferAllowed = !booster.IsNull() && (grellBooster == nullptr || !grellBooster->IsLocked());
}

void SwitcherViewMediator::OnShowEndGameSwipe()
{
    quitAllowed = false;
    Queue(new ShowEndGameSwipePlaybackStep(locator, switcherView->GetMediatorMap(), *switcherView, IsBossLevel(), 0));
}

void SwitcherViewMediator::OnGameStarted()
{
    quitAllowed = false;
    Queue(new DisableInteractionsPlaybackStep(*switcherView, communication));
    Queue(new SlideInUIFromSidesPlaybackStep(*switcherView));
    if (level != nullptr && timelines != nullptr)
    {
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
    parameters.SetParameter("levelId", level != nullptr ? level->GetId() : 0u);
    QueueHook(TutorialHooks::SWITCHER_STARTED, parameters);
}

void SwitcherViewMediator::OnGameEnded()
{
    Queue(new DisableInteractionsPlaybackStep(*switcherView, communication));
    quitAllowed = false;
    const unsigned int levelId = level != nullptr ? level->GetId() : 0;
    const GameModeEnum* mode = level != nullptr ? level->GetGameMode() : nullptr;
    if (WasLevelCompletedBasedOnGameResults())
    {
        unsigned int growth = growthRate != nullptr ? growthRate->GetGrowthRate() : 0;
        const int movesLeft = playerMoves != nullptr ? playerMoves->GetNumberOfMovesLeft() : 0;
        // A boss beaten with moves to spare grows beyond 100.
        if (dynamic_cast<GrellBossGameRules*>(gameRules) != nullptr && movesLeft > 0)
            growth += 5u * static_cast<unsigned int>(movesLeft);
        const CVector<unsigned int> noTargets;
        Queue(new StartSuccessEndGameSequencePlaybackStep(
            locator, switcherView->GetMediatorMap(), *switcherView, *timelines, assetManager, growth,
            movesLeft > 0 ? static_cast<unsigned int>(movesLeft) : 0u, 0u, levelId,
            level != nullptr ? level->GetScoreTargets() : noTargets, mode,
            growthRate != nullptr ? growthRate->GetNumberOfStars() : 0u, communication));
        return;
    }
    StartFailureEndGameSequencePlaybackStep::EDialogType type =
        StartFailureEndGameSequencePlaybackStep::DIALOG_TYPE_FAILED;
    if (CheckGameFailureResultsContains(GameResultEnum::FINISHED_FAILURE_REASON_QUIT))
        type = StartFailureEndGameSequencePlaybackStep::DIALOG_TYPE_QUIT;
    else if (mode == &GrellGameModeEnum::GRELL_COLLECTION)
        type = StartFailureEndGameSequencePlaybackStep::DIALOG_TYPE_FAILED_COLLECTION;
    Queue(new StartFailureEndGameSequencePlaybackStep(*switcherView, locator, switcherView->GetMediatorMap(), levelId,
                                                      mode, type));
    QueueHook(TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN, TutorialParameters());
}

bool SwitcherViewMediator::WasLevelCompletedBasedOnGameResults() const
{
    if (failureResults != nullptr && failureResults->GetGameFailureResults().GetSize() > 0)
        return false;
    if (gameRules == nullptr)
        return false;
    const CVector<SP<GameResultEnum>> results = gameRules->GetGameResults();
    for (int i = 0; i < results.GetSize(); ++i)
    {
        if (results[i].Get() == GameResultEnum::FINISHED_SUCCESS.Get())
            return true;
    }
    return false;
}

bool SwitcherViewMediator::CheckGameFailureResultsContains(const SP<GameResultEnum>& result) const
{
    if (failureResults == nullptr)
        return false;
    const CVector<SP<GameResultEnum>> results = failureResults->GetGameFailureResults();
    for (int i = 0; i < results.GetSize(); ++i)
    {
        if (results[i].Get() == result.Get())
            return true;
    }
    return false;
}

void SwitcherViewMediator::OnPlayerMovesChanged(const Flash::Event& event)
{
    const int movesLeft = static_cast<const PlayerMovesChangedEvent&>(event).numberOfMovesLeft;
    Queue(new UpdateMovesPlaybackStep(*switcherView, movesLeft > 0 ? static_cast<unsigned int>(movesLeft) : 0u));
}

void SwitcherViewMediator::OnNewTurn()
{
    quitAllowed = true;
    Queue(new EnableInteractionsPlaybackStep(*switcherView, communication));
    TutorialParameters parameters;
    parameters.SetParameter("turn", swapMovesStarted + 1);
    QueueHook(TutorialHooks::NEW_TURN, parameters);
}

void SwitcherViewMediator::OnPlayerMoveStarted(const Flash::Event& event)
{
    quitAllowed = false;
    Queue(new DisableInteractionsPlaybackStep(*switcherView, communication));
    // Booster moves do not count as turns of the player.
    if (static_cast<const PlayerMoveEvent&>(event).moveType == PlayerMoveEvent::SWAP)
        ++swapMovesStarted;
}

void SwitcherViewMediator::OnTouchDown()
{
    if (const std::shared_ptr<SlideInScene>& banner = switcherView->GetSlideInScene())
        banner->OnScreenTouch();
}

CVector<unsigned int> SwitcherViewMediator::GrowthValuesForFlights(unsigned int growth, int growthPerProgressAmount,
                                                                   const CVector<unsigned int>& itemValues)
{
    float total = 0.0f;
    for (unsigned int value : itemValues)
        total += static_cast<float>(value);
    // The model has counted the pieces already: this is what the bar showed before them.
    float shown = std::ceil(static_cast<float>(growth) - static_cast<float>(growthPerProgressAmount) * total);
    CVector<unsigned int> values;
    for (int i = 0; i < itemValues.GetSize(); ++i)
    {
        if (i == itemValues.GetSize() - 1)
            shown = static_cast<float>(growth);
        else
            shown += static_cast<float>(itemValues[i]) * static_cast<float>(growthPerProgressAmount);
        const float floored = std::floor(shown);
        values.PushBack(floored > 0.0f ? static_cast<unsigned int>(floored) : 0u);
    }
    return values;
}

void SwitcherViewMediator::OnBoardObjectsCollected(const Flash::Event& event)
{
    const CVector<SP<BoardObjectFacet>> pieces =
        static_cast<const BoardObjectsCollectedEvent&>(event).GetBoardObjects();
    if (pieces.GetSize() == 0 || level == nullptr || timelines == nullptr || assetManager == nullptr)
        return;
    // Only pieces that count towards a target of the level fly.
    CVector<unsigned int> typeIds;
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
        animations.PushBack(CString(""));
        values.PushBack(value.IsNull() ? 1u : static_cast<unsigned int>(value->GetItemValue()));
        starts.PushBack(switcherView->GetBoardView().GetPositionFromTile(piece->GetTileCoordinates()));
    }
    if (typeIds.GetSize() == 0)
        return;
    const CVector<unsigned int> growthValues =
        GrowthValuesForFlights(growthRate != nullptr ? growthRate->GetGrowthRate() : 0u,
                               growthRate != nullptr ? growthRate->GetGrowthRatePerProgressAmount() : 0, values);
    Queue(new FlyToAndUpdateItemTargetsPlaybackStep(*switcherView, *timelines, *assetManager, typeIds, views,
                                                    animations, values, growthValues, starts));
}

void SwitcherViewMediator::OnSteal() { QueueHook(TutorialHooks::STEAL_CREATED, TutorialParameters()); }

void SwitcherViewMediator::OnQuitButtonClicked()
{
    if (!quitAllowed)
        return;
    HideBoosterIfSelected();
    ShowPlayerQuitSwipePlaybackStep* step =
        new ShowPlayerQuitSwipePlaybackStep(locator, switcherView->GetMediatorMap(), *switcherView);
    // Quitting is barred while the swipe comes in, so that two presses give one swipe.
    step->AddEventListener(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY,
                           [this](const Flash::Event&) { quitAllowed = true; });
    Queue(step);
    quitAllowed = false;
}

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
