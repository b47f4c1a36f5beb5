/*
 * Stores a hook id and its parameters when the step is made, so that Start can deliver them later
 * in playback order without a board view or timeline.
 */
#pragma once
// Hands a tutorial hook to the level's hook dispatcher when playback reaches it.

#include "core/strings/CStringId.h"
#include "genericswitcher/view/playback/PlaybackStep.h"
#include "shell/model/Tutorial/TutorialParameters.h"

class SwitcherTutorialHookDispatcher;

class NotifyTutorialHookDispatcherPlaybackStep : public GenericSwitcher::PlaybackStep
{
public:
    NotifyTutorialHookDispatcherPlaybackStep(SwitcherTutorialHookDispatcher* dispatcher, const CStringId& hook,
                                             const TutorialParameters& parameters)
        : PlaybackStep(true), dispatcher(dispatcher), hook(hook), parameters(parameters)
    {
    }
    void Start() override;
    const CStringId& GetHook() const { return hook; }
    const TutorialParameters& GetParameters() const { return parameters; }

private:
    // Not owned: the step keeps only the pointer, so the dispatcher has to outlive the wait until
    // Start.
    SwitcherTutorialHookDispatcher* dispatcher;
    CStringId hook;
    // A copy, so the caller's object may go before the step's turn.
    TutorialParameters parameters;
};
