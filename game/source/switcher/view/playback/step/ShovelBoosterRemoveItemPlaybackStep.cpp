/*
 * Removes a board item after the shovel has tapped on it. Start adds the item's own reaction and a
 * delayed sound to the base class's tapping. When the tapping ends, a collected item is taken off
 * the board and handed to the flight starter, while any other item shrinks away in a tween. Both
 * routes, and the cases with nothing to show, end in Complete.
 */
#include "switcher/view/playback/step/ShovelBoosterRemoveItemPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

namespace
{
const CStringId SHOVEL("shovel");
const CStringId IDLE("idle");
} // namespace

ShovelBoosterRemoveItemPlaybackStep::ShovelBoosterRemoveItemPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, BoardView& boardView, IAssetManager& assets,
    const GenericSwitcher::TileCoordinates& tile, unsigned int id, const SP<GenericSwitcher::ViewFacet>& viewFacet,
    const CStringId& flyAnimationName, unsigned int typeId, bool collected, unsigned int amount,
    unsigned int growthRate, const ItemTargetFlightStarter& flights)
    : ShovelBoosterBasePlaybackStep(timelines, boardView, assets, tile, id)
    , viewFacet(viewFacet)
    , flyAnimationName(flyAnimationName)
    , typeId(typeId)
    , collected(collected)
    , amount(amount)
    , growthRate(growthRate)
    , flights(flights)
    , completed(false)
    , alive(std::make_shared<int>(0))
{
}

// Expires the weak pointers held by flight callbacks, so a flight that outlasts the step does not
// call into it.
ShovelBoosterRemoveItemPlaybackStep::~ShovelBoosterRemoveItemPlaybackStep() { alive.reset(); }

void ShovelBoosterRemoveItemPlaybackStep::Start()
{
    ShovelBoosterBasePlaybackStep::Start();
    // If the shovel cannot be created, the base Start runs the completion handler at once, which
    // may already have ended the step, for example because the item has no view.
    if (completed)
        return;
    const SP<BoardObjectView> item = board.GetBoardObjectViewById(id);
    GenericSwitcher::AnimationController* controller = item.IsNull() ? nullptr : item->GetAnimationController();
    // Items without a "shovel" animation play "idle" instead.
    if (controller != nullptr)
        controller->PlayAnimationOnceWithDelay(controller->HasAnimation(SHOVEL) ? SHOVEL : IDLE, ITEM_ANIMATION_DELAY);
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySoundDelayed(GorvaneSounds::Shovel, SOUND_DELAY);
}

void ShovelBoosterRemoveItemPlaybackStep::OnShovelAnimationComplete()
{
    ShovelBoosterBasePlaybackStep::OnShovelAnimationComplete();
    const SP<BoardObjectView> item = board.GetBoardObjectViewById(id);
    if (item.IsNull() || item->GetSceneObject() == nullptr)
    {
        Complete();
        return;
    }
    if (collected)
    {
        board.RemoveBoardObjectView(id);
        SItemTargetFlight flight;
        flight.viewFacet = viewFacet;
        flight.animationName = flyAnimationName;
        const Math::CVector2f at = board.GetPositionFromTile(tile);
        const Math::CVector3f& origin = board.GetPosition().translation;
        // The tile position is relative to the board, so the board's own translation is added. A
        // tile at (120, 80) on a board at (10, 20) starts the flight at (130, 100).
        flight.start = Math::CVector3f(at.x + origin.x, at.y + origin.y, 0.0f);
        flight.typeId = typeId;
        flight.itemValue = amount;
        flight.growthRate = growthRate;
        flight.delay = FLIGHT_DELAY;
        flight.duration = FLIGHT_SECONDS;
        // With no flight starter there is no callback to wait for.
        if (!flights)
        {
            Complete();
            return;
        }
        // The flight may finish after this step is gone. The callback therefore holds a weak
        // pointer and checks it before touching this.
        const std::weak_ptr<int> stepAlive = alive;
        flights(flight,
                [this, stepAlive]()
                {
                    if (!stepAlive.expired())
                        Complete();
                });
        return;
    }
    // An item that is not collected shrinks from its current scale to zero, and its view is
    // removed only when the tween ends.
    CTransformation& pose = item->GetSceneObject()->GetTransformation();
    pose.changed = true;
    const unsigned int itemId = id;
    GenericSwitcher::TweenTransformationAnimationBuilder pop;
    pop.SetScale(pose.scale, Math::CVector3f(0.0f, 0.0f, 0.0f))
        .SetPulse(POP_PULSE)
        .SetDuration(POP_SECONDS)
        .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
        .SetOnComplete(
            [this, itemId]()
            {
                board.RemoveBoardObjectView(itemId);
                Complete();
            });
    AddTween(id, *item, pop.Build());
}

// Lets the step end once, whichever route gets here first.
void ShovelBoosterRemoveItemPlaybackStep::Complete()
{
    if (completed)
        return;
    completed = true;
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
