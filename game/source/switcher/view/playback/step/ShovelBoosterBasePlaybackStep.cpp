/*
 * Shows a shovel tapping on a board tile and gives derived steps a hook for what follows. Start
 * creates the shovel, places it, listens for the end of its animation and starts the tapping.
 * OnShovelAnimationComplete then stops listening and takes the shovel out of the scene. The base
 * version dispatches no completion, so an override has to call it first and end the step itself.
 */
#include "switcher/view/playback/step/ShovelBoosterBasePlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/animation/EffectsPlayer.h"
#include "genericswitcher/view/animation/TransformAnimationController.h"
#include "switcher/view/BoardView.h"

using GenericSwitcher::AnimationControllerEvent;

const CStringId ShovelBoosterBasePlaybackStep::SHOVEL_TAPPING("shovel_tapping");

namespace
{
const CStringId SHOVEL("shovel");
} // namespace

ShovelBoosterBasePlaybackStep::ShovelBoosterBasePlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                             BoardView& boardView, IAssetManager& assets,
                                                             const GenericSwitcher::TileCoordinates& tile,
                                                             unsigned int id)
    : BoardPlaybackStep(timelines, boardView, true)
    , board(boardView)
    , assets(assets)
    , tile(tile)
    , id(id)
    , controller(nullptr)
    , listenerId(0)
    , listening(false)
{
}

// Cleans up when the step is destroyed in mid-tap. The controller pointer is used only while its
// lifetime has not expired.
ShovelBoosterBasePlaybackStep::~ShovelBoosterBasePlaybackStep()
{
    if (listening && !lifetime.expired())
        controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, listenerId);
    if (CSceneObject* object = GetShovel())
        object->RemoveFromParent();
}

// Null until Start has created the shovel, and also when the asset could not be created.
CSceneObject* ShovelBoosterBasePlaybackStep::GetShovel() const { return shovel ? shovel->Get() : nullptr; }

void ShovelBoosterBasePlaybackStep::Start()
{
    shovel = assets.CreateSceneObject(SHOVEL);
    CSceneObject* object = GetShovel();
    if (object == nullptr)
    {
        // Nothing to tap with: the tapping is over at once.
        OnShovelAnimationComplete();
        return;
    }
    const Math::CVector2f at = board.GetPositionFromTile(tile);
    // Only x and y come from the tile; the shovel keeps the z it was created with.
    BoardView::PlaceSceneObject(*object, Math::CVector3f(at.x, at.y, object->GetTransformation().translation.z));
    controller = new GenericSwitcher::AnimationController(board.GetEffectsPlayer(), object);
    object->SetComponent(controller);
    // Kept so that later code can tell whether the raw controller pointer may still be used.
    lifetime = controller->GetLifetime();
    listenerId = controller->AddEventListener(
        AnimationControllerEvent::ANIMATION_COMPLETE,
        [this](const Flash::Event& event)
        {
            // The end of another animation on this controller does not count as the end of the
            // tapping.
            if (static_cast<const AnimationControllerEvent&>(event).animationName == SHOVEL_TAPPING)
                OnShovelAnimationComplete();
        });
    listening = true;
    // A sprite shovel taps on a transformation track of that name instead of its bones.
    if (!controller->HasAnimation(SHOVEL_TAPPING) &&
        GenericSwitcher::TransformAnimationController::HasAnimationForChildren(object, SHOVEL_TAPPING))
        controller->PlayTransformationAnimationOnce(SHOVEL_TAPPING);
    else
        controller->PlayAnimationOnce(SHOVEL_TAPPING);
    if (CSceneObject* layer = board.GetBoardObjectsLayer())
        layer->AddSceneObject(object, -1);
    board.ApplyBoardObjectScaleFactorToSceneObject(*object);
}

// Without a shovel, listening is false and GetShovel returns null, so the call changes nothing and
// overrides can still rely on it.
void ShovelBoosterBasePlaybackStep::OnShovelAnimationComplete()
{
    // Once: a finished bone animation is reported on every update.
    if (listening && !lifetime.expired())
        controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, listenerId);
    listening = false;
    if (CSceneObject* object = GetShovel())
        object->RemoveFromParent();
}

// Adds only the end of the step. The base call comes first because the dispatch asks for the
// step's destruction.
void ShovelBoosterDecreaseDestructibleHealthPlaybackStep::OnShovelAnimationComplete()
{
    ShovelBoosterBasePlaybackStep::OnShovelAnimationComplete();
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
