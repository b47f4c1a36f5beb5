#pragma once
// The life of one screen module, from the switch that shows it until the module is freed at the
// end of the frame that left it: its number on the owner of what stands on screen, which its
// panels hold by, its own timers, which the shell advances only while it is shown, and its
// context's dispatcher. All go with the module.

#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

class OnScreen;
enum class EScreen : int;

namespace Robotlegs
{
class ServiceLocator;
}

class ScreenLife
{
public:
    explicit ScreenLife(EScreen screen);
    ScreenLife(const ScreenLife&) = delete;
    ScreenLife& operator=(const ScreenLife&) = delete;

    // Puts the life, its timers and its dispatcher in the screen's locator, for its context,
    // views and steps to find. The life outlives the locator.
    void RegisterIn(Robotlegs::ServiceLocator& locator);

    // Shown: the owner of what stands on screen takes it as its screen, under a new number.
    void ShowOn(OnScreen* owner);
    // 0 before it is shown; a hold taken with a number no longer shown is refused.
    unsigned long Number() const { return number; }
    EScreen Screen() const { return screen; }
    Flash::TimerManager& Timers() { return timers; }
    Flash::EventDispatcher& Events() { return events; }

    // The life a screen's locator holds, or null outside a screen (a level played on its own).
    static ScreenLife* Of(Robotlegs::ServiceLocator& locator);
    // What a panel opened from that locator holds by: its screen's number, or the shell's.
    static unsigned long NumberIn(Robotlegs::ServiceLocator& locator);
    // The timers of the screen whose locator this is; the process's own outside a screen.
    static Flash::TimerManager& TimersOf(Robotlegs::ServiceLocator& locator);

private:
    EScreen screen;
    unsigned long number;
    Flash::TimerManager timers;
    Flash::EventDispatcher events;
};
