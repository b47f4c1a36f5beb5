/*
 * Turns old board objects into new ones and completes when the last of their animations has ended.
 * Start handles the objects pair by pair: it either plays "burstBackwards" on the old view or
 * replaces that view and plays "burst" on the new one. Watch listens for the end of each
 * animation, and OnAnimationComplete drops the listener and passes on to TakeOneOff. That method
 * counts the open pairs down in remaining and sends the completion event once.
 */
#include "switcher/view/playback/step/TransformBoardObjectsPlaybackstep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <algorithm>

using GenericSwitcher::AnimationController;
using GenericSwitcher::AnimationControllerEvent;

const CStringId TransformBoardObjectsPlaybackstep::BURST("burst");
const CStringId TransformBoardObjectsPlaybackstep::BURST_BACKWARDS("burstBackwards");

TransformBoardObjectsPlaybackstep::TransformBoardObjectsPlaybackstep(
    GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, const CVector<unsigned int>& newIds,
    const CVector<GenericSwitcher::TileCoordinates>& tiles, const CVector<SP<GenericSwitcher::ViewFacet>>& viewFacets,
    const CVector<unsigned int>& oldIds, int typeId, GenericSwitcher::PlaybackQueue&)
    : BoardPlaybackStep(timelines, boardView, true)
    , newIds(newIds)
    , tiles(tiles)
    , viewFacets(viewFacets)
    , oldIds(oldIds)
    , typeId(typeId)
    , remaining(0)
    , completed(false)
{
}

// Listeners still registered hold a pointer to this step, so they must go before it does. A
// controller may have been destroyed earlier, which its lifetime token shows; its raw pointer must
// then not be touched.
TransformBoardObjectsPlaybackstep::~TransformBoardObjectsPlaybackstep()
{
    for (const SWatched& entry : watched)
    {
        if (!entry.lifetime.expired())
            entry.controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, entry.listenerId);
    }
}

// Types outside 1 to 6 give a null id, which Start takes as no sound of their own.
CStringId TransformBoardObjectsPlaybackstep::GetTransformationSound(int typeId)
{
    switch (typeId)
    {
    case 1:
        return GorvaneSounds::Tuberky_Apple_Grumpy;
    case 2:
        return GorvaneSounds::Tuberky_Carrot_Grumpy;
    case 3:
        return GorvaneSounds::Tuberky_Onion_Happy_01;
    case 4:
        return GorvaneSounds::Tuberky_Stawberry_Happy_01;
    case 5:
        return GorvaneSounds::Tuberky_Sun_Happy_01;
    case 6:
        return GorvaneSounds::Tuberky_Rain_Happy_01;
    default:
        return CStringId();
    }
}

// The order matters: the listener and its entry are in place before the animation starts, so even
// an end reported during PlayAnimationOnce would be found and counted.
void TransformBoardObjectsPlaybackstep::Watch(unsigned int viewId, AnimationController* controller,
                                              CSceneObject* object, const CStringId& name)
{
    const unsigned long listenerId =
        controller->AddEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                     [this, viewId, object, name](const Flash::Event& event)
                                     {
                                         const AnimationControllerEvent& ended =
                                             static_cast<const AnimationControllerEvent&>(event);
                                         // A controller reports the end of its other animations
                                         // too; only the one started here, on this object, counts.
                                         if (ended.sceneObject == object && ended.animationName == name)
                                             OnAnimationComplete(viewId);
                                     });
    watched.PushBack(SWatched{viewId, controller, controller->GetLifetime(), listenerId});
    controller->PlayAnimationOnce(name);
}

void TransformBoardObjectsPlaybackstep::Start()
{
    // The four lists are read side by side, so the shortest one sets the number of pairs: sizes 4,
    // 4, 3 and 4 give 3.
    const int count =
        std::min(std::min(newIds.GetSize(), oldIds.GetSize()), std::min(tiles.GetSize(), viewFacets.GetSize()));
    // Set to the full count before the loop. If the first of 3 pairs has nothing to play, 2 remain
    // and the step stays open for the others.
    remaining = count;
    IAssetManager* assets = GetBoardView().GetAssetManager();
    for (int i = 0; i < count; ++i)
    {
        const SP<BoardObjectView> old = GetBoardView().GetBoardObjectViewById(oldIds[i]);
        AnimationController* oldController = old.IsNull() ? nullptr : old->GetAnimationController();
        // Here the old view stays on the board and its own animation is the one to wait for.
        if (oldController != nullptr && oldController->HasAnimation(BURST_BACKWARDS))
        {
            Watch(old->GetId(), oldController, old->GetSceneObject(), BURST_BACKWARDS);
            continue;
        }
        // Without a view of its own the old object still gives way to the new one, so that
        // the new object is never left without a view.
        GetBoardView().RemoveBoardObjectView(oldIds[i]);
        SP<BoardObjectView> made;
        if (assets != nullptr && !viewFacets[i].IsNull())
        {
            const SP<ManagedSceneObject> object = viewFacets[i]->CreateSceneObject(*assets);
            if (!object.IsNull())
                made = GetBoardView().CreateBoardObjectView(newIds[i], object, tiles[i], 0);
        }
        AnimationController* controller = made.IsNull() ? nullptr : made->GetAnimationController();
        if (controller == nullptr)
        {
            // Nothing will play for this pair, so no event would ever count it.
            TakeOneOff();
            continue;
        }
        // A new view without "burst" ends at the controller's next update.
        Watch(made->GetId(), controller, made->GetSceneObject(), BURST);
    }
    if (WexmoorCommon::SoundService* sounds = WexmoorCommon::SoundService::mInstance)
    {
        const CStringId sound = GetTransformationSound(typeId);
        if (!sound.IsNull())
            sounds->PlaySound(sound);
        // This sound comes on top of the one for the type: type 3 plays two sounds, type 9 just
        // this one.
        sounds->PlaySound(GorvaneSounds::Tuberky_Transform_Grumpy);
    }
    // No pair means no countdown; this call takes remaining from 0 to -1, which completes the
    // step.
    if (count == 0)
        TakeOneOff();
}

// Each call settles one entry. An id that is no longer in the list changes nothing, so a repeated
// event is not counted twice.
void TransformBoardObjectsPlaybackstep::OnAnimationComplete(unsigned int viewId)
{
    for (int i = 0; i < watched.GetSize(); ++i)
    {
        if (watched[i].viewId != viewId)
            continue;
        if (!watched[i].lifetime.expired())
            watched[i].controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                                       watched[i].listenerId);
        // The entry goes before the countdown, which may end the step; the destructor then finds
        // no listener left to remove for it.
        watched.RemoveElement(i);
        TakeOneOff();
        return;
    }
}

// The completed flag keeps the event from being sent again if the count falls further below zero.
void TransformBoardObjectsPlaybackstep::TakeOneOff()
{
    --remaining;
    if (remaining <= 0 && !completed)
    {
        completed = true;
        DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
    }
}
