#pragma once
// The end of a won level: a pause (0.5 s with a reward to show, 2.0 s in boss levels or
// without one), the win music at 2.0 s, the "level complete" sign sliding in and out, then a
// cart crossing the board in 2.4 s while every piece hops into it; 0.4 s after the later of
// the cart's crossing and the last piece's arrival, the success dialog of the game mode (boss,
// collection or classic) with the panels hidden. Blocking until the dialog is open. The dialog
// counts its growth up on the level's timeline manager, which outlives this step.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"
#include "shell/model/PanelHold.h"

class GrellSwitcherCommunication;
class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;
class SwitcherView;

namespace GenericSwitcher
{
class GameModeEnum;
}

namespace Flash
{
class TimerManager;
}

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
class View;
} // namespace Robotlegs

class StartSuccessEndGameSequencePlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    static constexpr float SHORT_PAUSE_SECONDS = 0.5f;
    static constexpr float LONG_PAUSE_SECONDS = 2.0f;
    static constexpr float MUSIC_SECONDS = 2.0f;
    static constexpr float DIALOG_DELAY_SECONDS = 0.4f;
    static constexpr float SIGN_HOLD_SECONDS = 1.75f;
    static constexpr float CART_SECONDS = 2.4f;
    static constexpr float CART_Z = 26.0f;
    static constexpr float HOP_HEIGHT = 60.0f;
    static constexpr float HOP_SECONDS = 0.5f;
    // Each column starts its hop this much later than the one on its left.
    static constexpr float HOP_DELAY_PER_COLUMN_SECONDS = 0.1f;
    static constexpr float MIN_FLIGHT_SECONDS = 0.4f;
    static constexpr float MAX_FLIGHT_SECONDS = 0.85f;
    // Where a piece lands, from the cart's centre.
    static constexpr float IN_CART_Y = -70.0f;
    static constexpr float IN_CART_Z = -15.0f;

    StartSuccessEndGameSequencePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                            SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                                            IAssetManager* assets, unsigned int growth, unsigned int movesLeft,
                                            unsigned int reward, unsigned int levelId,
                                            const CVector<unsigned int>& scoreTargets,
                                            const GenericSwitcher::GameModeEnum* gameMode, unsigned int stars,
                                            GrellSwitcherCommunication* communication);

    ~StartSuccessEndGameSequencePlaybackStep() override;
    void Start() override;
    float GetPauseSeconds() const;
    // The flight of a piece at height y into a cart at height cartY: longer from higher up,
    // never under 0.4 s (a cart at 0 gives the minimum).
    static float GetFlightSeconds(float y, float cartY);

    const SP<ManagedSceneObject>& GetBanner() const { return banner; }
    const SP<ManagedSceneObject>& GetCart() const { return cart; }
    int GetBoardObjectsStillFlying() const { return boardObjectsStillFlying; }

private:
    void StartLevelCompletedSignAnimation();
    void StartCartAnimation();
    void StartBoardObjectTweens();
    void OnEndLevelSequenceCartAnimationCompleted();
    void ShowLevelCompleteDialog();

    Robotlegs::ServiceLocator& locator;
    // The level's play is over from the sequence's start: nothing of its board stands for a lesson.
    PanelHold playOver;
    Robotlegs::MediatorMap& mediatorMap;
    SwitcherView& view;
    GenericSwitcher::TimelineManager& timelines;
    IAssetManager* assets;
    unsigned int growth;
    unsigned int movesLeft;
    unsigned int reward;
    unsigned int levelId;
    CVector<unsigned int> scoreTargets;
    const GenericSwitcher::GameModeEnum* gameMode;
    unsigned int stars;
    GrellSwitcherCommunication* communication;
    ICoreSystems* coreSystems;
    Flash::TimerManager& timerManager;
    SP<ManagedSceneObject> banner;
    SP<Robotlegs::View> bannerView;
    SP<ManagedSceneObject> cart;
    bool cartArrived;
    int boardObjectsStillFlying;
    bool dialogScheduled;
};
