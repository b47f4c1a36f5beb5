#include "shell/ShellEventMap.h"

#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "localstorage/LocalStorageManager.h"
#include "mainmenu/view/QuitGameEvent.h"
#include "robotlegs/ContextEvent.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/CollaborationEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shell/controller/CreateTutorialsCommand.h"
#include "shell/controller/NotifyCommunicatorsOfTutorialActivatedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfTutorialDeactivatedCommand.h"
#include "shell/controller/StartupModuleCommand.h"
#include "shell/event/SerialisableEvent.h"
#include "shell/event/SetModuleEvent.h"
#include "shell/model/AppointmentTicker.h"
#include "shell/model/AttemptsModel.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/IDerarService.h"
#include "shell/service/WaitForServerResponsePauser.h"

namespace
{
template <typename T>
T& Resolve(GrellContext& context)
{
    return *context.GetLocator().Resolve<T>();
}

void InitializeWaitForServerResponsePauser(GrellContext& context, const Flash::Event&)
{
    Resolve<WaitForServerResponsePauser>(context).Initialize();
}

void StartAppointmentTicker(GrellContext& context, const Flash::Event&) { Resolve<AppointmentTicker>(context).Start(); }

void ResetFailedAttempts(GrellContext& context, const Flash::Event&)
{
    Resolve<AttemptsModel>(context).SetNumberOfFailedAttempts(0);
}

void CountFailedAttempt(GrellContext& context, const Flash::Event& event)
{
    AttemptsModel& attempts = Resolve<AttemptsModel>(context);
    // A level other than the one last started leaves the count alone.
    if (attempts.GetLastAttemptedLevelId() == static_cast<const GenericSwitcher::SwitcherEvent&>(event).levelId)
        attempts.SetNumberOfFailedAttempts(attempts.GetNumberOfFailedAttempts() + 1);
}

void SetBoosterToUseAsSoonAsAvailable(GrellContext& context, const Flash::Event& event)
{
    Resolve<BoostersModel>(context).SetBoosterIdToUseAsSoonAsAvailable(
        static_cast<const BoosterEvent&>(event).boosterId);
}

void SetCurrentCollaboration(GrellContext& context, const Flash::Event& event)
{
    Resolve<ICollaborationModel>(context).SetCurrentCollaborationId(
        static_cast<const CollaborationEvent&>(event).collaborationId);
}

void DisconnectFromFacebook(GrellContext& context, const Flash::Event&)
{
    if (IDerarService* service = context.GetDerarService())
        service->FacebookDisconnect();
}

// Each settings object is written as "<identifier>.dat" for the current user by the local storage
// manager, which replaces the file atomically. Without one (a context with no game services)
// nothing is written.
void SaveSerialisable(GrellContext& context, const Flash::Event& event)
{
    if (LocalStorageManager* storage = context.GetLocator().Resolve<LocalStorageManager>())
        storage->Save(static_cast<const SerialisableEvent&>(event).serialisable);
}

void RequestAppExit(GrellContext& context, const Flash::Event&) { context.RequestAppExit(); }

#define GRELL_EVENT_TYPE(TYPE) &TYPE, #TYPE

// Rows join at their number as their actions land.
const SShellEventMapRow rows[] = {
    {7, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP), &InitializeWaitForServerResponsePauser},
    {21, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE), &StartAppointmentTicker},
    {22, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE),
     &ShellEventMap::RunCommand<CreateTutorialsCommand>},
    {46, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED), &ResetFailedAttempts},
    {53, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_FAILED), &CountFailedAttempt},
    {70, GRELL_EVENT_TYPE(BoosterEvent::USE_AS_SOON_AS_AVAILABLE), &SetBoosterToUseAsSoonAsAvailable},
    {93, GRELL_EVENT_TYPE(CollaborationEvent::ASK), &SetCurrentCollaboration},
    {107, GRELL_EVENT_TYPE(TutorialEvent::TUTORIAL_ACTIVATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfTutorialActivatedCommand>},
    {108, GRELL_EVENT_TYPE(TutorialEvent::TUTORIAL_DEACTIVATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfTutorialDeactivatedCommand>},
    {109, GRELL_EVENT_TYPE(SetModuleEvent::SET_MODULE), &ShellEventMap::RunCommandWithEvent<StartupModuleCommand>},
    {120, GRELL_EVENT_TYPE(GenericSwitcher::ConnectEvent::DISCONNECT), &DisconnectFromFacebook},
    {127, GRELL_EVENT_TYPE(SerialisableEvent::SAVE), &SaveSerialisable},
    {130, GRELL_EVENT_TYPE(CollaborationEvent::BUY), &SetCurrentCollaboration},
    {133, GRELL_EVENT_TYPE(QuitGameEvent::QUIT_GAME), &RequestAppExit},
};

#undef GRELL_EVENT_TYPE
} // namespace

const SShellEventMapRow* ShellEventMap::GetRows() { return rows; }

int ShellEventMap::GetRowCount() { return static_cast<int>(sizeof(rows) / sizeof(rows[0])); }
