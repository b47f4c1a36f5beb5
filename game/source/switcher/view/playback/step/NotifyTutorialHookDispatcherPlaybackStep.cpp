/*
 * Passes a stored hook and its parameters to the tutorial dispatcher, if there is one, and
 * completes in the same call.
 */
#include "switcher/view/playback/step/NotifyTutorialHookDispatcherPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"

void NotifyTutorialHookDispatcherPlaybackStep::Start()
{
    if (dispatcher != nullptr)
        dispatcher->HandlePlaybackStepHook(hook, parameters);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
