#pragma once
// Blocking: a fount that fired gives way to a fresh fount looping "stage1", and throws each
// spawned object in an arc from its tile onto the object it replaces. A throw lands in the
// replaced view's exact place (depth included), which then goes; the new object plays
// "landing". Ends at the last landing.

#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector3f.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class BoardObjectView;
class IAssetManager;

namespace GenericSwitcher
{
class ViewFacet;
}

class SetSpawnedBoardObjectsFromFountPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float THROW_SECONDS = 0.6f;
    static constexpr float THROW_PULSE = 1.66f;
    // The arc's peak lies this far beyond the higher end, towards smaller y.
    static constexpr float ARC_HEIGHT = 30.0f;
    static constexpr int THROWN_VALUE = 130;

    struct WaterDroplet
    {
        SP<BoardObjectView> spawned;
        SP<BoardObjectView> replaced;
    };

    // Throw i: replaced id i gives way to spawned id i on spawned tile i.
    SetSpawnedBoardObjectsFromFountPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                                IAssetManager& assets, const CVector<unsigned int>& replacedIds,
                                                const CVector<unsigned int>& spawnedIds,
                                                const CVector<GenericSwitcher::TileCoordinates>& spawnedTiles,
                                                const CVector<SP<GenericSwitcher::ViewFacet>>& spawnedViewFacets,
                                                const GenericSwitcher::TileCoordinates& fountTile, unsigned int fountId,
                                                const SP<GenericSwitcher::ViewFacet>& newFountViewFacet,
                                                unsigned int newFountId);
    void Start() override;

    // The arc's control point between the two ends, at depth z.
    static Math::CVector3f GetControlPoint(const Math::CVector2f& from, const Math::CVector2f& to, float z);
    int GetThrowCount() const { return replacedIds.GetSize(); }

private:
    void HideReplacedFountBoardObjectView();
    void CreateResurrectedFountBoardObjectView();
    void SpawnWaterBoardObjectViews();
    void OnSpawnedBoardObjectViewMoved(const SP<BoardObjectView>& spawned, const SP<BoardObjectView>& replaced);
    void Land();

    IAssetManager& assets;
    CVector<unsigned int> replacedIds;
    CVector<unsigned int> spawnedIds;
    CVector<GenericSwitcher::TileCoordinates> spawnedTiles;
    CVector<SP<GenericSwitcher::ViewFacet>> spawnedViewFacets;
    GenericSwitcher::TileCoordinates fountTile;
    unsigned int fountId;
    SP<GenericSwitcher::ViewFacet> newFountViewFacet;
    unsigned int newFountId;
    int landed;
    bool completed;
    CVector<SP<WaterDroplet>> droplets;
};
