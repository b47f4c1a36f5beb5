#pragma once
// Blocking: the special match that takes every object of one kind. A burst at the matched tile;
// after 0.75 s an explosion there, a flash on the matched tiles and a leaf flying to every
// target; when the last leaf has landed the targets flash and go (to their counters, or pulsing
// away). Ends when all of that is done: 1.05 s after the start without targets.

#include "core/containers/CVector.h"
#include "core/math/CVector3f.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/ItemTargetFlight.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdBoosterPlaybackStep.h"

#include <memory>

class BoardView;
class IAssetManager;
class ManagedSceneObject;
class TileEffectFlashHelper;

namespace Flash
{
class TimerManager;
}

class RemoveAllItemsWithSameIdMatchPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float BURST_SECONDS = 0.75f;
    static constexpr float FLASH_SECONDS = 0.3f;
    static constexpr float NO_TARGETS_SECONDS = 0.1f;
    static constexpr float LEAF_Z = 25.0f;
    static const CStringId LEAF_TIMELINE;

    RemoveAllItemsWithSameIdMatchPlaybackStep(
        GenericSwitcher::TimelineManager& timelines, BoardView& boardView, IAssetManager& assets,
        Flash::TimerManager& timers, const CVector<unsigned int>& matchedIds,
        const GenericSwitcher::TileCoordinates& sourceTile,
        const CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData>& targets,
        const ItemTargetFlightStarter& flights);
    ~RemoveAllItemsWithSameIdMatchPlaybackStep() override;
    void Start() override;

    int GetLeavesInFlight() const { return leaves.GetSize(); }

private:
    void StartAnimation();
    void OnLeafAnimationDone();
    void ShowShockWave();
    void ShowMatch();
    void LaunchLeaves();
    void OnLeavesReachedDestination(ManagedSceneObject* leaf);
    void OnSparkAnimationComplete();
    void RemoveItemWithIndex(int index);
    void CheckForComplete();
    SP<ManagedSceneObject> Place(const CStringId& scene, const Math::CVector3f& at);

    BoardView& board;
    IAssetManager& assets;
    Flash::TimerManager& timers;
    CVector<unsigned int> matchedIds;
    GenericSwitcher::TileCoordinates sourceTile;
    CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData> targets;
    ItemTargetFlightStarter flights;
    Math::CVector3f centre;
    SP<ManagedSceneObject> burst;
    SP<ManagedSceneObject> explosion;
    SP<TileEffectFlashHelper> flash;
    CVector<SP<ManagedSceneObject>> leaves;
    bool shockWaveDone;
    bool matchedFlashDone;
    bool leavesStageReached;
    int removalsRemaining;
    bool finished;
    std::shared_ptr<int> alive;
};
