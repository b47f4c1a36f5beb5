/*
 * Passes selected events from the boss screen on to the shell. ListenTo takes a communication
 * object, attaches to it and dispatches its events again unchanged; StopListening undoes this and
 * also runs on destruction.
 */
#include "shell/BossCommunicator.h"

#include "boss/BossCommunication.h"
#include "boss/view/BossEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ModuleEvent.h"

#include <typeinfo>

BossCommunicator::~BossCommunicator() { StopListening(); }

bool BossCommunicator::WantsToListenTo(const SP<Communication>& candidate) const
{
    if (candidate.IsNull())
        return false;
    const Communication& held = *candidate;
    // Compares the exact type, so a class derived from BossCommunication is refused as well.
    // ListenTo relies on this check for its static cast.
    return typeid(held) == typeid(BossCommunication);
}

void BossCommunicator::ListenTo(const SP<Communication>& candidate)
{
    // The old connection ends even if the new candidate is then refused.
    if (IsListening())
        StopListening();
    if (!WantsToListenTo(candidate))
        return;
    communication = SP<BossCommunication>::StaticCast(candidate);
    listeners.SetDispatcher(SP<Flash::IEventDispatcher>(communication));
    // The screen's own event objects go on to the shell.
    for (const CStringId* type :
         {&BossEvent::DIFFICULTY_SELECTED, &BuyProductPackageEvent::TRY_BUY, &ModuleEvent::MODULE_COMPLETE})
        listeners.AddEventListener(*type, [this](const Flash::Event& event) { Dispatch(event); });
}

void BossCommunicator::StopListening()
{
    listeners.RemoveAllListeners();
    communication = SP<BossCommunication>();
}
