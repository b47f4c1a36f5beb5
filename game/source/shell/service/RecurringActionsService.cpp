/*
 * Retries the server connection on a repeating timer. Nothing happens until StartRecurringActions
 * creates the timer; each tick then decides afresh whether a retry is due.
 */
#include "shell/service/RecurringActionsService.h"

#include "core/platform/CReachability.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"
#include "shell/model/ModuleModel.h"
#include "shell/service/IDerarService.h"
#include "switcher/GrellSwitcherModule.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerEvent.h"

RecurringActionsService::RecurringActionsService(Robotlegs::ServiceLocator& locator)
    : derarService(locator.Resolve<IDerarService>()), moduleModel(locator.Resolve<ModuleModel>())
{
}

// The timer outlives nothing it calls: it stops with the service.
RecurringActionsService::~RecurringActionsService()
{
    // The timer is empty if the actions were never started. Its callback captures this, so it must
    // not fire after destruction.
    if (reconnectTimer)
        reconnectTimer->Stop();
}

void RecurringActionsService::StartRecurringActions()
{
    reconnectTimer = Flash::Timer::Create(RECONNECT_INTERVAL_SECONDS, Flash::Timer::REPEAT_FOREVER);
    reconnectTimer->AddEventListener(Flash::TimerEvent::TIMER,
                                     [this](const Flash::Event&) { OnConnectionRetryTimerTick(); });
    reconnectTimer->Start();
}

void RecurringActionsService::OnConnectionRetryTimerTick()
{
    IModule* module = moduleModel != nullptr ? moduleModel->PeekCurrentModule() : nullptr;
    // No retry is made while a switcher module is current. A null module also fails the cast, so
    // retries go on when no module is there.
    if (dynamic_cast<GrellSwitcherModule*>(module) != nullptr)
        return;
    if (derarService != nullptr && !derarService->IsConnectedToServer() &&
        Network::CReachability::IsInternetReachable())
        derarService->ConnectToStoredNetwork(true);
}
