#pragma once
// A tutorial's overlay is to be shown or removed, or a tutorial started or ended.

#include "wexmoorcommon/flash/Event.h"

class ITutorial;
class TutorialOverlayView;

class TutorialEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_TUTORIAL_OVERLAY{"TutorialEvent::SHOW_TUTORIAL_OVERLAY"};
    static constexpr CStringId HIDE_TUTORIAL_OVERLAY{"TutorialEvent::HIDE_TUTORIAL_OVERLAY"};
    static constexpr CStringId TUTORIAL_ACTIVATED{"TutorialEvent::TUTORIAL_ACTIVATED"};
    static constexpr CStringId TUTORIAL_DEACTIVATED{"TutorialEvent::TUTORIAL_DEACTIVATED"};

    // Either pointer may be null; neither is owned.
    TutorialEvent(const CStringId& type, TutorialOverlayView* overlayView, const ITutorial* tutorial)
        : Flash::Event(type), overlayView(overlayView), tutorial(tutorial)
    {
    }

    TutorialOverlayView* overlayView;
    const ITutorial* tutorial;
};
