#pragma once
// Blocking: a match that makes a new object slides every matched view to the new object's
// tile in 0.4 s; when the last has arrived the new object's view is made there and cracks open
// with a sound of its kind. The two kinds of step differ in what happens on arrival.

#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class BoardObjectView;
class IAssetManager;

namespace GenericSwitcher
{
class ViewFacet;
}

class CreateBoardObjectMatchBasePlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float SLIDE_SECONDS = 0.4f;
    static const CStringId CRACKING;

    CreateBoardObjectMatchBasePlaybackStep(IBoardView& boardView, IAssetManager& assets,
                                           GenericSwitcher::TimelineManager& timelines, unsigned int createdId,
                                           unsigned int createdTypeId,
                                           const SP<GenericSwitcher::ViewFacet>& createdViewFacet,
                                           const GenericSwitcher::TileCoordinates& createdTile,
                                           const CVector<unsigned int>& matchedIds,
                                           const CVector<SP<GenericSwitcher::ViewFacet>>& matchedViewFacets,
                                           const CVector<GenericSwitcher::TileCoordinates>& matchedTiles);
    // With no matched view to slide, the new object is made at once.
    void Start() override;
    // One matched view has arrived.
    virtual void OnDisplayObjectMoved(unsigned int id);

    unsigned int GetCreatedTypeId() const { return createdTypeId; }

protected:
    // True for the last arrival.
    bool Arrived();
    // Makes the new object's view on its tile and plays "cracking"; empty without a picture.
    SP<BoardObjectView> CreateHatchedView();
    // What the last arrival does.
    virtual void Hatch() = 0;

    unsigned int createdId;
    unsigned int createdTypeId;

private:
    int objectsMoving;
    IAssetManager& assets;
    SP<GenericSwitcher::ViewFacet> createdViewFacet;
    GenericSwitcher::TileCoordinates createdTile;
    CVector<unsigned int> matchedIds;
    CVector<SP<GenericSwitcher::ViewFacet>> matchedViewFacets;
    CVector<GenericSwitcher::TileCoordinates> matchedTiles;
};
