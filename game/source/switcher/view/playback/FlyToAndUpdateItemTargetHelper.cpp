/*
 * Flies a copy of a collected piece from the board to its counter in the info panel and raises
 * that counter on arrival. Start converts the counter's position into the layer's space, creates
 * and dresses the copy, and puts a delayed tween on a timeline of its own. The tween's end leads
 * to OnDisplayObjectMoved, which books the progress, takes the copy off the layer and tells the
 * owner. If there is nothing to fly, Start goes straight to that last step, so the progress is
 * counted either way.
 */
#include "switcher/view/playback/FlyToAndUpdateItemTargetHelper.h"

#include "app/IAssetManager.h"
#include "core/base/CLog.h"
#include "core/containers/CVector.h"
#include "core/math/CMatrix4f.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/animation/EffectsPlayer.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/SwitcherView.h"
#include "wexmoorcommon/utils/WexmoorTweenFunctions.h"

#include <memory>

namespace
{
const CStringId FLIGHT("flying board object");
const CStringId STATIC_FRAME("static");
const float FLIGHT_HEIGHT = 25.0f;
const float PULSE = 1.35f;

// Each missing flight animation is told once, not once a collected piece.
void ReportMissingFlightAnimation(const CStringId& animation)
{
    // Static, so the list is shared by all helpers and lasts as long as the process.
    static CVector<CStringId> reported;
    for (const CStringId& name : reported)
    {
        if (name == animation)
            return;
    }
    reported.PushBack(animation);
    CLog::Warning("Flying piece: its model has no bone animation 0x%08X; the picture flies still", animation.GetId());
}
} // namespace

FlyToAndUpdateItemTargetHelper::FlyToAndUpdateItemTargetHelper(
    GenericSwitcher::TimelineManager& timelines, IAssetManager& assets, SwitcherView& view,
    const SP<GenericSwitcher::ViewFacet>& piece, const CStringId& animation, const Math::CVector2f& start,
    unsigned int itemTypeId, unsigned int amount, unsigned int growthRate, float delay, float duration,
    std::function<void(FlyToAndUpdateItemTargetHelper*)> onArrived)
    : timelines(timelines)
    , assets(assets)
    , view(view)
    , piece(piece)
    , animation(animation)
    , start(start)
    , itemTypeId(itemTypeId)
    , amount(amount)
    , growthRate(growthRate)
    , delay(delay)
    , onArrived(std::move(onArrived))
    , duration(duration)
    , arrived(false)
{
}

// Covers a helper that goes away in mid-flight: the copy would otherwise stay on the board layer.
FlyToAndUpdateItemTargetHelper::~FlyToAndUpdateItemTargetHelper()
{
    if (copy && copy->Get() != nullptr)
        copy->Get()->RemoveFromParent();
}

void FlyToAndUpdateItemTargetHelper::Start()
{
    CSceneObject* layer = view.GetBoardView().GetBoardObjectsLayer();
    // The counter's world position in the board objects layer's space.
    const Math::CVector3f world =
        view.GetInfoPanelView().GetSubPanel().GetPositionForItemTargetViewWithItemTypeId(itemTypeId);
    Math::CVector3f target = world;
    if (layer != nullptr)
    {
        // The tween moves the copy in its parent's coordinates, so the world position must go
        // through the inverse of the layer's matrix. With a layer shifted by (100, 50) and not
        // scaled, a counter at world (300, 250) becomes (200, 200).
        Math::CMatrix4f inverse = layer->GetWorldMatrix();
        inverse.Invert();
        target = inverse.TransformPoint(world);
    }
    if (!piece.IsNull())
        copy = piece->CreateSceneObject(assets);
    CSceneObject* object = copy ? copy->Get() : nullptr;
    // On this path the delay and duration are ignored and onArrived runs before Start returns, so
    // the owner must be ready for the callback by then.
    if (object == nullptr || layer == nullptr)
    {
        // Nothing to fly: the counter is updated at once.
        OnDisplayObjectMoved();
        return;
    }
    view.GetBoardView().ApplyBoardObjectScaleFactorToSceneObject(*object);
    layer->AddSceneObject(object, -1);
    if (!animation.IsNull())
        PlayFlightAnimation(*object, animation, view.GetBoardView().GetEffectsPlayer());
    else
        GenericSwitcher::AnimationController::ShowSpriteInSpriteModelCombinedObjectOrPlayBoneAnim(*object,
                                                                                                  STATIC_FRAME);
    object->SetLayerFlags(4);
    object->GetTransformation().changed = true;

    // Read after the board scale has been applied, so the shrinking is relative to the size on the
    // board: a scale of 0.8 ends at 0.4.
    const Math::CVector3f scale = object->GetTransformation().scale;
    // The completion callback holds a bare this, so the helper has to stay alive until the tween
    // has ended. Both ends share one z, which keeps the copy at a constant height above the
    // counter.
    GenericSwitcher::TweenTransformationAnimationBuilder builder;
    builder
        .SetTranslation(Math::CVector3f(start.x, start.y, target.z + FLIGHT_HEIGHT),
                        Math::CVector3f(target.x, target.y, target.z + FLIGHT_HEIGHT))
        .SetScale(scale, scale * 0.5f)
        .SetPulse(PULSE)
        .SetDelay(delay)
        .SetDuration(duration)
        .SetEase(WexmoorTweenFunctions::Sine, CTween::EASE_MODE_IN)
        .SetOnComplete([this]() { OnDisplayObjectMoved(); });
    SP<GenericSwitcher::Timeline> timeline(new GenericSwitcher::Timeline(copy, FLIGHT));
    // A fresh id of the process-wide counter never meets a board object's.
    const GenericSwitcher::InstanceIdComponent fresh;
    timelines.SetTimeline(fresh.GetInstanceId(), timeline);
    timeline->Append(builder.Build());
}

// Inside this method copy and animation are the parameters, not the members of the same name. It
// returns false when the model lacks the animation, and the flight goes on with the picture.
bool FlyToAndUpdateItemTargetHelper::PlayFlightAnimation(CSceneObject& copy, const CStringId& animation,
                                                         GenericSwitcher::IEffectPlayer* effects)
{
    std::unique_ptr<GenericSwitcher::AnimationController> controller(
        new GenericSwitcher::AnimationController(effects, &copy));
    if (!controller->HasAnimation(animation))
    {
        // The controller has shown a combined piece's model: its picture flies instead.
        GenericSwitcher::AnimationController::ShowModelOrSpriteSpriteModelCombinedObject(copy, false);
        ReportMissingFlightAnimation(animation);
        return false;
    }
    // However long the flight, the copy keeps moving until it arrives.
    controller->PlayAnimationLoop(animation);
    // release() hands the controller over to the scene object. On the early return above, the
    // unique_ptr deletes it instead.
    copy.SetComponent(controller.release());
    return true;
}

void FlyToAndUpdateItemTargetHelper::OnDisplayObjectMoved()
{
    // Reached from the tween's end or directly from Start; the flag makes sure the amount is added
    // to the counter only once.
    if (arrived)
        return;
    arrived = true;
    view.GetInfoPanelView().IncreaseProgress(itemTypeId, amount, growthRate);
    if (copy && copy->Get() != nullptr)
        copy->Get()->RemoveFromParent();
    if (onArrived)
        onArrived(this);
}
