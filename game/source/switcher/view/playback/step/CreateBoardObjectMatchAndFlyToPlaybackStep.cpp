/*
 * Lets matched pieces vanish one by one as they reach the created object's tile, then hatches the
 * new object and waits for its "cracking" animation. The sliding and the arrival count come from
 * the base step; OnDisplayObjectMoved() hides a piece and calls Hatch() on the last arrival.
 * Hatch() starts listening to the new view's controller, and OnChickAnimationComplete() ends the
 * step.
 */
#include "switcher/view/playback/step/CreateBoardObjectMatchAndFlyToPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

using GenericSwitcher::AnimationControllerEvent;

// Reached with listening still set when the step goes before "cracking" has ended. The listener
// captures this and must not outlive it.
CreateBoardObjectMatchAndFlyToPlaybackStep::~CreateBoardObjectMatchAndFlyToPlaybackStep()
{
    if (listening && !lifetime.expired())
        controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, listenerId);
}

CStringId CreateBoardObjectMatchAndFlyToPlaybackStep::GetSound(unsigned int createdTypeId)
{
    return createdTypeId == 704 ? GorvaneSounds::Egg_Hatch_Chick : GorvaneSounds::Alligator_Crack_03;
}

void CreateBoardObjectMatchAndFlyToPlaybackStep::OnDisplayObjectMoved(unsigned int id)
{
    // The pieces go into the new object as they reach it.
    const SP<BoardObjectView> arrived = GetBoardView().GetBoardObjectViewById(id);
    if (!arrived.IsNull() && arrived->GetSceneObject() != nullptr)
        arrived->GetSceneObject()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    // Arrived() lowers the count as a side effect, so it has to run once for each piece, even when
    // the piece's view has already gone.
    if (Arrived())
        Hatch();
}

void CreateBoardObjectMatchAndFlyToPlaybackStep::Hatch()
{
    const SP<BoardObjectView> view = CreateHatchedView();
    // A missing view and a view without a controller are treated alike: both leave the controller
    // null and end the step below.
    controller = view.IsNull() ? nullptr : view->GetAnimationController();
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(GetSound(createdTypeId));
    if (controller == nullptr)
    {
        // Nothing cracks: nothing to wait for.
        OnChickAnimationComplete();
        return;
    }
    // "cracking" already plays; a controller reports its end at an update, never at once.
    CSceneObject* object = view->GetSceneObject();
    lifetime = controller->GetLifetime();
    // The scene object and the name are both compared, so only the end of "cracking" on the
    // hatched object finishes the step.
    listenerId = controller->AddEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                              [this, object](const Flash::Event& event)
                                              {
                                                  const AnimationControllerEvent& ended =
                                                      static_cast<const AnimationControllerEvent&>(event);
                                                  if (ended.sceneObject == object && ended.animationName == CRACKING)
                                                      OnChickAnimationComplete();
                                              });
    listening = true;
}

// The completed flag lets the step end once, however often the end is reported. The listener is
// removed before the event goes out, and listening is cleared so that the destructor does not
// remove it again.
void CreateBoardObjectMatchAndFlyToPlaybackStep::OnChickAnimationComplete()
{
    if (completed)
        return;
    completed = true;
    if (listening && !lifetime.expired())
        controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, listenerId);
    listening = false;
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
