/*
 * Opens the swipe for a player who quits, with no delay, and leaves the wait for its slide-in to
 * the base class.
 */
#include "switcher/view/playback/step/ShowPlayerQuitSwipePlaybackStep.h"

#include "switcher/view/PlayerQuitSwipeView.h"
#include "switcher/view/SwitcherView.h"

// The last argument makes this step non-blocking, where the end-of-game swipe passes true.
ShowPlayerQuitSwipePlaybackStep::ShowPlayerQuitSwipePlaybackStep(Robotlegs::ServiceLocator& locator,
                                                                 Robotlegs::MediatorMap& mediatorMap,
                                                                 SwitcherView& view)
    : ShowSwipePlaybackStep(locator, mediatorMap, view, false)
{
}

void ShowPlayerQuitSwipePlaybackStep::Start() { StartAnimation(); }

void ShowPlayerQuitSwipePlaybackStep::StartAnimation()
{
    SwitcherView& view = GetSwitcherView();
    // The view must be open before WaitForSlideIn searches it for its track.
    Open(new PlayerQuitSwipeView(locator, view.GetSceneObject()));
    WaitForSlideIn("ShowPlayerQuitSwipePlaybackStep");
}
