/*
 * Joins the event type with a hook name and a parameter set, so that listeners can register for
 * one type and tell the moments apart by the hook field.
 */
#pragma once
// A named moment for the tutorials, with its parameters.

#include "shell/model/Tutorial/TutorialParameters.h"
#include "wexmoorcommon/flash/Event.h"

#include <utility>

class TutorialHookEvent : public Flash::Event
{
public:
    static constexpr CStringId TUTORIAL_HOOK_TRIGGERED{"TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED"};

    // The parameters are copied.
    TutorialHookEvent(const CStringId& type, const CStringId& hook, const TutorialParameters& parameters)
        : Flash::Event(type), hook(hook), parameters(parameters)
    {
    }
    // Chosen for temporaries and std::move arguments; the caller must not count on the old
    // contents afterwards.
    TutorialHookEvent(const CStringId& type, const CStringId& hook, TutorialParameters&& parameters)
        : Flash::Event(type), hook(hook), parameters(std::move(parameters))
    {
    }

    CStringId hook;
    TutorialParameters parameters;
};
