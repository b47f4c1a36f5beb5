/*
 * Replaces an egg on a tile with a new object that plays "cracking". The whole exchange happens
 * inside Start(), which ends the step in the same call without waiting for the animation. A
 * missing asset manager, facet, view or controller only leaves out what depends on it.
 */
#include "switcher/view/playback/step/ChameleonBoosterCrackEggPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

namespace
{
const CStringId CRACKING("cracking");
} // namespace

ChameleonBoosterCrackEggPlaybackStep::ChameleonBoosterCrackEggPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, const GenericSwitcher::TileCoordinates& tile,
    const SP<GenericSwitcher::ViewFacet>& newViewFacet, unsigned int newId,
    const SP<GenericSwitcher::ViewFacet>& eggViewFacet, unsigned int eggId)
    : BoardPlaybackStep(timelines, boardView, false)
    , tile(tile)
    , newViewFacet(newViewFacet)
    , newId(newId)
    , eggViewFacet(eggViewFacet)
    , eggId(eggId)
{
}

void ChameleonBoosterCrackEggPlaybackStep::Start()
{
    // The egg's view goes before the new one is created on the tile, and it goes even when no new
    // view can be made.
    GetBoardView().RemoveBoardObjectView(eggId);
    IAssetManager* assets = GetBoardView().GetAssetManager();
    const SP<ManagedSceneObject> object = assets == nullptr || newViewFacet.IsNull()
                                              ? SP<ManagedSceneObject>()
                                              : newViewFacet->CreateSceneObject(*assets);
    // A null object is not handed to the board; the view stays null and the animation is skipped.
    const SP<BoardObjectView> view =
        object.IsNull() ? SP<BoardObjectView>() : GetBoardView().CreateBoardObjectView(newId, object, tile, 0);
    if (!view.IsNull() && view->GetAnimationController() != nullptr)
        view->GetAnimationController()->PlayAnimationOnce(CRACKING);
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(GorvaneSounds::Egg_Crack_Chick);
    // Dispatched on each path through Start(), so a failed creation cannot leave the step
    // unfinished.
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
