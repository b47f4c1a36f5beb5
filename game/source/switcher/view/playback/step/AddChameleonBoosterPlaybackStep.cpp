/*
 * Swaps a set of board objects for chameleons and stays alive until each new chameleon has
 * finished appearing. Start() dispatches COMPLETE straight away, so the steps behind it need not
 * wait, while DESTROY is held back until the appearing list is empty. An entry leaves that list
 * either through its controller's ANIMATION_COMPLETE event or through a delayed check that repeats
 * and drops chameleons whose view or controller has gone. The paths share the destroyed flag,
 * which keeps DESTROY from being dispatched twice.
 */
#include "switcher/view/playback/step/AddChameleonBoosterPlaybackStep.h"

#include "app/IAssetManager.h"
#include "core/math/CVector2f.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

#include <algorithm>

using GenericSwitcher::AnimationControllerEvent;
using GenericSwitcher::PlaybackStepEvent;

const CStringId AddChameleonBoosterPlaybackStep::APPEARING("appearing");
const CStringId AddChameleonBoosterPlaybackStep::SUPER_FRUIT_EFFECT("super_fruit_effect");

AddChameleonBoosterPlaybackStep::AddChameleonBoosterPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, const CVector<unsigned int>& replacedIds,
    const CVector<unsigned int>& chameleonIds, const CVector<GenericSwitcher::TileCoordinates>& tiles,
    const CVector<SP<GenericSwitcher::ViewFacet>>& viewFacets)
    : BoardPlaybackStep(timelines, boardView, false)
    , replacedIds(replacedIds)
    , chameleonIds(chameleonIds)
    , tiles(tiles)
    , viewFacets(viewFacets)
    , destroyed(false)
{
}

// The listeners capture this, so those still registered must come off before the step's memory
// goes. An expired lifetime means the controller no longer exists and its raw pointer must not be
// followed.
AddChameleonBoosterPlaybackStep::~AddChameleonBoosterPlaybackStep()
{
    for (const SAppearing& entry : appearing)
    {
        if (!entry.lifetime.expired())
            entry.controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, entry.listenerId);
    }
}

void AddChameleonBoosterPlaybackStep::Start()
{
    for (unsigned int id : replacedIds)
        GetBoardView().RemoveBoardObjectView(id);
    IAssetManager* assets = GetBoardView().GetAssetManager();
    // The shortest list sets the number of chameleons: with 3 ids, 3 tiles and 2 facets, two are
    // created and the third id is skipped.
    const int count = std::min(chameleonIds.GetSize(), std::min(tiles.GetSize(), viewFacets.GetSize()));
    CVector<GenericSwitcher::AnimationController*> toPlay;
    for (int i = 0; i < count; ++i)
    {
        // Without assets or a facet the object stays null and this chameleon is left out, but the
        // loop goes on with the others.
        const SP<ManagedSceneObject> object = assets == nullptr || viewFacets[i].IsNull()
                                                  ? SP<ManagedSceneObject>()
                                                  : viewFacets[i]->CreateSceneObject(*assets);
        if (object.IsNull())
            continue;
        const SP<BoardObjectView> view = GetBoardView().CreateBoardObjectView(chameleonIds[i], object, tiles[i], 0);
        GenericSwitcher::AnimationController* controller = view.IsNull() ? nullptr : view->GetAnimationController();
        if (controller == nullptr)
            continue;
        const unsigned int id = chameleonIds[i];
        CSceneObject* sceneObject = view->GetSceneObject();
        // A completion event names both a scene object and an animation. Both are compared, so the
        // end of some other animation, or of another object, does not count as the end of
        // "appearing".
        const unsigned long listenerId =
            controller->AddEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                         [this, id, sceneObject](const Flash::Event& event)
                                         {
                                             const AnimationControllerEvent& ended =
                                                 static_cast<const AnimationControllerEvent&>(event);
                                             if (ended.sceneObject == sceneObject && ended.animationName == APPEARING)
                                                 OnAppearingAnimationComplete(id);
                                         });
        // The entry is stored before the animation starts, so that OnAppearingAnimationComplete()
        // can find it however early the end is reported.
        appearing.PushBack(SAppearing{id, controller, controller->GetLifetime(), listenerId});
        controller->PlayAnimationOnce(APPEARING);
    }
    DispatchStepEvent(PlaybackStepEvent::COMPLETE);
    // Nothing appears: nothing to wait for.
    if (appearing.GetSize() == 0 && !destroyed)
    {
        destroyed = true;
        DispatchStepEvent(PlaybackStepEvent::DESTROY);
        return;
    }
    // Runs beside the listeners as a second way out, because a chameleon that loses its view would
    // otherwise keep the list from emptying.
    CreateDelayedExecution(GONE_CHECK_SECONDS, [this]() { DropGoneChameleons(); });
}

// Walks the list from the end, so removing an entry shifts only entries already checked: dropping
// index 2 of 4 moves index 3, which was looked at before. It schedules itself again while entries
// remain, and stops once DESTROY has been dispatched.
void AddChameleonBoosterPlaybackStep::DropGoneChameleons()
{
    // A chameleon taken off the board before its "appearing" ended never reports it.
    for (int i = appearing.GetSize() - 1; i >= 0; --i)
    {
        if (appearing[i].lifetime.expired() || GetBoardView().GetBoardObjectViewById(appearing[i].id).IsNull())
        {
            // The controller may outlive the view's place on the board, so its listener is removed
            // here; once the entry is gone, the destructor can no longer do it.
            if (!appearing[i].lifetime.expired())
                appearing[i].controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                                             appearing[i].listenerId);
            appearing.RemoveElement(i);
        }
    }
    if (appearing.GetSize() == 0 && !destroyed)
    {
        destroyed = true;
        DispatchStepEvent(PlaybackStepEvent::DESTROY);
        return;
    }
    if (!destroyed)
        CreateDelayedExecution(GONE_CHECK_SECONDS, [this]() { DropGoneChameleons(); });
}

// Takes one chameleon off the waiting list and plays the closing effect on it. An id that is not
// in the list changes nothing in it.
void AddChameleonBoosterPlaybackStep::OnAppearingAnimationComplete(unsigned int id)
{
    for (int i = 0; i < appearing.GetSize(); ++i)
    {
        if (appearing[i].id != id)
            continue;
        // Copied, not referenced, because RemoveElement() on the next line invalidates the slot
        // while the controller and listener id are still needed.
        const SAppearing entry = appearing[i];
        appearing.RemoveElement(i);
        const SP<BoardObjectView> view = GetBoardView().GetBoardObjectViewById(id);
        if (!entry.lifetime.expired())
        {
            entry.controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, entry.listenerId);
            // The effect needs a live controller and a view still on the board. Its third argument
            // is the view's value plus 10, so a value of 5 passes 15.0f.
            if (!view.IsNull())
                entry.controller->PlayEffectOnce(SUPER_FRUIT_EFFECT, Math::CVector2f::Zero,
                                                 static_cast<float>(view->GetValue()) + 10.0f, -1);
        }
        break;
    }
    if (appearing.GetSize() == 0 && !destroyed)
    {
        destroyed = true;
        DispatchStepEvent(PlaybackStepEvent::DESTROY);
    }
}
