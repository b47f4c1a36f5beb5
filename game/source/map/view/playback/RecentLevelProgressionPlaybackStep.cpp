/*
 * Plays the move of the user's portrait from one map station to the next as a single playback
 * step. Start checks that both stations and the portrait exist, sets the effects, starts the
 * flight, then switches input off and hides the bars. The end of the tween leads to
 * OnCompleteMovement, which unlocks the target station, and a delay later OnCompleteEffectDelay
 * completes the step, announces the selected level and gives input back. The callbacks may outlast
 * what they refer to, so lifetime guards the step, viewLifetime guards the view, and inputDisabled
 * records whether the destructor still has to restore input.
 */
#include "map/view/playback/RecentLevelProgressionPlaybackStep.h"

#include "app/ICoreSystems.h"
#include "core/animation/CTweenFunctions.h"
#include "core/math/CMatrix4f.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "map/event/NextLevelSelectedEvent.h"
#include "map/view/IMapProgressionView.h"
#include "map/view/MapNodeProfilePictureFrameView.h"
#include "map/view/MapNodeViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shell/model/ScreenLife.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"

namespace
{
const CStringId NEW_LEVEL_UNLOCKED("New_Level_Unlocked");

// A manager registered in the locator wins over the one held by the core systems. The result is
// null when neither is there, so callers must test it.
GenericSwitcher::SceneObjectInputManager* FindInputManager(Robotlegs::ServiceLocator& locator)
{
    GenericSwitcher::SceneObjectInputManager* manager = locator.Resolve<GenericSwitcher::SceneObjectInputManager>();
    if (manager != nullptr)
        return manager;
    ICoreSystems* coreSystems = locator.Resolve<ICoreSystems>();
    return coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr;
}
} // namespace

// Only the level ids are kept, not the stations, so a station is looked up afresh each time it is
// needed. Id 0 stands for a station that was not given.
RecentLevelProgressionPlaybackStep::RecentLevelProgressionPlaybackStep(
    Robotlegs::ServiceLocator& locator, GenericSwitcher::TimelineManager& timelineManager, IMapProgressionView& view,
    const SP<MapNodeViewController>& fromStation, const SP<MapNodeViewController>& toStation)
    : GenericSwitcher::TimelineBasedPlaybackStep(timelineManager, true)
    , view(view)
    , viewLifetime(view.GetLifetime())
    , fromLevelId(fromStation ? fromStation->GetLevelId() : 0u)
    , toLevelId(toStation ? toStation->GetLevelId() : 0u)
    , contextDispatcher(locator.Resolve<Flash::IEventDispatcher>())
    , inputManager(FindInputManager(locator))
    , delay(ScreenLife::TimersOf(locator))
    , inputDisabled(false)
    , lifetime(std::make_shared<int>(0))
{
}

RecentLevelProgressionPlaybackStep::~RecentLevelProgressionPlaybackStep()
{
    // Dropping lifetime first makes the tween's callback do nothing from here on, and CancelAll
    // does the same for the delayed call, which captures this without a guard of its own.
    lifetime.reset();
    delay.CancelAll();
    // A step torn down mid-way leaves the map usable.
    if (inputDisabled)
        EnableInput(true);
}

SP<MapNodeViewController> RecentLevelProgressionPlaybackStep::Station(unsigned int levelId) const
{
    // The view is held by reference, so viewLifetime has to be tested before the view is touched.
    // Callers get an empty pointer for id 0 or a view that is gone.
    if (levelId == 0 || viewLifetime.expired())
        return SP<MapNodeViewController>();
    return view.GetMapNodeViewWithLevelId(levelId);
}

void RecentLevelProgressionPlaybackStep::EnableInput(bool enabled)
{
    // The flag is set even without a manager, so it tells what the step asked for and not what a
    // manager did.
    inputDisabled = !enabled;
    if (inputManager == nullptr)
        return;
    if (enabled)
        inputManager->Enable();
    else
        inputManager->Disable();
}

void RecentLevelProgressionPlaybackStep::Start()
{
    const SP<MapNodeViewController> from = Station(fromLevelId);
    const SP<MapNodeViewController> to = Station(toLevelId);
    // The view is asked for the portrait only when both stations were found, which also proves
    // that the view is still alive.
    const SP<MapNodeProfilePictureFrameView> portrait =
        from && to ? view.GetUserProfilePictureView() : SP<MapNodeProfilePictureFrameView>();
    if (!from || !to || !portrait)
    {
        // With nothing to animate the step completes at once, before input or the bars are
        // touched. The event may destroy the step, so nothing may follow it but the return.
        DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    SetEffects(from, to);
    SetPortraitMovement(from, to, portrait);
    EnableInput(false);
    if (contextDispatcher != nullptr)
    {
        contextDispatcher->DispatchEvent(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
        contextDispatcher->DispatchEvent(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
    }
}

void RecentLevelProgressionPlaybackStep::SetEffects(const SP<MapNodeViewController>& from,
                                                    const SP<MapNodeViewController>& to)
{
    from->StopIdleEffect();
    // The new level looks locked while the portrait travels.
    to->SetUnlocked(false);
    to->UpdateAnimationState();
    view.SetCurrentUserProfilePicVisibility(true);
    to->StopIdleEffect();
    from->ExplosionEffect();
}

void RecentLevelProgressionPlaybackStep::SetPortraitMovement(const SP<MapNodeViewController>& from,
                                                             const SP<MapNodeViewController>& to,
                                                             const SP<MapNodeProfilePictureFrameView>& portrait)
{
    CSceneObject* fromObject = from->GetSceneObject();
    CSceneObject* toObject = to->GetSceneObject();
    CSceneObject* frameRoot = portrait->GetFrameRootObject();
    if (frameRoot == nullptr)
        return;
    // Both objects are updated first because the world matrices read below must reflect their
    // current transformations.
    fromObject->Update(true);
    toObject->Update(true);
    const Math::CVector3f p = fromObject->GetWorldMatrix().TransformPoint(Math::CVector3f(0, 0, 0));
    // The origin of the old station is taken to world space and then into the new station's space.
    // With unscaled, unrotated stations at (100, 200) and (160, 260), q is (-60, -60), so the
    // portrait seems to stay put when its parent changes.
    Math::CMatrix4f inverse = toObject->GetWorldMatrix();
    inverse.Invert();
    const Math::CVector3f q = inverse.TransformPoint(p);

    // The frame has to leave its old parent before it joins the new station, and its translation
    // is then read in the new station's space. That is why the flight ends at x and y 0.
    frameRoot->RemoveFromParent();
    toObject->AddSceneObject(frameRoot, -1);
    portrait->SetLevelId(to->GetLevelId());
    const Math::CVector3f start(q.x, q.y, PORTRAIT_DEPTH);
    frameRoot->GetTransformation().translation = start;
    frameRoot->GetTransformation().changed = true;

    const unsigned int levelId = to->GetLevelId();
    // The weak pointer is copied into the callback so that it can tell whether the step still
    // exists before it uses this.
    const std::weak_ptr<int> alive = lifetime;
    GenericSwitcher::TweenTransformationAnimationBuilder tween;
    tween.SetTranslation(start, Math::CVector3f(0, 0, PORTRAIT_DEPTH))
        .SetDuration(FLIGHT_SECONDS)
        .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT)
        .SetOnComplete(
            [this, alive, levelId]()
            {
                if (!alive.expired())
                    OnCompleteMovement(levelId);
            });
    const GenericSwitcher::InstanceIdComponent fresh;
    AddTween(fresh.GetInstanceId(), portrait->GetFrameRoot(), tween.Build());
}

void RecentLevelProgressionPlaybackStep::OnCompleteMovement(unsigned int levelId)
{
    // The station is looked up again because the view may have gone during the flight. The delay
    // below is started either way, so the step still completes without a station.
    const SP<MapNodeViewController> to = Station(toLevelId);
    if (to)
    {
        to->SetUnlocked(true);
        to->UpdateAnimationState();
        to->StartIdleEffect();
        to->ExplosionEffect();
        if (WexmoorCommon::SoundService::mInstance != nullptr)
            WexmoorCommon::SoundService::mInstance->PlaySound(NEW_LEVEL_UNLOCKED);
    }
    delay.Call(DELAY_AFTER_ARRIVAL_SECONDS, [this, levelId]() { OnCompleteEffectDelay(levelId); });
}

void RecentLevelProgressionPlaybackStep::OnCompleteEffectDelay(unsigned int levelId)
{
    // The queue may destroy the step during the completion: nothing of it is read afterwards.
    Flash::IEventDispatcher* dispatcher = contextDispatcher;
    GenericSwitcher::SceneObjectInputManager* manager = inputManager;
    // Cleared before the event so that a destructor run by it doesn't enable input early. Input
    // comes back at the end, after the level selection has been sent, through the local copy of
    // the manager.
    inputDisabled = false;
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(
            NextLevelSelectedEvent(NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION, levelId));
    if (manager != nullptr)
        manager->Enable();
}
