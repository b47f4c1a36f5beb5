#pragma once
// Blocking: objects turn into objects of another kind on the same tiles. An old view with
// "burstBackwards" plays it and keeps its look (the reverse step swaps it afterwards); any
// other is replaced at once by the new view, which plays "burst". Ends when every animation has.

#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <memory>

namespace GenericSwitcher
{
class AnimationController;
class PlaybackQueue;
class ViewFacet;
} // namespace GenericSwitcher

class TransformBoardObjectsPlaybackstep : public BoardPlaybackStep
{
public:
    static const CStringId BURST;
    static const CStringId BURST_BACKWARDS;

    // Entry i of each list is one transformed object; the queue is not kept.
    TransformBoardObjectsPlaybackstep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                      const CVector<unsigned int>& newIds,
                                      const CVector<GenericSwitcher::TileCoordinates>& tiles,
                                      const CVector<SP<GenericSwitcher::ViewFacet>>& viewFacets,
                                      const CVector<unsigned int>& oldIds, int typeId,
                                      GenericSwitcher::PlaybackQueue& queue);
    ~TransformBoardObjectsPlaybackstep() override;
    void Start() override;

    // The crop's own transformation sound; empty for kinds without one.
    static CStringId GetTransformationSound(int typeId);
    int GetTypeId() const { return typeId; }

private:
    struct SWatched
    {
        unsigned int viewId;
        GenericSwitcher::AnimationController* controller;
        std::weak_ptr<int> lifetime;
        unsigned long listenerId;
    };

    // Counts each view once: a finished animation is reported on every update.
    void OnAnimationComplete(unsigned int viewId);
    void Watch(unsigned int viewId, GenericSwitcher::AnimationController* controller, CSceneObject* object,
               const CStringId& name);
    void TakeOneOff();

    CVector<unsigned int> newIds;
    CVector<GenericSwitcher::TileCoordinates> tiles;
    CVector<SP<GenericSwitcher::ViewFacet>> viewFacets;
    CVector<unsigned int> oldIds;
    int typeId;
    int remaining;
    CVector<SWatched> watched;
    bool completed;
};
