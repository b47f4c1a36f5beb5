#pragma once
// The life of one screen module, from the switch that shows it to the switch that leaves it: its
// number on the owner of what stands on screen, which its panels hold by, its own timers, which
// the shell advances only while it is shown, and its context's dispatcher. All end with it.

#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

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

    // Shown as the owner's screen of that number.
    void Begin(unsigned long shownAs) { number = shownAs; }
    // Left: its timers end, its dispatcher reaches nobody, and what it still tries to start or
    // dispatch is refused with an error, as it still tried to act.
    void End();
    bool HasEnded() const { return timers.IsClosed(); }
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
    class Dispatcher : public Flash::EventDispatcher
    {
    public:
        explicit Dispatcher(const ScreenLife& life) : life(life) {}
        void DispatchEvent(const Flash::Event& event) override;

    private:
        const ScreenLife& life;
    };

    EScreen screen;
    unsigned long number;
    Flash::TimerManager timers;
    Dispatcher events;
};
