/*
 * Takes a modal dialog through its life: it slides in when it reaches the stage, and on Close it
 * plays a slide-out before ModalView::Close ends it. Listen starts a track and hooks a listener to
 * its end, and that listener leads back to one of the two completion methods. The flags hasSlidIn
 * and closing record how far the dialog has come. A timer backs up the slide-out, so that the
 * close does not depend on the track alone.
 */
#include "shared/view/DialogView.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "shell/model/ScreenLife.h"
#include "switcher/view/AnimationCompleteListener.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

const CStringId DialogView::SLIDE_IN("SlideIn");
const CStringId DialogView::SLIDE_OUT("SlideOut");

DialogView::DialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene, CSceneObject* parent,
                       bool dimsBackground, bool slidesIn, ViewLocation location)
    : ModalView(locator, scene, parent, dimsBackground, location)
    , timers(ScreenLife::TimersOf(locator))
    , slidesIn(slidesIn)
    , shown(false)
    , hasSlidIn(false)
    , closing(false)
    , slideInTrack(nullptr)
    , slideOutTrack(nullptr)
{
}

DialogView::~DialogView()
{
    // The track clocks and the timer lead to callbacks that capture this, so they are cut off
    // before the object goes.
    Detach(slideInListener, slideInTrack);
    Detach(slideOutListener, slideOutTrack);
    if (slideOutTimeout)
        slideOutTimeout->Stop();
}

void DialogView::Close()
{
    if (closing || IsClosed())
        return;
    DisableInput();
    // Set before SlideOut, because OnSlideOutAnimationComplete ignores a call while closing is
    // false.
    closing = true;
    LeavePanel();
    SlideOut();
}

void DialogView::OnAddedToStage()
{
    shown = true;
    // A dialog that comes to the stage again after its slide-in does not slide a second time.
    if (slidesIn && !hasSlidIn)
        SlideIn();
}

bool DialogView::Listen(const CStringId& name, std::shared_ptr<AnimationCompleteListener>& listener,
                        CSceneObjectAnimation*& track)
{
    CSceneObject* object = GetSceneObject();
    CSceneObjectAnimations* animations = object != nullptr ? object->GetComponent<CSceneObjectAnimations>() : nullptr;
    CSceneObjectAnimation* found = animations != nullptr ? animations->GetAnimation(name) : nullptr;
    if (found == nullptr)
        return false;
    // The clock was given a bare pointer to the old listener, so that one must come off before the
    // shared pointer is replaced and may free it.
    Detach(listener, track);
    listener = std::make_shared<AnimationCompleteListener>(
        [this](const CSceneObject*, const CStringId& slide)
        {
            if (slide == SLIDE_IN)
                OnSlideInAnimationComplete(slide);
            else
                OnSlideOutAnimationComplete(slide);
        },
        name, object);
    track = found;
    listener->SetTriggerTime(track->GetLength());
    track->clock.AddListener(listener.get());
    CSceneObjectAnimations::Play(object, name, 0.0f);
    return true;
}

void DialogView::Detach(std::shared_ptr<AnimationCompleteListener>& listener, CSceneObjectAnimation*& track)
{
    if (track != nullptr && listener)
        track->clock.RemoveListener(listener.get());
    track = nullptr;
}

void DialogView::SlideIn()
{
    // Without the track the dialog is simply there.
    if (!Listen(SLIDE_IN, slideInListener, slideInTrack))
        hasSlidIn = true;
}

void DialogView::SlideOut()
{
    if (Listen(SLIDE_OUT, slideOutListener, slideOutTrack))
    {
        // The close must come even when nothing plays the track.
        slideOutTimeout = timers.CreateDelayedExecution(
            SLIDE_OUT_TIMEOUT_SECONDS,
            [this]()
            {
                // Cleared first, so that OnSlideOutAnimationComplete finds no timer and does not
                // stop the one whose callback is running.
                slideOutTimeout = SP<Flash::Timer>();
                CLog::Error("DialogView: the slide-out did not end in %.1f s; the dialog closes",
                            SLIDE_OUT_TIMEOUT_SECONDS);
                OnSlideOutAnimationComplete(SLIDE_OUT);
            },
            Flash::Timer::REPEAT_NONE);
        return;
    }
    CLog::Error("DialogView: the dialog has no \"SlideOut\" track; it closes at once");
    ModalView::Close();
}

void DialogView::OnSlideInAnimationComplete(const CStringId& name)
{
    // The listener stays on the track until the dialog goes: others may listen to the same
    // track, and the track's clock is still calling its listeners.
    if (name != SLIDE_IN)
        return;
    hasSlidIn = true;
}

void DialogView::OnSlideOutAnimationComplete(const CStringId& name)
{
    // The end of the track and the timeout both lead here. The first to come closes the dialog,
    // and the IsClosed check is there for the second.
    if (name != SLIDE_OUT || !closing || IsClosed())
        return;
    if (slideOutTimeout)
    {
        slideOutTimeout->Stop();
        slideOutTimeout = SP<Flash::Timer>();
    }
    ModalView::Close();
}
