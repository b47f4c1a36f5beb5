/*
 * Drives a tractor across one row and applies each object's prepared fate as the tractor reaches
 * it. On each tween update the lists in parameters are gone through, and Reached() picks the
 * objects that are close enough and not yet in handledIds. Some fates start work that goes on
 * after the run: flights, remove animations, shrinking tweens and health helpers. COMPLETE is
 * dispatched when the tractor has passed, and DestroyIfAllComplete() dispatches DESTROY once that
 * work has ended too.
 */
#include "switcher/view/playback/step/HorizontalRemoveItemBoosterPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/animation/EffectsPlayer.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/LoseHealthHelper.h"
#include "wexmoorcommon/sound/SoundService.h"

using GenericSwitcher::AnimationController;
using GenericSwitcher::AnimationControllerEvent;
using GenericSwitcher::PlaybackStepEvent;

namespace
{
const CStringId TRACTOR("tractor");
const CStringId REMOVE("remove");
const CStringId CRACKING("cracking");
const CStringId IDLE("idle");
const CStringId KNOCK_OUT("knockOut");
const CStringId KNOCKED_OUT("knockedOut");

// Can be null, so callers check it before playing anything.
WexmoorCommon::SoundService* Sounds() { return WexmoorCommon::SoundService::mInstance; }
} // namespace

HorizontalRemoveItemBoosterPlaybackStep::HorizontalRemoveItemBoosterPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, BoardView& boardView, IAssetManager& assets, ICoreSystems& coreSystems,
    const HorizontalRemoveItemBoosterInitialisationParameters& parameters, const ItemTargetFlightStarter& flights)
    : BoardPlaybackStep(timelines, boardView, true)
    , board(boardView)
    , assets(assets)
    , coreSystems(coreSystems)
    , parameters(parameters)
    , flights(flights)
    , tractorX(0.0f)
    , tractorGone(false)
    , flightsRunning(0)
    , destroyed(false)
    , alive(std::make_shared<int>(0))
{
}

// Order matters at the start: dropping alive first turns flight callbacks that come later into
// no-ops. Listeners that capture this are then taken off the controllers that still exist.
HorizontalRemoveItemBoosterPlaybackStep::~HorizontalRemoveItemBoosterPlaybackStep()
{
    alive.reset();
    for (const SRemoveListener& entry : removeListeners)
    {
        if (!entry.lifetime.expired())
            entry.controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, entry.listenerId);
    }
    DestroyOdalieClip();
}

// Null when the tractor's scene could not be created, and again after DestroyOdalieClip().
CSceneObject* HorizontalRemoveItemBoosterPlaybackStep::GetTractor() const { return tractor ? tractor->Get() : nullptr; }

// An id stays in handledIds for the rest of the step, so an object is given its fate once although
// the lists are gone through on each update.
bool HorizontalRemoveItemBoosterPlaybackStep::IsHandled(unsigned int id) const
{
    for (unsigned int handled : handledIds)
    {
        if (handled == id)
            return true;
    }
    return false;
}

// Places the tractor left of the screen and adds the tween that drives the whole step: its updates
// apply the fates and its end finishes the run.
void HorizontalRemoveItemBoosterPlaybackStep::Start()
{
    CreateOdalieMovieClip();
    CSceneObject* object = GetTractor();
    const float width = static_cast<float>(coreSystems.GetScreenSize().x);
    const float y = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(0, parameters.row)).y + HEIGHT;
    const float z = object != nullptr ? object->GetTransformation().translation.z : 0.0f;
    // On a screen 1000 wide the run goes from -500 - START_OFFSET to 1000 + END_OFFSET, at the
    // height of the row plus HEIGHT.
    const Math::CVector3f from(-0.5f * width - START_OFFSET, y, z);
    const Math::CVector3f to(width + END_OFFSET, y, z);
    tractorX = from.x;
    if (object != nullptr)
    {
        object->GetTransformation().translation = from;
        object->GetTransformation().changed = true;
        GenericSwitcher::TweenTransformationAnimationBuilder run;
        run.SetTranslation(from, to)
            .SetDuration(RUN_SECONDS)
            .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
            .SetOnUpdate([this](const CTimer&) { OnOdalieMovieClipUpdate(); })
            .SetOnComplete([this]() { OnOdalieMovieClipMoved(); });
        // The tractor is not a board object with an id of its own, so the tween is filed under a
        // newly made instance id.
        AddTween(GenericSwitcher::InstanceIdComponent().GetInstanceId(), tractor, run.Build());
    }
    if (Sounds() != nullptr)
        Sounds()->PlaySound(GorvaneSounds::Tractor_Pass);
    // Without its scene nothing drives along the row: every fate is applied at once.
    if (object == nullptr)
    {
        // With tractorX at the far end, one update reaches the objects along the row. GetTractor()
        // is null here, so the update does not overwrite the value.
        tractorX = to.x;
        OnOdalieMovieClipUpdate();
        OnOdalieMovieClipMoved();
    }
}

// Leaves the tractor without a scene object if the asset is missing; Start() then takes its path
// without a run.
void HorizontalRemoveItemBoosterPlaybackStep::CreateOdalieMovieClip()
{
    tractor = assets.CreateSceneObject(TRACTOR);
    CSceneObject* object = GetTractor();
    if (object == nullptr)
        return;
    AnimationController* controller = new AnimationController(board.GetEffectsPlayer(), object);
    // A sprite tractor has no bones to drive.
    if (controller->HasAnimation(TRACTOR))
        controller->PlayAnimationOnce(TRACTOR);
    object->SetComponent(controller);
    if (CSceneObject* layer = board.GetBoardObjectsLayer())
        layer->AddSceneObject(object, -1);
    board.ApplyBoardObjectScaleFactorToSceneObject(*object);
}

// Requires a view with a scene object. Reached() checks both before calling.
float HorizontalRemoveItemBoosterPlaybackStep::GetBoardObjectX(const SP<BoardObjectView>& view) const
{
    return view->GetSceneObject()->GetTransformation().translation.x;
}

// Returns the view under reachId once the tractor is near enough, or null if id has been handled,
// the view is missing or it is still too far ahead. The two ids differ only for crafted objects,
// which are not on the board yet and are reached through their source.
SP<BoardObjectView> HorizontalRemoveItemBoosterPlaybackStep::Reached(unsigned int id, unsigned int reachId) const
{
    if (IsHandled(id))
        return SP<BoardObjectView>();
    const SP<BoardObjectView> view = board.GetBoardObjectViewById(reachId);
    // The limit is strict: with the tractor at x 300, an object at x 350 is reached only if REACH
    // is greater than 50. Objects behind the tractor pass as well, so a large jump between two
    // updates skips none.
    if (view.IsNull() || view->GetSceneObject() == nullptr || GetBoardObjectX(view) >= tractorX + REACH)
        return SP<BoardObjectView>();
    return view;
}

// Runs on each tween update and once more at the end of the run.
void HorizontalRemoveItemBoosterPlaybackStep::OnOdalieMovieClipUpdate()
{
    // Without a tractor the last value of tractorX stays in use, which the path without a scene
    // relies on.
    if (CSceneObject* object = GetTractor())
        tractorX = object->GetTransformation().translation.x;
    // In this order: an object in two lists takes the fate of the first.
    for (int i = 0; i < parameters.craftedIds.GetSize(); ++i)
        HandleCraftedIdIfCloseToOdalie(parameters.craftedIds[i], parameters.craftedSourceIds[i], i);
    for (int i = 0; i < parameters.collectedIds.GetSize(); ++i)
        HandleCollectedIdIfCloseToOdalie(parameters.collectedIds[i], i);
    for (unsigned int id : parameters.removedIds)
        HandleRemovedIdIfCloseToOdalie(id);
    for (int i = 0; i < parameters.bonusIds.GetSize(); ++i)
        HandleBonusQuantityIdIfCloseToOdalie(parameters.bonusIds[i], i);
    for (unsigned int id : parameters.knockedOutIds)
        HandleKnockedOutIdIfCloseToOdalie(id);
    for (int i = 0; i < parameters.destructibleIds.GetSize(); ++i)
        HandleAffectedDestructibleIfCloseToOdalie(parameters.destructibleIds[i], i);
}

// Creates the crafted object when the tractor reaches its source. The crafted id is the one marked
// as handled, so the source stays open to another list: if source 12 yields object 40, 12 can
// still be taken by removedIds in the same update.
void HorizontalRemoveItemBoosterPlaybackStep::HandleCraftedIdIfCloseToOdalie(unsigned int craftedId,
                                                                             unsigned int sourceId, int index)
{
    if (Reached(craftedId, sourceId).IsNull())
        return;
    handledIds.PushBack(craftedId);
    // The conditional yields a temporary, and binding it to this const reference keeps it alive to
    // the end of the method.
    const SP<GenericSwitcher::ViewFacet>& facet = index < parameters.craftedViewFacets.GetSize()
                                                      ? parameters.craftedViewFacets[index]
                                                      : SP<GenericSwitcher::ViewFacet>();
    const SP<ManagedSceneObject> object = facet.IsNull() ? SP<ManagedSceneObject>() : facet->CreateSceneObject(assets);
    const unsigned int column = index < parameters.craftedColumns.GetSize() ? parameters.craftedColumns[index] : 0u;
    const SP<BoardObjectView> view =
        object.IsNull() ? SP<BoardObjectView>()
                        : board.CreateBoardObjectView(craftedId, object,
                                                      GenericSwitcher::TileCoordinates(column, parameters.row), 0);
    // "cracking" leads into "idle", which as the last name is the one that loops.
    if (!view.IsNull() && view->GetAnimationController() != nullptr)
    {
        CVector<CStringId> names;
        names.PushBack(CRACKING);
        names.PushBack(IDLE);
        view->GetAnimationController()->PlayAnimationsRandomizeLoopLast(names);
    }
    if (Sounds() != nullptr)
        Sounds()->PlaySound(GorvaneSounds::Egg_Crack_Chick);
}

// Takes a collected object off the board and hands a description of it to the flight starter,
// which shows it flying to its target.
void HorizontalRemoveItemBoosterPlaybackStep::HandleCollectedIdIfCloseToOdalie(unsigned int id, int index)
{
    const SP<BoardObjectView> view = Reached(id, id);
    if (view.IsNull())
        return;
    handledIds.PushBack(id);
    SItemTargetFlight flight;
    if (index < parameters.collectedViewFacets.GetSize())
        flight.viewFacet = parameters.collectedViewFacets[index];
    if (index < parameters.collectedAnimationNames.GetSize())
        flight.animationName = CStringId(parameters.collectedAnimationNames[index].Get());
    // This refers into the view's scene object, so the start position must be worked out before
    // the view is removed below.
    const Math::CVector3f& own = view->GetSceneObject()->GetTransformation().translation;
    const Math::CVector3f& origin = board.GetPosition().translation;
    // Adds the board's own position to the object's: x 100 on a board placed at x 40 starts the
    // flight at x 140.
    flight.start = Math::CVector3f(own.x + origin.x, own.y + origin.y, own.z + origin.z);
    flight.typeId = index < parameters.collectedTypeIds.GetSize() ? parameters.collectedTypeIds[index] : 0u;
    flight.itemValue = index < parameters.collectedItemValues.GetSize() ? parameters.collectedItemValues[index] : 0u;
    flight.growthRate = index < parameters.collectedGrowthRates.GetSize() ? parameters.collectedGrowthRates[index] : 0u;
    flight.delay = 0.0f;
    flight.duration = FLIGHT_SECONDS;
    board.RemoveBoardObjectView(id);
    // Without a flight starter the object just disappears, and nothing is counted that the step
    // would have to wait for.
    if (!flights)
        return;
    // Counted before the call, so a flight that finishes inside it brings the count back to 0 and
    // not to -1.
    ++flightsRunning;
    // A flight can outlast the step. The weak pointer expires when the destructor resets alive,
    // and the callback then leaves this alone.
    const std::weak_ptr<int> stepAlive = alive;
    flights(flight,
            [this, stepAlive]()
            {
                if (!stepAlive.expired())
                    OnFlyToAndUpdateFinished();
            });
}

// Removes an object in one of two ways: through its own "remove" animation if it has one, or else
// by shrinking it to nothing. Either way its id sits in a list that holds back DESTROY until the
// view has gone.
void HorizontalRemoveItemBoosterPlaybackStep::HandleRemovedIdIfCloseToOdalie(unsigned int id)
{
    const SP<BoardObjectView> view = Reached(id, id);
    if (view.IsNull())
        return;
    handledIds.PushBack(id);
    AnimationController* controller = view->GetAnimationController();
    if (controller != nullptr && controller->HasAnimation(REMOVE))
    {
        CSceneObject* object = view->GetSceneObject();
        const unsigned long listenerId =
            controller->AddEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                         [this, id, object](const Flash::Event& event)
                                         {
                                             const AnimationControllerEvent& ended =
                                                 static_cast<const AnimationControllerEvent&>(event);
                                             if (ended.sceneObject == object && ended.animationName == REMOVE)
                                                 OnAnimationComplete(id);
                                         });
        // Registered before the animation is played, so that OnAnimationComplete() finds the entry
        // whenever the end is reported.
        removeListeners.PushBack(SRemoveListener{id, controller, controller->GetLifetime(), listenerId});
        controller->PlayAnimationOnce(REMOVE);
        return;
    }
    // Copied as the tween's starting scale, so an object that is already scaled shrinks from its
    // present size without a jump.
    const Math::CVector3f scale = view->GetSceneObject()->GetTransformation().scale;
    GenericSwitcher::TweenTransformationAnimationBuilder shrink;
    shrink.SetScale(scale, Math::CVector3f(0.0f, 0.0f, 0.0f))
        .SetDuration(SHRINK_SECONDS)
        .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
        .SetOnComplete([this, id]() { OnBoardObjectViewScaledDown(id); });
    // Listed before the tween is added, so the step already counts as busy when the tween exists.
    scalingDownIds.PushBack(id);
    AddTween(id, *view, shrink.Build());
}

// Shows the new bonus quantity on the object, which stays on the board. A missing entry in
// bonusQuantities counts as 0.
void HorizontalRemoveItemBoosterPlaybackStep::HandleBonusQuantityIdIfCloseToOdalie(unsigned int id, int index)
{
    const SP<BoardObjectView> view = Reached(id, id);
    if (view.IsNull())
        return;
    handledIds.PushBack(id);
    view->UpdateBonusQuantity(index < parameters.bonusQuantities.GetSize() ? parameters.bonusQuantities[index] : 0u,
                              false, parameters.badgeFlag);
    // Several objects can be reached in quick succession, and this call does not stack the same
    // sound on itself.
    if (Sounds() != nullptr)
        Sounds()->PlaySoundIfNoOtherOfThisTypeIsPlaying(GorvaneSounds::Plus_One);
}

// Plays "knockOut" once and then loops "knockedOut". The object stays on the board and the step
// does not wait for it.
void HorizontalRemoveItemBoosterPlaybackStep::HandleKnockedOutIdIfCloseToOdalie(unsigned int id)
{
    const SP<BoardObjectView> view = Reached(id, id);
    if (view.IsNull())
        return;
    handledIds.PushBack(id);
    if (view->GetAnimationController() != nullptr)
    {
        CVector<CStringId> names;
        names.PushBack(KNOCK_OUT);
        names.PushBack(KNOCKED_OUT);
        view->GetAnimationController()->PlayAnimationsLoopLast(names);
    }
}

// Leaves the damage display to a LoseHealthHelper made for this single id. A missing animation
// name is passed on as an empty string.
void HorizontalRemoveItemBoosterPlaybackStep::HandleAffectedDestructibleIfCloseToOdalie(unsigned int id, int index)
{
    if (Reached(id, id).IsNull())
        return;
    handledIds.PushBack(id);
    CVector<unsigned int> ids;
    ids.PushBack(id);
    CVector<CString> names;
    names.PushBack(index < parameters.damageAnimationNames.GetSize() ? parameters.damageAnimationNames[index]
                                                                     : CString());
    SP<LoseHealthHelper> helper(new LoseHealthHelper(board, ids, names));
    // Stored before Start(), so that DestroyIfAllComplete() already sees this helper if it
    // completes at once.
    loseHealthHelpers.PushBack(helper);
    // The listener captures the raw pointer because an owning one would make the helper hold
    // itself through its own listener.
    LoseHealthHelper* raw = helper.Get();
    helper->AddEventListener(LoseHealthHelper::CompleteEvent::COMPLETE,
                             [this, raw](const Flash::Event&) { OnLoseHealthHelperComplete(raw); });
    helper->Start();
}

// Hides the object at the end of "remove" and puts off the real removal. The entry stays in
// removeListeners until then, which keeps DestroyIfAllComplete() from ending the step in between.
void HorizontalRemoveItemBoosterPlaybackStep::OnAnimationComplete(unsigned int id)
{
    for (int i = 0; i < removeListeners.GetSize(); ++i)
    {
        if (removeListeners[i].id != id)
            continue;
        // Copied, since the entry's lifetime is reset further down while the list keeps the entry.
        const SRemoveListener entry = removeListeners[i];
        if (!entry.lifetime.expired())
            entry.controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, entry.listenerId);
        // The view goes after its controller's dispatch is over; it is hidden until then.
        if (const SP<BoardObjectView> view = board.GetBoardObjectViewById(id))
            view->GetSceneObject()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        // A delay of zero still runs outside this call, so the view and its controller are not
        // destroyed while the controller is dispatching the event.
        CreateDelayedExecution(0.0f,
                               [this, id]()
                               {
                                   board.RemoveBoardObjectView(id);
                                   // Searched by id again, because other removals may have shifted
                                   // the indexes since the call was scheduled.
                                   for (int j = 0; j < removeListeners.GetSize(); ++j)
                                   {
                                       if (removeListeners[j].id == id)
                                       {
                                           removeListeners.RemoveElement(j);
                                           break;
                                       }
                                   }
                                   DestroyIfAllComplete();
                               });
        // Counted once: the controller goes on reporting the finished animation.
        removeListeners[i].lifetime.reset();
        // The reset lifetime counts as expired, so the destructor will not try to remove this
        // listener a second time.
        return;
    }
}

// The id leaves scalingDownIds before the check, or the step would go on waiting for the tween
// that has just ended.
void HorizontalRemoveItemBoosterPlaybackStep::OnBoardObjectViewScaledDown(unsigned int id)
{
    for (int i = 0; i < scalingDownIds.GetSize(); ++i)
    {
        if (scalingDownIds[i] == id)
        {
            scalingDownIds.RemoveElement(i);
            break;
        }
    }
    board.RemoveBoardObjectView(id);
    DestroyIfAllComplete();
}

void HorizontalRemoveItemBoosterPlaybackStep::OnLoseHealthHelperComplete(const LoseHealthHelper*)
{
    // Kept until the step goes: the helper is still dispatching this.
    DestroyIfAllComplete();
}

// Reached only while the step exists, as the flight's callback checks alive first. Each call
// matches one increment in HandleCollectedIdIfCloseToOdalie().
void HorizontalRemoveItemBoosterPlaybackStep::OnFlyToAndUpdateFinished()
{
    --flightsRunning;
    DestroyIfAllComplete();
}

void HorizontalRemoveItemBoosterPlaybackStep::OnOdalieMovieClipMoved()
{
    // The last objects are reached at the end of the run.
    OnOdalieMovieClipUpdate();
    // Comes after the last update, which still reads the tractor's position from its scene object.
    DestroyOdalieClip();
    // Set before COMPLETE and the check below. Work that ended during the run could not end the
    // step, and this is where it is looked at again.
    tractorGone = true;
    DispatchStepEvent(PlaybackStepEvent::COMPLETE);
    DestroyIfAllComplete();
}

// Can be called twice, at the end of the run and from the destructor: the second time GetTractor()
// is null and nothing is detached.
void HorizontalRemoveItemBoosterPlaybackStep::DestroyOdalieClip()
{
    if (CSceneObject* object = GetTractor())
        object->RemoveFromParent();
    tractor = SP<ManagedSceneObject>();
}

// Called whenever a piece of work ends. It dispatches DESTROY when the tractor has gone, no flight
// runs, both removal lists are empty and the health helpers report completion. With one flight
// left and all else done it returns, and that flight's callback calls it again.
void HorizontalRemoveItemBoosterPlaybackStep::DestroyIfAllComplete()
{
    if (destroyed || !tractorGone || flightsRunning > 0 || removeListeners.GetSize() > 0 ||
        scalingDownIds.GetSize() > 0)
        return;
    for (const SP<LoseHealthHelper>& helper : loseHealthHelpers)
    {
        if (!helper->IsComplete())
            return;
    }
    // Set before dispatching, so a further call made during or after the event returns at the
    // first test.
    destroyed = true;
    DispatchStepEvent(PlaybackStepEvent::DESTROY);
}
