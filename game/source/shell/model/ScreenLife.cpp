/*
 * Gives a screen its own timers and event dispatcher by registering them, along with itself, in a
 * locator, and keeps the number OnScreen gives the screen when it is shown.
 */
#include "shell/model/ScreenLife.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/OnScreen.h"

ScreenLife::ScreenLife(EScreen screen) : screen(screen), number(0) {}

// The locator receives the addresses of this object and its members, so the object has to live as
// long as they are resolved from it.
void ScreenLife::RegisterIn(Robotlegs::ServiceLocator& locator)
{
    locator.RegisterUnmanagedSingleton<ScreenLife, ScreenLife>(this);
    locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&events);
}

void ScreenLife::ShowOn(OnScreen* owner) { number = owner != nullptr ? owner->SwitchTo(screen) : 0; }

ScreenLife* ScreenLife::Of(Robotlegs::ServiceLocator& locator) { return locator.Resolve<ScreenLife>(); }

unsigned long ScreenLife::NumberIn(Robotlegs::ServiceLocator& locator)
{
    const ScreenLife* life = Of(locator);
    return life != nullptr ? life->Number() : OnScreen::SHELL;
}

Flash::TimerManager& ScreenLife::TimersOf(Robotlegs::ServiceLocator& locator)
{
    // Without a manager of its own in the locator, the caller shares the global one.
    Flash::TimerManager* own = locator.Resolve<Flash::TimerManager>();
    return own != nullptr ? *own : Flash::TimerManager::Get();
}
