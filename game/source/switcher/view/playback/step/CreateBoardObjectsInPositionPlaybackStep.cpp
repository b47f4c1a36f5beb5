/*
 * Creates views for a list of objects directly on their tiles, with no movement, and ends the step
 * within Start().
 */
#include "switcher/view/playback/step/CreateBoardObjectsInPositionPlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

#include <algorithm>

void CreateBoardObjectsInPositionPlaybackStep::Start()
{
    IAssetManager* assets = GetBoardView().GetAssetManager();
    // Bounded by the shortest list, so 4 ids with 3 tiles give at most 3 views. Without an asset
    // manager the loop is skipped, but the step still ends.
    const int count = std::min(ids.GetSize(), std::min(tiles.GetSize(), viewFacets.GetSize()));
    for (int i = 0; i < count && assets != nullptr; ++i)
    {
        if (viewFacets[i].IsNull())
            continue;
        GetBoardView().CreateBoardObjectView(ids[i], viewFacets[i]->CreateSceneObject(*assets), tiles[i], 0);
    }
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
