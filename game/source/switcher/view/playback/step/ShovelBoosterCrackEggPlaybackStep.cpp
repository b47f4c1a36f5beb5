/*
 * Replaces an egg on the board with a new object once the shovel has finished tapping. The base
 * class runs the tapping and holds the egg's id; the override here removes the egg's view, creates
 * the new view on the same tile, plays its animation and sounds, and ends the step.
 */
#include "switcher/view/playback/step/ShovelBoosterCrackEggPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

namespace
{
const CStringId CRACKING("cracking");
} // namespace

ShovelBoosterCrackEggPlaybackStep::ShovelBoosterCrackEggPlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                                     BoardView& boardView, IAssetManager& assets,
                                                                     const GenericSwitcher::TileCoordinates& tile,
                                                                     unsigned int newId,
                                                                     const SP<GenericSwitcher::ViewFacet>& newViewFacet,
                                                                     unsigned int eggId)
    : ShovelBoosterBasePlaybackStep(timelines, boardView, assets, tile, eggId), newId(newId), newViewFacet(newViewFacet)
{
}

void ShovelBoosterCrackEggPlaybackStep::OnShovelAnimationComplete()
{
    ShovelBoosterBasePlaybackStep::OnShovelAnimationComplete();
    // The egg leaves before its successor is created on the same tile.
    board.RemoveBoardObjectView(id);
    WexmoorCommon::SoundService* sounds = WexmoorCommon::SoundService::mInstance;
    if (sounds != nullptr)
        sounds->PlaySound(GorvaneSounds::Shovel);
    // A missing view facet or object only skips the new view and its animation; the sounds still
    // play and the step still ends.
    const SP<ManagedSceneObject> object =
        newViewFacet.IsNull() ? SP<ManagedSceneObject>() : newViewFacet->CreateSceneObject(assets);
    const SP<BoardObjectView> view =
        object.IsNull() ? SP<BoardObjectView>() : board.CreateBoardObjectView(newId, object, tile, 0);
    if (!view.IsNull() && view->GetAnimationController() != nullptr)
        view->GetAnimationController()->PlayAnimationOnce(CRACKING);
    if (sounds != nullptr)
        sounds->PlaySound(GorvaneSounds::Egg_Crack_Chick);
    // Dispatched right after the cracking animation is started, so the step does not wait for it
    // to finish.
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
