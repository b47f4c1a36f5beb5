/*
 * Shows one piece of the board: it puts an animation controller on the piece's scene object,
 * starts its appear and idle animations, and hangs a badge for the bonus quantity beneath it.
 * Pulses run on a timeline kept per id outside the view, so their completion can come after the
 * view is gone; a shared flag tells them so. Without a scene object the methods do nothing beyond
 * calling a waiting callback.
 */
#include "switcher/view/BoardObjectView.h"

#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CSpriteFactory.h"
#include "genericswitcher/view/ISpriteGroupComponent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BonusAccumulatorSpriteFactory.h"

namespace
{
const CStringId APPEAR("appear");
const CStringId BLINK("blink");
const CStringId IDLE("idle");
const CStringId HINT("hint");
const float BADGE_SCALE = 0.45f;
} // namespace

BoardObjectView::BoardObjectView(unsigned int id, const SP<ManagedSceneObject>& sceneObject, int value,
                                 BonusAccumulatorSpriteFactory& factory, GenericSwitcher::IEffectPlayer* effects)
    : Robotlegs::View(sceneObject, nullptr, Math::CVector2i(0, 0))
    , id(id)
    , value(value)
    , controller(nullptr)
    , factory(factory)
    , pulsating(false)
    , alive(new bool(true))
{
    CSceneObject* object = GetSceneObject();
    if (object != nullptr)
    {
        // The controller has to exist before CreateAnimationController runs below. It stays null
        // without a scene object, and its users test for that.
        controller = new GenericSwitcher::AnimationController(effects, object);
        object->SetComponent(controller);
    }
    InitializeBonusAsset();
    CreateAnimationController();
    InitialiseMultiSprite();
}

// A pulse still under way holds its own reference to the flag, so the flag can be read after the
// view is destroyed.
BoardObjectView::~BoardObjectView()
{
    *alive = false;
    badge = SP<CSceneObject>();
}

void BoardObjectView::InitializeBonusAsset()
{
    CSceneObject* parent = GetSceneObject();
    if (parent == nullptr)
        return;
    badge = SP<CSceneObject>(new CSceneObject(parent, -1, 0));
    // The scale is read once, here. A piece at 0.5 gives the badge 0.45 / 0.5 = 0.9, hence 0.45 in
    // all; a scale put on the piece later carries over to the badge, as when BoardView applies its
    // screen factor after construction. A zero scale is not divided by.
    const Math::CVector3f& parentScale = parent->GetTransformation().scale;
    CTransformation& transformation = badge->GetTransformation();
    // Drawn at 0.45 of the sprite's size whatever the piece's own scale.
    transformation.scale = Math::CVector3f(parentScale.x != 0.0f ? BADGE_SCALE / parentScale.x : BADGE_SCALE,
                                           parentScale.y != 0.0f ? BADGE_SCALE / parentScale.y : BADGE_SCALE,
                                           parentScale.z != 0.0f ? 1.0f / parentScale.z : 1.0f);
    transformation.translation = Math::CVector3f(0.0f, 0.0f, 10.0f);
    transformation.changed = true;
    // Hidden until UpdateBonusQuantity is given a quantity other than zero.
    badge->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    factory.AddMeshToScene(*badge);
    factory.AddMaterialAndInitialTextureToScene(*badge);
}

void BoardObjectView::CreateAnimationController()
{
    if (controller == nullptr)
        return;
    // Played ahead of the random queue set up below; a piece without it goes straight to the
    // queue.
    if (controller->HasAnimation(APPEAR))
        controller->PlayAnimationOnce(APPEAR);
    CVector<CStringId> names;
    CVector<float> weights;
    // The two lists run in parallel, so a name and its weight are pushed together. Without an idle
    // animation blink stands alone, and the weights add up to 0.9 rather than 1.
    if (controller->HasAnimation(BLINK))
    {
        names.PushBack(BLINK);
        weights.PushBack(0.9f);
        if (controller->HasAnimation(IDLE))
        {
            names.PushBack(IDLE);
            weights.PushBack(0.1f);
        }
        controller->QueueRandomAnimations(names, weights, 10.0f, 40.0f, true);
        return;
    }
    // A picture without an idle animation stays still, rather than reporting the missing
    // animation every time the queue would pick it.
    if (!controller->HasAnimation(IDLE))
        return;
    names.PushBack(IDLE);
    weights.PushBack(1.0f);
    controller->QueueRandomAnimations(names, weights, 0.0f, 0.0f, true);
}

// Sets the appear pictures whether or not the controller has an appear animation. A piece without
// the named sprite, or whose sprite has no group component, is left as it is.
void BoardObjectView::InitialiseMultiSprite()
{
    CSceneObject* object = GetSceneObject();
    CSceneObject* sprite =
        object != nullptr ? object->Find(GenericSwitcher::AnimationController::SPRITE_NAME) : nullptr;
    if (sprite == nullptr)
        return;
    if (GenericSwitcher::ISpriteGroupComponent* group = sprite->GetComponent<GenericSwitcher::ISpriteGroupComponent>())
        group->SetSpriteGroup(APPEAR);
}

// Shows the picture for a quantity on the badge; zero hides the badge but keeps its mesh and
// texture for the next call.
void BoardObjectView::UpdateBonusQuantity(unsigned int quantity, bool, bool)
{
    if (badge.IsNull())
        return;
    if (quantity == 0)
    {
        badge->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        return;
    }
    const CSpriteTemplate& sprite = factory.GetTemplate(quantity);
    // The mesh below gets coordinates within this picture's texture, so the material must be
    // switched to the same texture.
    if (badge->GetMaterials().GetSize() > 0 && badge->GetMaterial(0)->textures.GetSize() > 0)
        badge->GetMaterial(0)->textures[0].texture = sprite.GetTexture();
    const SSpriteTemplateData& data = sprite.GetData();
    const float boxWidth = data.box.maxX - data.box.minX;
    const float boxHeight = data.box.maxY - data.box.minY;
    const float untrimmedWidth = data.untrimmed.maxX - data.untrimmed.minX;
    const float untrimmedHeight = data.untrimmed.maxY - data.untrimmed.minY;
    if (badge->GetMesh() != nullptr)
    {
        // An untrimmed picture is placed by the middle of its box. A trimmed one moves the badge
        // itself by half the untrimmed size in the badge's scale: 40 wide at 0.45 gives 9.
        if (boxWidth == untrimmedWidth && boxHeight == untrimmedHeight)
        {
            CSpriteFactory::SetSprite(
                badge->GetMesh(), sprite, Math::CVector2f(1.0f, 1.0f),
                Math::CVector2f((data.box.minX + data.box.maxX) * 0.5f, (data.box.minY + data.box.maxY) * 0.5f));
        }
        else
        {
            CTransformation& transformation = badge->GetTransformation();
            transformation.translation.x = untrimmedWidth * 0.5f * transformation.scale.x;
            transformation.translation.y = untrimmedHeight * 0.5f * transformation.scale.y;
            transformation.changed = true;
            CSpriteFactory::SetSprite(badge->GetMesh(), sprite, Math::CVector2f(1.0f, 1.0f),
                                      Math::CVector2f(boxWidth, boxHeight));
        }
    }
    badge->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
}

// One pulse at a time: a call during a pulse is not queued, but its callback runs at once, so a
// sequence waiting for it goes on.
void BoardObjectView::Pulsate(GenericSwitcher::TimelineManager& timelines, const std::function<void()>& callback,
                              float factor, float duration)
{
    CSceneObject* object = GetSceneObject();
    if (pulsating || object == nullptr)
    {
        if (callback)
            callback();
        return;
    }
    pulsating = true;
    // A copy, since the pulse changes the object's scale while it runs; both ends of the tween get
    // this value.
    const Math::CVector3f scale = object->GetTransformation().scale;
    GenericSwitcher::TweenTransformationAnimationBuilder builder;
    builder.SetScale(scale, scale).SetPulse(factor).SetDuration(duration);
    SP<bool> viewAlive = alive;
    // The members may be touched only while the flag is true. The callback runs in either case,
    // because the caller waits for it even if the piece has been removed.
    builder.SetOnComplete(
        [this, viewAlive, callback]()
        {
            if (*viewAlive)
                pulsating = false;
            if (callback)
                callback();
        });
    // An existing timeline for this id is reused, so the pulse is appended to what it already
    // holds instead of replacing it.
    SP<GenericSwitcher::Timeline> timeline = timelines.GetTimeline(id);
    if (timeline.IsNull())
    {
        timeline = SP<GenericSwitcher::Timeline>(new GenericSwitcher::Timeline(
            GetManagedSceneObject(), GenericSwitcher::TimelineBasedPlaybackStep::DYNAMIC_TWEEN_ANIMATION_NAME));
        timelines.SetTimeline(id, timeline);
    }
    timeline->Append(builder.Build());
}

void BoardObjectView::ShowHint(float delay)
{
    // A piece without a hint animation ignores the request.
    if (controller != nullptr && controller->HasAnimation(HINT))
        controller->PlayAnimationOnceWithDelay(HINT, delay);
}
