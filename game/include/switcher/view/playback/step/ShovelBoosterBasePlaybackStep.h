#pragma once
// Blocking: the shovel booster shows a shovel on its tile tapping ("shovel_tapping"); what
// follows when the tapping ends is the kind of step's own.

#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <memory>

class BoardView;
class IAssetManager;
class ManagedSceneObject;

namespace GenericSwitcher
{
class AnimationController;
}

class ShovelBoosterBasePlaybackStep : public BoardPlaybackStep
{
public:
    static const CStringId SHOVEL_TAPPING;

    // id: the board object the shovel hit.
    ShovelBoosterBasePlaybackStep(GenericSwitcher::TimelineManager& timelines, BoardView& boardView,
                                  IAssetManager& assets, const GenericSwitcher::TileCoordinates& tile, unsigned int id);
    ~ShovelBoosterBasePlaybackStep() override;
    void Start() override;

    CSceneObject* GetShovel() const;

protected:
    // The tapping has ended: the shovel is off the board.
    virtual void OnShovelAnimationComplete();

    BoardView& board;
    IAssetManager& assets;
    GenericSwitcher::TileCoordinates tile;
    unsigned int id;

private:
    SP<ManagedSceneObject> shovel;
    GenericSwitcher::AnimationController* controller;
    std::weak_ptr<int> lifetime;
    unsigned long listenerId;
    bool listening;
};

// A destructible or a steal creature: nothing more than the tapping.
class ShovelBoosterDecreaseDestructibleHealthPlaybackStep : public ShovelBoosterBasePlaybackStep
{
public:
    using ShovelBoosterBasePlaybackStep::ShovelBoosterBasePlaybackStep;

protected:
    void OnShovelAnimationComplete() override;
};

class ShovelBoosterKnockOutStealPlaybackStep : public ShovelBoosterDecreaseDestructibleHealthPlaybackStep
{
public:
    using ShovelBoosterDecreaseDestructibleHealthPlaybackStep::ShovelBoosterDecreaseDestructibleHealthPlaybackStep;
};
