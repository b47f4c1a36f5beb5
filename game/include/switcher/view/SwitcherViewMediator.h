#pragma once
// The level screen's mediator: the one place where the level's model events become the level
// flow on screen. Each handler queues its playback steps in a fixed order, so that the start,
// the turns, the swipes and the end play one after another as the model produced them.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "robotlegs/Mediator.h"
#include "switcher/view/BoosterEffectPlayback.h"

#include <functional>
#include <utility>

class GrellSwitcherCommunication;
class IAssetManager;
class ICoreSystems;
class GrowthRateModel;
class SwitcherTutorialHookDispatcher;
class SwitcherView;
class TutorialParameters;

namespace GenericSwitcher
{
class GameResultEnum;
class BoardObjectFacet;
class IBoardModel;
class IGameFailureResults;
class IGameRules;
class ISwitcherLevel;
class Match;
class PlaybackQueue;
class PlaybackStep;
class PlayerMovesModel;
class SwitcherBoostersModel;
class TimelineManager;
} // namespace GenericSwitcher

class SwitcherViewMediator : public Robotlegs::Mediator
{
public:
    enum class RetryDialog
    {
        SUGGESTED_BOOSTER,
        LEVEL_INFO,
    };
    // What a retry offers: the suggested booster's price in gold bars and amount when it is
    // suggested.
    struct RetryOffer
    {
        RetryDialog dialog = RetryDialog::LEVEL_INFO;
        unsigned int boosterId = 0;
        unsigned int price = 0;
        unsigned int amount = 0;
    };

    explicit SwitcherViewMediator(Robotlegs::ServiceLocator& locator);
    ~SwitcherViewMediator() override;

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    bool IsSuggestedBoosterOfferAllowed() const { return suggestedBoosterOfferAllowed; }
    bool IsQuitAllowed() const { return quitAllowed; }
    unsigned int GetTurnTotal() const { return turnTotal; }
    unsigned int GetSwapMovesStarted() const { return swapMovesStarted; }
    unsigned int GetStarsAnnounced() const { return starsAnnounced; }
    // The growth the bar shows after each flying piece: from what it showed before them (start),
    // each piece adds its value's growth, and the last shows the model's growth itself.
    static CVector<unsigned int> GrowthValuesForFlights(float start, unsigned int growthRate,
                                                        int growthPerProgressAmount,
                                                        const CVector<unsigned int>& itemValues);
    // The same from the growth before pieces that all have item values.
    static CVector<unsigned int> GrowthValuesForFlights(unsigned int growthRate, int growthPerProgressAmount,
                                                        const CVector<unsigned int>& itemValues);
    // The suggestion comes back every third failed attempt (the first included), for a booster
    // offered in this level that the player lacks and can pay for; priceCents < 0: no price.
    static RetryDialog ChooseRetryDialog(bool offerAllowed, unsigned int failedAttempts, bool ownsBooster,
                                         long long priceCents, bool canAfford);
    // Told of each dialog a retry or the end of a suggestion opens.
    void SetRetryObserver(const std::function<void(const RetryOffer&)>& observer) { retryObserver = observer; }
    // Told of every step just before it is queued, in queue order.
    void SetQueueObserver(const std::function<void(const GenericSwitcher::PlaybackStep&)>& observer)
    {
        queueObserver = observer;
    }

private:
    void Queue(GenericSwitcher::PlaybackStep* step);
    void QueueHook(const CStringId& hook, const TutorialParameters& parameters);
    bool IsBossLevel() const;

    void OnPrepareGame();
    void OnShowEndGameSwipe();
    void OnGameStarted();
    void OnGameEnded();
    bool WasLevelCompletedBasedOnGameResults() const;
    bool CheckGameFailureResultsContains(const SP<GenericSwitcher::GameResultEnum>& result) const;
    // What a won classic level pays for the stars reached; 0 in any other kind of level.
    unsigned int GetOutputFromGameModeConfiguration(unsigned int stars) const;
    void OnPlayerMovesChanged(const Flash::Event& event);
    void OnNewTurn();
    void OnPlayerMoveStarted(const Flash::Event& event);
    void OnTouchDown();
    void OnBoardObjectsCollected(const Flash::Event& event);
    void OnSteal(const Flash::Event& event);
    void OnQuitButtonClicked();
    void OnRetryButtonClicked();
    void ShowLevelInfoDialog();
    void OnShowBossModeDifficultyPanel(const Flash::Event& event);
    // A collection level's reward for a star newly reached, unless the player owns it already.
    void OnProgressUpdated();
    void HideBoosterIfSelected();
    void ShowBoosterIfSelected();
    void OnMatchBonusAdded(const Flash::Event& event);
    void OnItemsMatched(const Flash::Event& event);
    void OnBoardSettled();
    // Says why a booster with nothing to act on was kept.
    void OnBoosterRefused(const Flash::Event& event);
    void OnBonusAccumulatorsBonusQuantityChangedDueToChameleonBoosterEffect(const Flash::Event& event);
    void OnHeroModeStarted();
    void OnBonusAccumulatorsBonusQuantityChangedForSuperGrowthMode(const Flash::Event& event);
    void QueueMatchSum(const CVector<GenericSwitcher::TileCoordinates>& tiles, unsigned int sum);

    Robotlegs::ServiceLocator& locator;
    SwitcherView* switcherView;
    GenericSwitcher::PlaybackQueue* playbackQueue;
    GenericSwitcher::TimelineManager* timelines;
    GenericSwitcher::SwitcherBoostersModel* boosters;
    GenericSwitcher::PlayerMovesModel* playerMoves;
    GrellSwitcherCommunication* communication;
    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::IGameFailureResults* failureResults;
    GenericSwitcher::IGameRules* gameRules;
    GrowthRateModel* growthRate;
    IAssetManager* assetManager;
    SwitcherTutorialHookDispatcher* hookDispatcher;
    ICoreSystems* coreSystems;
    GenericSwitcher::IBoardModel* boardModel;
    BoosterEffectPlayback effects;
    // The match sums shown since the board last settled or the turn began.
    unsigned int turnTotal;
    // A boss level's match bonuses (kind, amount) that the model has counted and the counters
    // have not: each rides with the next flight of its kind.
    CVector<std::pair<unsigned int, unsigned int>> matchBonuses;
    // The same bonuses by their match, until the match's sum is shown.
    CVector<std::pair<SP<GenericSwitcher::Match>, unsigned int>> bonusesOfMatches;
    bool suggestedBoosterOfferAllowed;
    unsigned int suggestedBoosterId;
    unsigned int swapMovesStarted;
    bool quitAllowed;
    // A quit swipe is queued or shows: it holds the quit swipe's place until it has gone.
    bool quitSwipeQueued;
    // The highest star count a collectible was considered for; it only grows.
    unsigned int starsAnnounced;
    std::function<void(const GenericSwitcher::PlaybackStep&)> queueObserver;
    std::function<void(const RetryOffer&)> retryObserver;
};
