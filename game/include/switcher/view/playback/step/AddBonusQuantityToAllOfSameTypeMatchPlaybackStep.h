#pragma once
// Blocking: a match that raises random item targets. The matched pieces flash and a burst shows
// at the source; after 0.4 s one leaf per target flies from the source to it, and each target's
// badge rises as its leaf lands; after the last landing the targets flash. Ends when every
// strand is over: without targets, when the matched pieces' flashes have ended.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector3f.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <memory>

class BoardView;
class IAssetManager;
class ManagedSceneObject;
class TileEffectFlashHelper;

namespace Flash
{
class TimerManager;
}

class AddBonusQuantityToAllOfSameTypeMatchPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float LEAVES_DELAY_SECONDS = 0.4f;

    AddBonusQuantityToAllOfSameTypeMatchPlaybackStep(BoardView& boardView, GenericSwitcher::TimelineManager& timelines,
                                                     IAssetManager& assets, Flash::TimerManager& timers,
                                                     const CVector<unsigned int>& matchedIds, unsigned int sourceId,
                                                     const CVector<unsigned int>& targetIds,
                                                     const CVector<unsigned int>& quantities, bool badgeFlag);
    ~AddBonusQuantityToAllOfSameTypeMatchPlaybackStep() override;
    void Start() override;

    int GetLeavesInFlight() const { return leaves.GetSize(); }

private:
    void CheckForComplete();
    void CreateHighlightMovieClips();
    void OnHighlightMovieClipMoved(unsigned int targetId, unsigned int quantity, ManagedSceneObject* leaf);
    void OnAllLeavesLanded();

    SP<TileEffectFlashHelper> matchedFlash;
    SP<TileEffectFlashHelper> targetFlash;
    SP<ManagedSceneObject> burst;
    CVector<SP<ManagedSceneObject>> leaves;
    BoardView& board;
    IAssetManager& assets;
    Flash::TimerManager& timers;
    unsigned int sourceId;
    CVector<unsigned int> matchedIds;
    CVector<unsigned int> targetIds;
    CVector<unsigned int> quantities;
    bool badgeFlag;
    bool matchedFlashDone;
    int leavesArrived;
    int leavesLaunched;
    bool leavesCreated;
    bool removalFlashDone;
    bool finished;
};
