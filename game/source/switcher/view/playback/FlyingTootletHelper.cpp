/*
 * Sends a bird across the board to a target piece, where it bursts, makes the piece pulse and sets
 * its new bonus quantity. The steps form a chain of callbacks: Start builds the flight, its end
 * hides the bird and plays the burst effect, the end of the effect starts the pulse, and the end
 * of the pulse runs the completion check. The flags pulseDone and burstDone record how far the
 * chain has come, and completed lets the final event go out once. The callbacks hold a bare this,
 * so the helper must live until the chain has ended.
 */
#include "switcher/view/playback/FlyingTootletHelper.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/animation/CTweenFunctions.h"
#include "core/base/CLog.h"
#include "core/math/CQuaternion.h"
#include "core/math/MathFunctions.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/animation/EffectsPlayer.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "robotlegs/View.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <cmath>
#include <cstdlib>

namespace
{
const CStringId FLYING("flying");
const float EDGE_MARGIN = 250.0f;
const float FLATTEN = 0.175f;

void PlayOneOf(const CStringId& a, const CStringId& b, const CStringId& c)
{
    WexmoorCommon::SoundService* sounds = WexmoorCommon::SoundService::mInstance;
    const int pick = std::rand() % 3;
    if (sounds != nullptr)
        sounds->PlaySound(pick == 0 ? a : pick == 1 ? b : c);
}
} // namespace

// The target view is looked up here, not in Start, and held from then on. A piece without a view
// leaves it empty, which Start handles.
FlyingTootletHelper::FlyingTootletHelper(ICoreSystems& coreSystems, IAssetManager& assets,
                                         GenericSwitcher::TimelineManager& timelines, BoardView& board,
                                         unsigned int objectId, unsigned int bonusQuantity, float delay)
    : coreSystems(coreSystems)
    , timelines(timelines)
    , assets(assets)
    , board(board)
    , target(board.GetBoardObjectViewById(objectId))
    , burstController(nullptr)
    , burstListener(0)
    , bonusQuantity(bonusQuantity)
    , delay(delay)
    , pulseDone(false)
    , burstDone(false)
    , completed(false)
{
}

FlyingTootletHelper::~FlyingTootletHelper()
{
    // The listener calls into this object, so it must be gone before the helper is. An id of 0
    // means that it was never added or has already been removed.
    if (burstController != nullptr && burstListener != 0)
        burstController->RemoveEventListener(GenericSwitcher::AnimationControllerEvent::EFFECT_COMPLETE, burstListener);
    if (bird && bird->Get() != nullptr)
        bird->Get()->RemoveFromParent();
    if (burst)
        burst->RemoveFromParent();
}

CSceneObject* FlyingTootletHelper::GetBird() const { return bird ? bird->Get() : nullptr; }

void FlyingTootletHelper::CreateTootlet()
{
    bird = assets.CreateSceneObject(SCENE);
    // Start and OnFlyingComplete use bird->Get() without a null test, so a missing scene is
    // replaced by an empty object and the chain of callbacks can still run to its end.
    if (!bird || bird->Get() == nullptr)
    {
        CLog::Error("FlyingTootletHelper: no scene \"tootlet_heromode\"; the bird flies unseen");
        bird = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    birdView = SP<Robotlegs::View>(new Robotlegs::View(bird, nullptr, Math::CVector2i(100, 100)));
    CSceneObject* object = bird->Get();
    board.ApplyBoardObjectScaleFactorToSceneObject(*object);
    if (CSceneObject* layer = board.GetBoardObjectsLayer())
        layer->AddSceneObject(object, -1);
    GenericSwitcher::AnimationController* controller =
        new GenericSwitcher::AnimationController(board.GetEffectsPlayer(), object);
    controller->PlayAnimationOnce(FLYING);
    object->SetComponent(controller);
}

// Finds the start by stepping START_DISTANCE from the target toward the board's centre. The
// vertical part is flattened before the vector is normalised, so the path stays mostly level: an
// offset of (300, 400) becomes (300, 70) and then about (0.97, 0.23).
Math::CVector3f FlyingTootletHelper::StartPoint(float tx, float ty, float cx, float cy, int screenWidth)
{
    float dx = cx - tx;
    float dy = FLATTEN * (cy - ty);
    const float length = std::sqrt(dx * dx + dy * dy);
    // A target exactly at the centre gives length 0; the test avoids a division by zero and leaves
    // the direction at zero.
    if (length > 0.0f)
    {
        dx /= length;
        dy /= length;
    }
    const float sx0 = tx + START_DISTANCE * dx;
    const float sy = ty + START_DISTANCE * dy;
    // Pushes the start out past the screen's side if it would lie too near. With a screen 1000
    // wide the limit is 250 + 500 = 750, so an x of 300 becomes 750, -300 becomes -750, and 900
    // stays. An x of exactly 0 matches neither case and is kept.
    const float half = static_cast<float>(screenWidth / 2);
    float sx = sx0;
    if (sx0 < 0.0f && sx0 > -EDGE_MARGIN - half)
        sx = -EDGE_MARGIN - half;
    else if (sx0 > 0.0f && sx0 < EDGE_MARGIN + half)
        sx = EDGE_MARGIN + half;
    return Math::CVector3f(sx, sy, Z);
}

void FlyingTootletHelper::Start()
{
    CreateTootlet();
    CSceneObject* object = bird->Get();
    CSceneObject* targetObject = target ? target->GetSceneObject() : nullptr;
    if (targetObject == nullptr)
    {
        // Nothing to fly to: the bird is done before it set out.
        CLog::Error("FlyingTootletHelper: the board object has no view; its bird is skipped");
        // Both flags are set by hand so that the completion check passes. The complete event then
        // goes out before Start returns, so listeners have to be added before Start is called.
        pulseDone = true;
        burstDone = true;
        CheckForComplete();
        return;
    }
    targetObject->GetTransformation().changed = true;
    const float tx = targetObject->GetTransformation().translation.x;
    const float ty = targetObject->GetTransformation().translation.y;
    // The midpoint between tiles (3, 3) and (4, 4) serves as the board's centre, which holds for a
    // grid of 8 by 8 tiles counted from 0.
    const Math::CVector2f a = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(3, 3));
    const Math::CVector2f b = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(4, 4));
    const float cx = (a.x + b.x) * 0.5f;
    const float cy = (a.y + b.y) * 0.5f;

    float dx = cx - tx;
    float dy = FLATTEN * (cy - ty);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f)
    {
        dx /= length;
        dy /= length;
    }
    // The vector points from target to centre and the bird flies the other way, hence both minus
    // signs. The quaternion is a turn about z and takes half the angle. For a target left of the
    // centre on the same row the heading is a half turn, which alone would put the bird upside
    // down; the mirrored y scale below rights it.
    const float heading = Math::Atan2(-dy, -dx);
    object->GetTransformation().rotation =
        Math::CQuaternion(std::cos(heading * 0.5f), 0.0f, 0.0f, std::sin(heading * 0.5f));
    const Math::CVector3f start = StartPoint(tx, ty, cx, cy, coreSystems.GetScreenSize().x);
    // Coming from the right it faces left.
    if (start.x > 0.0f)
        object->GetTransformation().scale.y = -object->GetTransformation().scale.y;
    object->GetTransformation().translation = start;
    object->GetTransformation().changed = true;

    const Math::CVector3f end(tx, ty, Z);
    GenericSwitcher::TweenTransformationAnimationBuilder builder;
    builder.SetTranslation(start, end)
        .SetDuration(FLIGHT_SECONDS)
        .SetDelay(delay)
        .SetEase(CTweenFunctions::Quad, CTween::EASE_MODE_IN)
        .SetOnStart([this]() { PlayStartSound(); })
        .SetOnComplete(
            [this, end]()
            {
                PlayEndSound();
                OnFlyingComplete(end);
            });
    flight = SP<GenericSwitcher::Timeline>(new GenericSwitcher::Timeline(bird, TRACK));
    // A fresh id of the process-wide counter never meets a board object's.
    const GenericSwitcher::InstanceIdComponent fresh;
    timelines.SetTimeline(fresh.GetInstanceId(), flight);
    flight->Append(builder.Build());
}

void FlyingTootletHelper::PlayStartSound()
{
    PlayOneOf(GorvaneSounds::Toot_Rush_In_01, GorvaneSounds::Toot_Rush_In_02, GorvaneSounds::Toot_Rush_In_03);
}

void FlyingTootletHelper::PlayEndSound()
{
    PlayOneOf(GorvaneSounds::Toot_Explode_01, GorvaneSounds::Toot_Explode_02, GorvaneSounds::Toot_Explode_03);
}

void FlyingTootletHelper::OnFlyingComplete(const Math::CVector3f& position)
{
    // The target is used without a test here because Start builds the flight only if the target
    // has a scene object.
    CSceneObject* object = bird->Get();
    // Hidden rather than detached, because the next line still needs the bird's parent to place
    // the burst beside it.
    object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    burst = SP<CSceneObject>(new CSceneObject(object->GetParent(), -1, 0));
    burst->GetTransformation().translation = position;
    burst->GetTransformation().changed = true;
    GenericSwitcher::AnimationController* targetController = target->GetAnimationController();
    burstController = targetController != nullptr
                          ? targetController->Make(*burst)
                          : new GenericSwitcher::AnimationController(board.GetEffectsPlayer(), burst.Get());
    // Listening first: without an effect player the effect ends as it starts.
    burstListener =
        burstController->AddEventListener(GenericSwitcher::AnimationControllerEvent::EFFECT_COMPLETE,
                                          [this](const Flash::Event& event) { OnExplodingComplete(event); });
    burst->SetComponent(burstController);
    burstController->PlayEffectOnce(BURST_EFFECT, Math::CVector2f::Zero, 0.0f, -1);
}

void FlyingTootletHelper::OnExplodingComplete(const Flash::Event&)
{
    // The pulse starts only now, after the burst, so burstDone is already set when the pulse
    // callback runs the completion check.
    if (burstDone)
        return;
    burstController->RemoveEventListener(GenericSwitcher::AnimationControllerEvent::EFFECT_COMPLETE, burstListener);
    // Tells the destructor that there is no listener left to remove.
    burstListener = 0;
    burstDone = true;
    target->Pulsate(
        timelines,
        [this]()
        {
            pulseDone = true;
            CheckForComplete();
        },
        PULSE_FACTOR, PULSE_SECONDS);
}

void FlyingTootletHelper::CheckForComplete()
{
    if (!pulseDone || !burstDone || completed)
        return;
    // Set before the event is sent, so a call made while listeners run returns at once.
    completed = true;
    if (bird && bird->Get() != nullptr)
        bird->Get()->RemoveFromParent();
    if (burst)
        burst->RemoveFromParent();
    // The burst object is kept until the flyer goes: its controller may still be reporting.
    bird = SP<ManagedSceneObject>();
    birdView = SP<Robotlegs::View>();
    // The number changes only after the pulse has ended. On the early exit from Start it is also
    // written if the view exists but has no scene object.
    if (target)
        target->UpdateBonusQuantity(bonusQuantity, false, false);
    // Sent last, so listeners find the bird and burst off the board and the quantity already
    // updated.
    DispatchEvent(CompleteEvent(*this));
}
