/*
 * Carries traffic both ways between the shell and one switcher module. Events the module raises on
 * its communication object are caught by a listener group and dispatched again from this actor,
 * where the shell's handlers can hear them. Calls from the shell travel the other way, through the
 * same communication object. ListenTo makes the link and StopListening ends it; the held
 * communication pointer is the state that both directions depend on, and while it is empty the
 * shell's calls do nothing.
 */
#include "shell/GrellSwitcherCommunicator.h"

#include "boss/view/BossEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/service/IDerarService.h"
#include "shell/util/ConvertUtils.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/event/RetryLevelEvent.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"

#include <typeinfo>

GrellSwitcherCommunicator::GrellSwitcherCommunicator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), derar(locator.Resolve<IDerarService>())
{
}

// The registered callbacks capture a bare this, so they have to be removed before the object goes
// away.
GrellSwitcherCommunicator::~GrellSwitcherCommunicator() { StopListening(); }

bool GrellSwitcherCommunicator::WantsToListenTo(const SP<Communication>& candidate) const
{
    if (candidate.IsNull())
        return false;
    // typeid on a reference to a polymorphic object gives its dynamic type, and the comparison is
    // exact: a class derived from GrellSwitcherCommunication would be turned down here, where a
    // dynamic_cast would accept it.
    const Communication& held = *candidate;
    return typeid(held) == typeid(GrellSwitcherCommunication);
}

void GrellSwitcherCommunicator::ListenTo(const SP<Communication>& candidate)
{
    if (IsListening())
        StopListening();
    // The old link is already gone at this point, so a null or unsuitable candidate leaves the
    // communicator detached instead of still tied to the previous module.
    if (!WantsToListenTo(candidate))
        return;
    // The unchecked cast relies on the exact type test just passed.
    communication = SP<GrellSwitcherCommunication>::StaticCast(candidate);
    // The listener group needs the new dispatcher before AddListeners registers on it.
    listeners.SetDispatcher(SP<Flash::IEventDispatcher>(communication));
    AddListeners();
}

void GrellSwitcherCommunicator::StopListening()
{
    // The callbacks come off first, while the reference held here still keeps the communication
    // object alive.
    listeners.RemoveAllListeners();
    communication = SP<GrellSwitcherCommunication>();
}

// Passes the module's event object on as it is, with its derived type and fields. Shell handlers
// rely on that: they cast a forwarded LEVEL_FAILED back to SwitcherEvent to read its level id and
// result.
void GrellSwitcherCommunicator::Forward(const CStringId& type)
{
    listeners.AddEventListener(type, [this](const Flash::Event& event) { Dispatch(event); });
}

// An event type that is not registered here stays inside the module, so a new module event meant
// for the shell needs a line of its own. Two types are not simply forwarded: a retry becomes a
// level selection, and a toplist invalidation is built anew.
void GrellSwitcherCommunicator::AddListeners()
{
    Forward(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED);
    Forward(GenericSwitcher::SwitcherEvent::LEVEL_FAILED);
    Forward(GenericSwitcher::GameOverDialogClosedEvent::CLOSED);
    Forward(ModuleEvent::MODULE_COMPLETE);
    Forward(BoosterEvent::USE_AS_SOON_AS_AVAILABLE);
    Forward(BuyProductPackageEvent::TRY_BUY);
    Forward(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED);
    Forward(SendLifeEvent::SEND_LIFE);
    Forward(TopBarEvent::SHOW_TOP_BAR);
    Forward(TopBarEvent::HIDE_TOP_BAR);
    listeners.AddEventListener(RetryLevelEvent::RETRY_LEVEL,
                               [this](const Flash::Event& event) { OnRetryLevel(event); });
    Forward(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW);
    Forward(BossEvent::DIFFICULTY_SELECTED);
    Forward(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED);
    Forward(RequestFacebookDialogEvent::REQUEST);
    Forward(GenericSwitcher::ConnectEvent::TRY_CONNECT);
    Forward(ToggleMutedEvent::TOGGLE_SOUND_MUTED);
    Forward(ToggleMutedEvent::TOGGLE_MUSIC_MUTED);
    Forward(ScreenTouchEvent::TOUCH);
    // Sends a fresh event that carries the level id alone.
    listeners.AddEventListener(
        ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED, [this](const Flash::Event& event)
        { Dispatch(ToplistInvalidateCacheEvent(static_cast<const ToplistInvalidateCacheEvent&>(event).levelId)); });
    Forward(UpdateToplistEvent::UPDATE_TOPLIST);
    Forward(HeroModeEvent::HERO_MODE_STARTED);
    Forward(ConnectionViewEvent::NO_NETWORK);
    Forward(NotEnoughLivesEvent::NOT_ENOUGH_LIVES);
}

void GrellSwitcherCommunicator::OnRetryLevel(const Flash::Event& event)
{
    // The shell has rows for LevelSelectedEvent and none for the retry itself, so a retry of level
    // 12 takes the same path as choosing level 12 on the map, including the update of the last
    // played level.
    Dispatch(LevelSelectedEvent(static_cast<const RetryLevelEvent&>(event).levelId));
}

void GrellSwitcherCommunicator::UpdateBoosters(CVector<SP<Booster>>& boosters)
{
    if (communication)
        communication->UpdateBoosters(ConvertUtils::ConvertBoostersToSwitcherBoosterDTOs(boosters));
}

void GrellSwitcherCommunicator::UpdateToplist(unsigned int levelId, const SP<Derar::AppToplistDto>& toplist)
{
    // The conversion takes the service by reference, so a null service has to be ruled out before
    // it is dereferenced.
    if (communication && derar != nullptr)
        communication->UpdateToplist(ConvertUtils::ConvertTopListDtoToSwitcherToplistDTO(levelId, toplist, *derar));
}

void GrellSwitcherCommunicator::UseBooster(unsigned int boosterId)
{
    if (communication)
        communication->UseBooster(boosterId);
}

void GrellSwitcherCommunicator::NotifyBuyComplete(Vedozorari::ProductPackageType productPackageType)
{
    if (communication)
        communication->BuyComplete(productPackageType);
}

void GrellSwitcherCommunicator::NotifyBuyFailed(Vedozorari::ProductPackageType productPackageType)
{
    if (communication)
        communication->BuyFailed(productPackageType);
}

void GrellSwitcherCommunicator::TutorialDeactivated()
{
    if (communication)
        communication->TutorialDeactivated();
}

void GrellSwitcherCommunicator::UpdateConnectionState(GenericSwitcher::ConnectionState state)
{
    if (communication)
        communication->UpdateConnectionState(state);
}

void GrellSwitcherCommunicator::UpdateNumberOfFailedAttempts(unsigned int numberOfFailedAttempts)
{
    if (communication)
        communication->UpdateLevelFailedAttempts(numberOfFailedAttempts);
}

void GrellSwitcherCommunicator::CompleteLevel(unsigned int stars)
{
    if (communication)
        communication->CompleteLevel(stars);
}

void GrellSwitcherCommunicator::FailLevel()
{
    if (communication)
        communication->FailLevel();
}

void GrellSwitcherCommunicator::GotoHeroMode()
{
    if (communication)
        communication->GotoHeroMode();
}

void GrellSwitcherCommunicator::SetSeed(unsigned int seed)
{
    if (communication)
        communication->SetSeed(seed);
}

void GrellSwitcherCommunicator::CoreIdUserRefresh(unsigned int coreUserId)
{
    if (communication)
        communication->UpdateCoreUserId(coreUserId);
}
