#pragma once
// The board view's mediator. Touch half: taps and drags on the grid become the library's
// selection, swap and booster-tile events. Model half: each board event becomes the playback
// steps that show it, queued in a fixed order, with the match sounds, the touch modes, the
// inactivity monitor and the hint.

#include "robotlegs/Mediator.h"
#include "switcher/view/BoardView.h"

#include <functional>

class TutorialModel;
class BoosterIdToNameMapping;
class IAssetManager;
class ICoreSystems;
class InactivityMonitor;

namespace GenericSwitcher
{
class IBoardModel;
class ISwitcherLevel;
class PlaybackQueue;
class PlaybackStep;
class PossibleSwapsModel;
class SceneObjectInput;
class SwappableFacet;
class SwitcherBoostersModel;
class TimelineManager;
} // namespace GenericSwitcher

class BoardViewMediator : public Robotlegs::Mediator
{
public:
    // A drag asks for a swap once it has gone this far (in tiles) from the down point.
    static constexpr float DRAG_THRESHOLD_TILES = 0.6f;
    static constexpr int CHAIN_SOUND_COUNT = 8;

    explicit BoardViewMediator(Robotlegs::ServiceLocator& locator);
    ~BoardViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    // The touch handlers, at a screen position.
    void OnTouchDown(const Math::CVector2f& position);
    void OnTouchMoved(const Math::CVector2f& position);
    void OnTouchUp();

    unsigned int GetMatchCounter() const { return matchCounter; }
    // A lesson runs: the owner of what stands on screen asks the lessons.
    bool IsTutorialActive() const;
    // The C library's generator by default (0 to RAND_MAX); tests choose.
    static std::function<int()> randomSource;
    // Told of every step just before it is queued, in queue order.
    void SetQueueObserver(const std::function<void(const GenericSwitcher::PlaybackStep&)>& observer)
    {
        queueObserver = observer;
    }

private:
    // Hands the context's events of the type to the handler.
    void ListenTo(const CStringId& type, void (BoardViewMediator::*handler)(const Flash::Event&));
    void Queue(GenericSwitcher::PlaybackStep* step);
    SP<GenericSwitcher::SwappableFacet> GetFirstSwappableAtTile(const Math::CVector2f& position) const;
    bool IsEmptyTile(const GenericSwitcher::TileCoordinates& tile) const;
    void HandleDrag(const Math::CVector2f& position);
    // Whether the position lies on the text of a lesson standing.
    bool IsOnLessonText(const Math::CVector2f& position) const;
    void DispatchWaitingClick();

    void OnNewTurn();
    void OnPlayerMoveStartedOrGameEnded();
    void OnBoardObjectSelected(const Flash::Event& event);
    void OnBoardObjectUnselected();
    void OnTileCoordinatesSelected(const Flash::Event& event);
    void OnTileCoordinatesRefused(const Flash::Event& event);
    void OnItemsSwapped(const Flash::Event& event);
    void OnItemsMatched(const Flash::Event& event);
    void OnBoardObjectsRemoved(const Flash::Event& event);
    void OnBoardObjectsCreatedOutOfPosition(const Flash::Event& event);
    void OnBoardObjectsCreatedInPosition(const Flash::Event& event);
    void OnGravitationalObjectsDropped(const Flash::Event& event);
    void OnBonusAccumulatorBonusQuantityChanged(const Flash::Event& event);
    void OnBoardObjectsTransformed(const Flash::Event& event);
    void OnDestructiblesLostHealth(const Flash::Event& event);
    void OnItemsShuffled(const Flash::Event& event);
    void OnSteal(const Flash::Event& event);
    void OnItemsSpawnedFromFount(const Flash::Event& event);
    void OnCreateBoardObjectMatchEffect(const Flash::Event& event);
    void OnAddBonusQuantityToOutlineWithLeavesMatchEffect(const Flash::Event& event);
    void OnAddBonusQuantityToHorizontalAndVerticalMatchEffect(const Flash::Event& event);
    void OnAddBonusQuantityToRandomItemTargetMatchEffect(const Flash::Event& event);
    bool IsInHeroMode() const;
    void OnBonusQuantityChangedDueToChameleon(const Flash::Event& event);
    void OnChameleonBoosterEffectEggCracked(const Flash::Event& event);
    void OnAddChameleonBoosterEffect(const Flash::Event& event);
    void OnBoosterSelectedInModel();
    void OnBoosterUnselectedInModel();
    void OnStealKnockedOut(const Flash::Event& event);
    void OnPlayerInactive();
    void OnPlayerSwapQuery(const Flash::Event& event) const;

    Robotlegs::ServiceLocator& locator;
    IAssetManager* assetManager;
    ICoreSystems* coreSystems;
    GenericSwitcher::PlaybackQueue* playbackQueue;
    GenericSwitcher::IBoardModel* boardModel;
    GenericSwitcher::PossibleSwapsModel* possibleSwaps;
    InactivityMonitor* inactivityMonitor;
    GenericSwitcher::TimelineManager* timelines;
    GenericSwitcher::ISwitcherLevel* level;
    BoosterIdToNameMapping* boosterNames;
    GenericSwitcher::SwitcherBoostersModel* boosters;
    BoardView* boardView;
    GenericSwitcher::SceneObjectInput* touchInput;
    long touchListenerIds[3];
    unsigned long monitorListenerId;
    unsigned int matchCounter;
    // Asked whether a lesson runs: the hint waits for none.
    TutorialModel* lessons;
    // A piece touched on a lesson's text waits for the touch to show itself as the board's: a
    // touch that drags plays it, a tap is the lesson's and picks nothing.
    SP<GenericSwitcher::SwappableFacet> waitingClick;
    std::function<void(const GenericSwitcher::PlaybackStep&)> queueObserver;
};
