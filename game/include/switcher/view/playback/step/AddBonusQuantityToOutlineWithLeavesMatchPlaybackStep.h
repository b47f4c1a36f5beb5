#pragma once
// Blocking: a four in a row that raises the crops around it. The matched pieces flash and a
// burst shows at the match's tile; at 0.75 s the matched pieces play "match5", an explosion
// shows and one leaf per target flies out; when the last leaf lands every target's badge rises
// at once and the targets flash (0.3 s), then the step ends. Without targets it ends 0.6 s
// after the explosion.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector3f.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class BoardView;
class IAssetManager;
class ManagedSceneObject;
class TileEffectFlashHelper;

namespace Flash
{
class TimerManager;
}

namespace GenericSwitcher
{
class BoardObjectFacet;
class MatchableFacet;
} // namespace GenericSwitcher

class AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float FLASH_SECONDS = 0.3f;
    static constexpr float BURST_SECONDS = 0.75f;
    static constexpr float NO_TARGETS_SECONDS = 0.6f;

    AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                         Flash::TimerManager& timers, IAssetManager& assets,
                                                         BoardView& boardView,
                                                         const CVector<SP<GenericSwitcher::MatchableFacet>>& matched,
                                                         const SP<GenericSwitcher::BoardObjectFacet>& source,
                                                         const CVector<unsigned int>& targetIds,
                                                         const CVector<unsigned int>& quantities, bool badgeFlag);
    ~AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep() override;
    void Start() override;

    int GetLeavesInFlight() const { return leaves.GetSize(); }

private:
    void StartAnimation();
    void OnLeafAnimationDone();
    void ShowMatch();
    void ShowExplosion();
    void LaunchLeaves();
    void OnLeavesReachedDestination(ManagedSceneObject* leaf);
    void UpdateBonusQuantities();
    void Finish();

    SP<ManagedSceneObject> burst;
    SP<TileEffectFlashHelper> matchedFlash;
    SP<TileEffectFlashHelper> targetFlash;
    Flash::TimerManager& timers;
    IAssetManager& assets;
    BoardView& board;
    Math::CVector3f centre;
    CVector<unsigned int> targetIds;
    CVector<unsigned int> quantities;
    bool badgeFlag;
    CVector<unsigned int> matchedIds;
    CVector<SP<ManagedSceneObject>> leaves;
    SP<ManagedSceneObject> explosion;
    bool finished;
};
