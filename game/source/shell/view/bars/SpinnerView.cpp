/*
 * Runs a small status scene that slides in with a syncing mark and slides out again with a success
 * or failure mark. Starting work swaps the mark and shows the scene; a result swaps the mark and
 * starts the slide-out, whose completion listener finally hides the scene. The listener and the
 * track it hangs on are shared state: they must be detached before the listener is replaced or the
 * view dies. Without a scene the calls do nothing visible.
 */
#include "shell/view/bars/SpinnerView.h"

#include "app/IAssetManager.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/math/CVector2f.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "switcher/view/AnimationCompleteListener.h"

namespace
{
const CStringId SCENE("SpinnerView");
const CStringId SLIDE_IN("SlideIn");
const CStringId SLIDE_OUT("SlideOut");

SP<ManagedSceneObject> CreateScene(IAssetManager* assets)
{
    return assets != nullptr ? assets->CreateSceneObject(SCENE) : SP<ManagedSceneObject>();
}
} // namespace

// The layouts are kept apart from the base: they only run on a change of screen size.
SpinnerView::SpinnerView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap&)
    : Robotlegs::View(CreateScene(locator.Resolve<IAssetManager>()), nullptr, Math::CVector2i(100, 100))
    , failureMark(SceneObjectUtil::FindChild(GetSceneObject(), "Failure"))
    , successMark(SceneObjectUtil::FindChild(GetSceneObject(), "Success"))
    , syncingMark(SceneObjectUtil::FindChild(GetSceneObject(), "Syncing"))
    , spinnerLayouts(locator.Resolve<IAssetManager>() != nullptr
                         ? locator.Resolve<IAssetManager>()->GetSceneObjectLayouts(SCENE)
                         : nullptr)
    , listenedTrack(nullptr)
{
    // Uses the same child name as failureMark, the mark that HideMarks and ShowFailureAndHide
    // switch.
    if (GetSceneObject() != nullptr)
        failureButton = DialogButtonFactory::Create(GetSceneObject(), "Failure");
    // The spinner starts hidden, and Show takes VISIBILITY_NEVER as the sign that a slide-in is
    // due.
    SceneObjectUtil::SetShown(GetSceneObject(), false);
}

// The clock was given a raw pointer to the listener, so it has to let go before the owning pointer
// frees it.
SpinnerView::~SpinnerView() { DetachSlideOutListener(); }

void SpinnerView::HideMarks()
{
    SceneObjectUtil::SetShown(successMark, false);
    SceneObjectUtil::SetShown(syncingMark, false);
    SceneObjectUtil::SetShown(failureMark, false);
}

void SpinnerView::ShowSync()
{
    HideMarks();
    SceneObjectUtil::SetShown(syncingMark, true);
    Show();
}

void SpinnerView::ShowSuccess()
{
    HideMarks();
    SceneObjectUtil::SetShown(successMark, true);
    Hide();
}

void SpinnerView::ShowFailureAndHide()
{
    HideMarks();
    SceneObjectUtil::SetShown(failureMark, true);
    Hide();
}

CSceneObjectAnimation* SpinnerView::SlideOutTrack() const
{
    // Null when the scene, its animations component or the track itself is missing; Hide treats
    // all three alike.
    CSceneObject* object = GetSceneObject();
    CSceneObjectAnimations* animations = object != nullptr ? object->GetComponent<CSceneObjectAnimations>() : nullptr;
    return animations != nullptr ? animations->GetAnimation(SLIDE_OUT) : nullptr;
}

void SpinnerView::Show()
{
    CSceneObject* object = GetSceneObject();
    if (object == nullptr)
        return;
    // Three cases: a hidden spinner slides in from the start, one that is sliding out is stopped,
    // and one that is already standing is left alone.
    if (object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
    {
        SceneObjectUtil::SetShown(object, true);
        CSceneObjectAnimations::Play(object, SLIDE_IN, 0.0f);
        return;
    }
    if (CSceneObjectAnimations::IsPlaying(object, SLIDE_OUT))
    {
        // Detached before the stop, so that nothing Stop does to the clock can reach the
        // completion handler and hide a spinner that is wanted again. The track needs no null
        // check, since it has just been reported as playing.
        DetachSlideOutListener();
        SlideOutTrack()->Stop();
    }
}

void SpinnerView::Hide()
{
    CSceneObject* object = GetSceneObject();
    CSceneObjectAnimation* track = SlideOutTrack();
    // Without a slide-out track the spinner stays on screen. If the slide is already running it
    // keeps its listener and position, so a second result only changes the mark.
    if (track == nullptr || CSceneObjectAnimations::IsPlaying(object, SLIDE_OUT))
        return;
    // The assignment below destroys the previous listener, so it must be off its clock first.
    DetachSlideOutListener();
    slideOutListener = std::make_unique<AnimationCompleteListener>(
        [this](const CSceneObject* animated, const CStringId& name) { OnSlideOutComplete(animated, name); }, SLIDE_OUT,
        object);
    // Fires at the very end of the slide: on a track of length 0.5 the trigger time is 0.5.
    slideOutListener->SetTriggerTime(track->GetLength());
    track->clock.AddListener(slideOutListener.get());
    // Remembered so that the listener is later removed from the same clock it was added to.
    listenedTrack = track;
    CSceneObjectAnimations::Play(object, SLIDE_OUT, 0.0f);
}

void SpinnerView::OnSlideOutComplete(const CSceneObject*, const CStringId& animation)
{
    if (!(animation == SLIDE_OUT))
        return;
    // The listener is not released here: the track is still calling it.
    if (listenedTrack != nullptr && slideOutListener)
        listenedTrack->clock.RemoveListener(slideOutListener.get());
    // Null means nothing is registered, so a later detach does nothing even though
    // slideOutListener still owns the old object. That object lives until the next Hide or the
    // destructor.
    listenedTrack = nullptr;
    SceneObjectUtil::SetShown(GetSceneObject(), false);
}

void SpinnerView::DetachSlideOutListener()
{
    if (listenedTrack != nullptr && slideOutListener)
        listenedTrack->clock.RemoveListener(slideOutListener.get());
    listenedTrack = nullptr;
}

void SpinnerView::ScreenSizeChanged(const Math::CVector2i& size)
{
    CLayoutsUtil::ApplyDefaultLayouts(spinnerLayouts, GetSceneObject(),
                                      Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
}
