#include "shell/model/ScreenLife.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/OnScreen.h"
#include "wexmoorcommon/flash/Event.h"

ScreenLife::ScreenLife(EScreen screen) : screen(screen), number(0), timers(OnScreen::Name(screen)), events(*this) {}

void ScreenLife::RegisterIn(Robotlegs::ServiceLocator& locator)
{
    locator.RegisterUnmanagedSingleton<ScreenLife, ScreenLife>(this);
    locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&events);
}

void ScreenLife::End() { timers.Close(); }

void ScreenLife::Dispatcher::DispatchEvent(const Flash::Event& event)
{
    if (life.HasEnded() && HasEventListener(event.GetType()))
    {
        CLog::Error("screen gone: %s dispatched an event (type %u) after it was left", OnScreen::Name(life.Screen()),
                    event.GetType().GetId());
        return;
    }
    Flash::EventDispatcher::DispatchEvent(event);
}

ScreenLife* ScreenLife::Of(Robotlegs::ServiceLocator& locator) { return locator.Resolve<ScreenLife>(); }

unsigned long ScreenLife::NumberIn(Robotlegs::ServiceLocator& locator)
{
    const ScreenLife* life = Of(locator);
    return life != nullptr ? life->Number() : OnScreen::SHELL;
}

Flash::TimerManager& ScreenLife::TimersOf(Robotlegs::ServiceLocator& locator)
{
    Flash::TimerManager* own = locator.Resolve<Flash::TimerManager>();
    return own != nullptr ? *own : Flash::TimerManager::Get();
}
