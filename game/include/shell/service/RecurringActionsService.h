#pragma once
// Tries to reconnect to the backend once a minute while the game is offline, but never while a
// level is being played: a tick during a level does nothing and is not made up for.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class IDerarService;
class ModuleModel;

namespace Flash
{
class Timer;
}
namespace Robotlegs
{
class ServiceLocator;
}

class RecurringActionsService : public Flash::EventDispatcher
{
public:
    static constexpr float RECONNECT_INTERVAL_SECONDS = 60.0f;

    explicit RecurringActionsService(Robotlegs::ServiceLocator& locator);
    ~RecurringActionsService() override;

    // Once, at the shell's start; the first tick comes a minute later.
    void StartRecurringActions();
    void OnConnectionRetryTimerTick();

private:
    IDerarService* derarService;
    ModuleModel* moduleModel;
    SP<Flash::Timer> reconnectTimer;
};
