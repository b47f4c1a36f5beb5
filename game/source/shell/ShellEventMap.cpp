/*
 * Ties shell events to the actions they set off, in one constant table. A row holds a number, the
 * address and spelled name of an event type, and a function that receives the context and the
 * event. Most rows run a command through the RunCommand templates; the small functions before the
 * table cover steps that talk to a service or model directly or build a command with extra
 * arguments. Several rows may share an event, and their order matters where one step uses what
 * another has done. The functions keep no state and look up what they need through the context.
 */
#include "shell/ShellEventMap.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "boss/view/BossEvent.h"
#include "core/text/CHudMessages.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "json/CJsonParser.h"
#include "mainmenu/view/QuitGameEvent.h"
#include "robotlegs/ContextEvent.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/CollaborationEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/PlayGameEvent.h"
#include "shared/event/RedeemCollectionRewardEvent.h"
#include "shared/event/ReloadMapEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/controller/AcceptMessageCommand.h"
#include "shell/controller/AddCollectibleRewardAfterLevelEndCommand.h"
#include "shell/controller/AddPurchasedCollaborationCommand.h"
#include "shell/controller/AddSoftCurrencyAfterLevelEndCommand.h"
#include "shell/controller/AutoAcceptMessagesCommand.h"
#include "shell/controller/BuyProductPackageCommand.h"
#include "shell/controller/BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand.h"
#include "shell/controller/ChangeToBossCommand.h"
#include "shell/controller/ChangeToMainMenuCommand.h"
#include "shell/controller/ChangeToMapCommand.h"
#include "shell/controller/ChangeToSwitcherCommand.h"
#include "shell/controller/ChangeToSwitcherModuleCommand.h"
#include "shell/controller/CheckForNewMessagesWithDelayedExecutionCommand.h"
#include "shell/controller/ClearBoostersForSingleLevelProgressionCommand.h"
#include "shell/controller/ClearBoostersOnLevelProgressionCommand.h"
#include "shell/controller/ClearBoostersToUseAsSoonAsAvailableCommand.h"
#include "shell/controller/ClearProductPackageIdToBuyIfCanAffordAfterNextCurrencyChangeCommand.h"
#include "shell/controller/CompleteCollectionCommand.h"
#include "shell/controller/ConnectToFacebookCommand.h"
#include "shell/controller/CreateTutorialsCommand.h"
#include "shell/controller/DeInitializeAudioServicesCommand.h"
#include "shell/controller/EndMessageProcessingCommand.h"
#include "shell/controller/HandleBossDifficultySelectedCommand.h"
#include "shell/controller/HandleLevelSelectedCommand.h"
#include "shell/controller/HandleNoLivesDialogClosedByClickingButtonCommand.h"
#include "shell/controller/InitialiseDerarCommand.h"
#include "shell/controller/InitializeAudioServicesCommand.h"
#include "shell/controller/InvalidateDerarTopListCacheCommand.h"
#include "shell/controller/LoadBoosterDescriptionsCommand.h"
#include "shell/controller/LoadBossLevelDifficultyProductsCommand.h"
#include "shell/controller/LoadCollectiblesDescriptionsCommand.h"
#include "shell/controller/LoadCollectionDescriptionsCommand.h"
#include "shell/controller/LoadLevelsCommand.h"
#include "shell/controller/LoadProfileSettingsCommand.h"
#include "shell/controller/NotifyCommunicatorsOfBoostersUpdatedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfBuyCompletedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfBuyFailedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfBuyFailedDueToClosingPaymentDialogCommand.h"
#include "shell/controller/NotifyCommunicatorsOfCollaborationsUpdatedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfCollectionUpdatedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfConnectionStateChangedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfCoureUserIdRefreshCommand.h"
#include "shell/controller/NotifyCommunicatorsOfLivesUpdatedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfNumberOfFailedAttemptsChangedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfRecentProgressionCommand.h"
#include "shell/controller/NotifyCommunicatorsOfSingleLevelUpdatedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfToplistsUpdatedCommand.h"
#include "shell/controller/NotifyCommunicatorsOfTutorialDeactivatedCommand.h"
#include "shell/controller/NotifyDerarBoosterUsedCommand.h"
#include "shell/controller/NotifyDerarGameEndedCommand.h"
#include "shell/controller/NotifyDerarGameStartedCommand.h"
#include "shell/controller/RedeemCollectionRewardCommand.h"
#include "shell/controller/RejectMessageCommand.h"
#include "shell/controller/RestoreCollectionRewardsCommand.h"
#include "shell/controller/SendCollaborationRequestsCommand.h"
#include "shell/controller/SendLifeCommand.h"
#include "shell/controller/SendLifeRequestCommand.h"
#include "shell/controller/SetBoosterIdToNameMappingsCommand.h"
#include "shell/controller/SetBoosterInUseCommand.h"
#include "shell/controller/SetEntityIdToNameMappingsCommand.h"
#include "shell/controller/SetLastPlayedLevelCommand.h"
#include "shell/controller/SetupCurrencyProductPackagesCommand.h"
#include "shell/controller/SetupCurrencySymbolMappingsCommand.h"
#include "shell/controller/ShowFacebookConnectionDialogCommand.h"
#include "shell/controller/StartLevelIfBossPowerupBuyCompleteCommand.h"
#include "shell/controller/StartMessageProcessingCommand.h"
#include "shell/controller/StartOrResetMessageTimerCommand.h"
#include "shell/controller/StartRecurringActionsServiceCommand.h"
#include "shell/controller/StartupCompleteCommand.h"
#include "shell/controller/StartupModuleCommand.h"
#include "shell/controller/SynchroniseBoostersCommand.h"
#include "shell/controller/SynchroniseCollaborationsCommand.h"
#include "shell/controller/SynchroniseCollectionsCommand.h"
#include "shell/controller/SynchroniseCurrencyBalancesCommand.h"
#include "shell/controller/SynchroniseLevelsCommand.h"
#include "shell/controller/SynchroniseLivesCommand.h"
#include "shell/controller/SynchroniseMessagesCommand.h"
#include "shell/controller/SynchroniseSingleLevelCommand.h"
#include "shell/controller/SynchroniseStoredMessagesCommand.h"
#include "shell/controller/SynchroniseWithServerCommand.h"
#include "shell/controller/ToggleMutedCommands.h"
#include "shell/controller/TryBuyProductPackageCommand.h"
#include "shell/controller/UpdateGameStateTrackingInfoCommand.h"
#include "shell/controller/UpdateLastLevelAttemptedCommand.h"
#include "shell/controller/UpdateRecentBoosterProgressionCommand.h"
#include "shell/controller/UpdateRecentLevelProgressionCommand.h"
#include "shell/controller/UpdateRecentProgressionWithCollaborationsCommand.h"
#include "shell/controller/UpdateRecentProgressionWithCompletedCollectionCommand.h"
#include "shell/controller/UpdateRecentProgressionWithNewCollectibles.h"
#include "shell/controller/UpdateRecentSingleLevelProgressionCommand.h"
#include "shell/controller/UpdateToplistCommand.h"
#include "shell/controller/UseBoosterAsSoonAsAvailableCommand.h"
#include "shell/event/AppointmentTickEvent.h"
#include "shell/event/CollectionCompletedEvent.h"
#include "shell/event/FriendsSelectedEvent.h"
#include "shell/event/GameStateTrackingEvent.h"
#include "shell/event/MessagesEvent.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/event/MessagesOnStartupEvent.h"
#include "shell/event/NoLivesDialogClosedEvent.h"
#include "shell/event/SerialisableEvent.h"
#include "shell/event/SetModuleEvent.h"
#include "shell/event/StartBossEvent.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/event/StartMainMenuEvent.h"
#include "shell/event/StartMapEvent.h"
#include "shell/event/SynchroniseWithServerEvent.h"
#include "shell/model/AppointmentTicker.h"
#include "shell/model/AttemptsModel.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/ILevelOutputCalculator.h"
#include "shell/service/DerarServiceBoosterUnlockedEvent.h"
#include "shell/service/DerarServiceCollaborationEvent.h"
#include "shell/service/DerarServiceCoreUserIdRefreshEvent.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"
#include "shell/service/DerarServiceMessageEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/IDerarService.h"
#include "shell/service/LevelLoadingService.h"
#include "shell/service/WaitForServerResponsePauser.h"
#include "shell/view/GrellView.h"
#include "switcher/controller/NotifyCommunicatorsOfLevelsUpdatedCommand.h"
#include "switcher/service/EntityDescriptionLoaderService.h"

namespace
{
// Fetches a service or model from the context's locator and dereferences it at once. T must
// therefore be registered by the time the event arrives. Where absence is an expected case, the
// functions below take a pointer and test it instead, as they do with the service from
// GetDerarService. The caller gets a reference and owns nothing.
template <typename T>
T& Resolve(GrellContext& context)
{
    return *context.GetLocator().Resolve<T>();
}

// The listener parses the bundle file and hands the command the root; no file loads nothing.
void LoadBoosterDescriptions(GrellContext& context, const Flash::Event&)
{
    // Declared outside the condition so that the parser outlives both the root it hands out and
    // the command that reads it.
    Json::CJsonParser parser;
    if (const Json::CJsonNode* root = LoadBoosterDescriptionsCommand::LoadJson(parser))
    {
        // The command wants the parsed root as a second argument. The RunCommand templates have
        // only the context and the event to work with, so it is built by hand, on the stack, and
        // is gone when the function returns.
        LoadBoosterDescriptionsCommand command(context.GetLocator(), *root);
        command.Execute();
    }
}

// Row 3, in the startup group. It sits directly before row 4, which sets the mapping from entity
// ids to names, so keep the two in this order when rows are moved.
void LoadEntityDescriptions(GrellContext& context, const Flash::Event&)
{
    Resolve<EntityDescriptionLoaderService>(context).Load();
}

// Bound to STARTUP_COMPLETE in row 28, apart from the STARTUP row that initialises the service.
// The two phases are separate events, so this call should not be moved up among the first rows.
// With no service there is nothing to attach and the event passes without effect.
void AddPostInitEventListeners(GrellContext& context, const Flash::Event&)
{
    if (IDerarService* service = context.GetDerarService())
        service->AddPostInitEventListeners();
}

// Row 7, during STARTUP and after the service's initialisation in row 2. The pauser is taken by
// reference, so it must already be registered when startup begins.
void InitializeWaitForServerResponsePauser(GrellContext& context, const Flash::Event&)
{
    Resolve<WaitForServerResponsePauser>(context).Initialize();
}

// Row 21, after rows 16 and 19 have synchronised boosters and lives. The tick event leads back to
// those two, in rows 79 and 131, so ticking starts from data that has been filled once.
void StartAppointmentTicker(GrellContext& context, const Flash::Event&) { Resolve<AppointmentTicker>(context).Start(); }

// Used at two moments. Row 27 runs it when the levels have finished loading, ahead of row 128,
// which completes the startup. Row 44 runs it after a completed level, and follows row 43, which
// synchronises the levels; placed earlier, it would work from levels that do not yet hold the new
// result.
void StoreNumberOfStarsForAllLevels(GrellContext& context, const Flash::Event&)
{
    Resolve<ILevelOutputCalculator>(context).StoreNumberOfStarsForAllLevels();
}

// Row 46, for a completed level. Together with CountFailedAttempt it keeps a run of failures:
// fail, fail, complete, fail gives 1, 2, 0, 1.
void ResetFailedAttempts(GrellContext& context, const Flash::Event&)
{
    Resolve<AttemptsModel>(context).SetNumberOfFailedAttempts(0);
}

// A level whose board could not be made was never played: the data's fault costs the player
// nothing.
bool BoardNotMade(const Flash::Event& event)
{
    // The cast is unchecked, so this may only be asked about events that really are
    // SwitcherEvents. Its two callers are bound to LEVEL_FAILED, which meets that condition.
    return static_cast<const GenericSwitcher::SwitcherEvent&>(event).result ==
           GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED;
}

// Row 53. It has to come before row 54, which tells the communicators about the number of failed
// attempts, or they would be given the count from before this failure. Say the last attempted
// level is 7 and the count is 2: a failure of level 7 makes it 3, while a failure of level 9
// leaves it at 2.
void CountFailedAttempt(GrellContext& context, const Flash::Event& event)
{
    // Leaves before the model is touched, so the count stays as it was, neither raised nor reset.
    // Row 54 still runs afterwards and reports the unchanged number.
    if (BoardNotMade(event))
        return;
    // The last attempted level comes from row 35, which records it when a level starts.
    AttemptsModel& attempts = Resolve<AttemptsModel>(context);
    // A level other than the one last started leaves the count alone.
    if (attempts.GetLastAttemptedLevelId() == static_cast<const GenericSwitcher::SwitcherEvent&>(event).levelId)
        attempts.SetNumberOfFailedAttempts(attempts.GetNumberOfFailedAttempts() + 1);
}

// Row 70. The booster is only remembered here, not used. Row 76 looks for it after
// BOOSTERS_UPDATED, once row 74 has synchronised the boosters, and row 67 clears it when a
// purchase fails, so that a booster that was never paid for is not still waiting at the next
// update.
void SetBoosterToUseAsSoonAsAvailable(GrellContext& context, const Flash::Event& event)
{
    Resolve<BoostersModel>(context).SetBoosterIdToUseAsSoonAsAvailable(
        static_cast<const BoosterEvent&>(event).boosterId);
}

// Serves both ASK (row 93) and BUY (row 130), since either one makes a collaboration the current
// one. The id has to be remembered because later steps arrive as events of their own: the chosen
// friends in row 112 and the finished purchase in row 121. A second ASK or BUY before then
// replaces the id.
void SetCurrentCollaboration(GrellContext& context, const Flash::Event& event)
{
    Resolve<ICollaborationModel>(context).SetCurrentCollaborationId(
        static_cast<const CollaborationEvent&>(event).collaborationId);
}

// Row 120. Connecting goes through a command in row 119, but disconnecting is a single call to the
// service. Of the three communicators, the main menu's is the one that passes DISCONNECT on.
void DisconnectFromFacebook(GrellContext& context, const Flash::Event&)
{
    if (IDerarService* service = context.GetDerarService())
        service->FacebookDisconnect();
}

// Each settings object is written as "<identifier>.dat" for the current user by the game
// services, which replace the file atomically.
void SaveSerialisable(GrellContext& context, const Flash::Event& event)
{
    // The event carries the object to be written, so one row serves every kind of settings object.
    // Without a service the request is dropped.
    if (IDerarService* service = context.GetDerarService())
        service->SaveSerialisable(static_cast<const SerialisableEvent&>(event).serialisable);
}

// Row 31. This command needs the asset manager besides the locator and the event, which the
// RunCommandWithEvent template has no way to supply, so it is built here.
void ChangeToBoss(GrellContext& context, const Flash::Event& event)
{
    ChangeToBossCommand command(context.GetLocator(), event, context.GetLocator().Resolve<IAssetManager>());
    // The command is a local and is destroyed right after this call, so it must not leave
    // callbacks behind that refer to it. Work that outlasts the call belongs with RunAsyncCommand,
    // as in row 86.
    command.Execute();
}

// The level's end is noted on the screen's message list, when there is one, before the map
// comes back.
void NoteLevelCompletedAndChangeToMap(GrellContext& context, const Flash::Event& event)
{
    // Both the core systems and their message list may be absent. Either way only the note is left
    // out; the change to the map below takes place regardless.
    ICoreSystems* coreSystems = context.GetLocator().Resolve<ICoreSystems>();
    if (CHudMessages* messages = coreSystems != nullptr ? coreSystems->GetHudMessages() : nullptr)
        messages->AddMessage2("LEVEL COMPLETED");
    // Uses the same command as the rows that go straight to the map, such as 32, 51 and 132, so a
    // change to how the map is entered applies to this path too.
    ShellEventMap::RunCommand<ChangeToMapCommand>(context, event);
}

// Row 33, the first action when a level starts, ahead of the change to the switcher in row 36. The
// mark made here is settled when the level ends: RestoreLifeInUse gives the life back after a
// completed level, and DiscardLifeInUse decides what happens after a failed one. A new way of
// ending a level needs one of the two as well, or the mark stays open.
void MarkOneLifeAsInUse(GrellContext& context, const Flash::Event&)
{
    if (IDerarService* service = context.GetDerarService())
        service->MarkOneLifeAsInUse();
}

// Row 38, the first of the rows for a completed level, so the life is settled before the payout
// and the report to the service that the game has ended. Completing a level costs no life.
void RestoreLifeInUse(GrellContext& context, const Flash::Event&)
{
    if (IDerarService* service = context.GetDerarService())
        service->RestoreLifeInUse();
}

// Row 52, the first row for a failed level. Despite the name it has two outcomes: a level that was
// really played and lost uses up the marked life, while one whose board could not be made gives it
// back. Row 53 makes the same distinction for the failed attempts, so the two have to change
// together.
void DiscardLifeInUse(GrellContext& context, const Flash::Event& event)
{
    IDerarService* service = context.GetDerarService();
    // The service is tested before the event is read, and again in the other branch, so a missing
    // service skips both outcomes.
    if (service != nullptr && BoardNotMade(event))
        service->RestoreLifeInUse();
    else if (service != nullptr)
        service->DiscardLifeInUse();
}

// Row 133, for the main menu's quit event. It only passes the request to the context, which
// decides how and when the application ends.
void RequestAppExit(GrellContext& context, const Flash::Event&) { context.RequestAppExit(); }

// Row 135, an immediate check when the message model asks for another one. The check after a
// startup without messages is a different path: row 86 runs it as an asynchronous command with a
// delay.
void CheckForNewMessages(GrellContext& context, const Flash::Event&)
{
    if (IDerarService* service = context.GetDerarService())
        service->CheckForNewMessages();
}

// Reached from two sides. Row 14 is the last of the STARTUP rows, so the menu is opened after the
// descriptions, settings, audio and level loading steps have been started. Row 118 brings the
// player back later, also when the map is left, because its communicator turns the quit into
// START_MAINMENU. Both run the same code, so nothing in it may assume that this is the first
// visit.
void ChangeToMainMenu(GrellContext& context, const Flash::Event&)
{
    // The core systems and the asset manager are extra arguments that the RunCommand template
    // cannot pass. The command gets no event, so it cannot tell which of the two rows called it.
    ChangeToMainMenuCommand command(context.GetLocator(), context.GetCoreSystems(),
                                    context.GetLocator().Resolve<IAssetManager>());
    command.Execute();
}

// Row 126. The switcher, main menu and map communicators all forward this request, so the dialog
// has to work on top of whichever module is showing. That is why it is attached to the root view
// and not to a module's own view.
void ShowFacebookConnectionDialog(GrellContext& context, const Flash::Event&)
{
    GrellView* view = context.GetRootView();
    // The command takes the view by reference and also needs its scene object, so without a root
    // view there is nothing to attach a dialog to and the request is ignored.
    if (view == nullptr)
        return;
    ShowFacebookConnectionDialogCommand command(context.GetLocator(), view->GetSceneObject(), *view,
                                                context.GetMediatorMap());
    command.Execute();
}

// Fills two fields of a row from one name: the address of the event type and its spelling as text.
// For StartMapEvent::START_MAP that gives the pointer and the string "StartMapEvent::START_MAP",
// so the two cannot drift apart. The address is stored, not the value, because the type constants
// are defined in other source files and the order in which static objects of different files are
// initialised is not fixed; the pointer should be followed only after static initialisation. The
// macro is undefined after the table because it has no other use.
#define GRELL_EVENT_TYPE(TYPE) &TYPE, #TYPE

// Rows join at their number as their actions land.
const SShellEventMapRow rows[] = {
    {1, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP), &LoadBoosterDescriptions},
    {2, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP), &ShellEventMap::RunCommand<InitialiseDerarCommand>},
    {3, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP), &LoadEntityDescriptions},
    {4, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP),
     &ShellEventMap::RunCommand<SetEntityIdToNameMappingsCommand>},
    {5, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP), &ShellEventMap::RunCommand<LoadProfileSettingsCommand>},
    {6, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP),
     &ShellEventMap::RunCommand<SynchroniseStoredMessagesCommand>},
    {7, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP), &InitializeWaitForServerResponsePauser},
    {8, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP),
     &ShellEventMap::RunCommand<SetBoosterIdToNameMappingsCommand>},
    {9, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP),
     &ShellEventMap::RunCommand<LoadCollectiblesDescriptionsCommand>},
    {10, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP),
     &ShellEventMap::RunCommand<LoadCollectionDescriptionsCommand>},
    {11, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP),
     &ShellEventMap::RunCommand<SetupCurrencySymbolMappingsCommand>},
    {12, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP),
     &ShellEventMap::RunCommand<InitializeAudioServicesCommand>},
    {13, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP), &ShellEventMap::RunCommand<LoadLevelsCommand>},
    {14, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP), &ChangeToMainMenu},
    {15, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::SHUTDOWN),
     &ShellEventMap::RunCommand<DeInitializeAudioServicesCommand>},
    {16, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE),
     &ShellEventMap::RunCommand<SynchroniseBoostersCommand>},
    {17, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE),
     &ShellEventMap::RunCommand<SynchroniseCollaborationsCommand>},
    {18, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE),
     &ShellEventMap::RunCommand<SynchroniseCurrencyBalancesCommand>},
    {19, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE),
     &ShellEventMap::RunCommand<SynchroniseLivesCommand>},
    {20, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE),
     &ShellEventMap::RunCommand<SynchroniseCollectionsCommand>},
    {21, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE), &StartAppointmentTicker},
    {22, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE),
     &ShellEventMap::RunCommand<CreateTutorialsCommand>},
    {23, GRELL_EVENT_TYPE(DerarServiceEvent::INITIALISATION_COMPLETE),
     &ShellEventMap::RunCommand<StartRecurringActionsServiceCommand>},
    {24, GRELL_EVENT_TYPE(DerarServiceEvent::FRIEND_PROGRESSION_UPDATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfLevelsUpdatedCommand>},
    {25, GRELL_EVENT_TYPE(LevelLoadingServiceEvent::LOADING_COMPLETE),
     &ShellEventMap::RunCommand<LoadBossLevelDifficultyProductsCommand>},
    {26, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP_COMPLETE),
     &ShellEventMap::RunCommand<SetupCurrencyProductPackagesCommand>},
    {27, GRELL_EVENT_TYPE(LevelLoadingServiceEvent::LOADING_COMPLETE), &StoreNumberOfStarsForAllLevels},
    {28, GRELL_EVENT_TYPE(Robotlegs::ContextEvent::STARTUP_COMPLETE), &AddPostInitEventListeners},
    {29, GRELL_EVENT_TYPE(LevelSelectedEvent::LEVEL_SELECTED),
     &ShellEventMap::RunCommandWithEvent<SetLastPlayedLevelCommand>},
    {30, GRELL_EVENT_TYPE(LevelSelectedEvent::LEVEL_SELECTED),
     &ShellEventMap::RunCommandWithEvent<HandleLevelSelectedCommand>},
    {31, GRELL_EVENT_TYPE(StartBossEvent::START_BOSS), &ChangeToBoss},
    {32, GRELL_EVENT_TYPE(StartMapEvent::START_MAP), &ShellEventMap::RunCommand<ChangeToMapCommand>},
    {33, GRELL_EVENT_TYPE(StartLevelEvent::START_LEVEL), &MarkOneLifeAsInUse},
    {34, GRELL_EVENT_TYPE(StartLevelEvent::START_LEVEL), &ShellEventMap::RunCommand<SynchroniseBoostersCommand>},
    {35, GRELL_EVENT_TYPE(StartLevelEvent::START_LEVEL),
     &ShellEventMap::RunCommandWithEvent<UpdateLastLevelAttemptedCommand>},
    {36, GRELL_EVENT_TYPE(StartLevelEvent::START_LEVEL), &ShellEventMap::RunCommandWithEvent<ChangeToSwitcherCommand>},
    {37, GRELL_EVENT_TYPE(StartLevelEvent::START_LEVEL),
     &ShellEventMap::RunCommandWithEvent<NotifyDerarGameStartedCommand>},
    {38, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED), &RestoreLifeInUse},
    // The payout is kept first, carrying the result it was earned by: a run ended before the
    // result is kept has it restored from there.
    {39, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED),
     &ShellEventMap::RunCommandWithEvent<AddSoftCurrencyAfterLevelEndCommand>},
    {40, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED),
     &ShellEventMap::RunCommandWithEvent<NotifyDerarGameEndedCommand>},
    {41, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED),
     &ShellEventMap::RunCommand<UpdateRecentLevelProgressionCommand>},
    {42, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED),
     &ShellEventMap::RunCommand<ClearBoostersOnLevelProgressionCommand>},
    {43, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED),
     &ShellEventMap::RunCommand<SynchroniseLevelsCommand>},
    {44, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED), &StoreNumberOfStarsForAllLevels},
    {45, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED),
     &ShellEventMap::RunCommandWithEvent<AddCollectibleRewardAfterLevelEndCommand>},
    {46, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED), &ResetFailedAttempts},
    {47, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfToplistsUpdatedCommand>},
    {48, GRELL_EVENT_TYPE(GenericSwitcher::GameOverDialogClosedEvent::CLOSED), &NoteLevelCompletedAndChangeToMap},
    {49, GRELL_EVENT_TYPE(NoLivesDialogClosedEvent::CLOSED_BY_SENDING_LIFE_REQUEST),
     &ShellEventMap::RunCommand<ChangeToMapCommand>},
    {50, GRELL_EVENT_TYPE(NoLivesDialogClosedEvent::CLOSED_BY_CLICKING_BUTTON),
     &ShellEventMap::RunCommand<HandleNoLivesDialogClosedByClickingButtonCommand>},
    {51, GRELL_EVENT_TYPE(ModuleEvent::MODULE_COMPLETE), &ShellEventMap::RunCommand<ChangeToMapCommand>},
    {52, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_FAILED), &DiscardLifeInUse},
    {53, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_FAILED), &CountFailedAttempt},
    {54, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_FAILED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfNumberOfFailedAttemptsChangedCommand>},
    {55, GRELL_EVENT_TYPE(GenericSwitcher::SwitcherEvent::LEVEL_FAILED),
     &ShellEventMap::RunCommandWithEvent<NotifyDerarGameEndedCommand>},
    {56, GRELL_EVENT_TYPE(CollectionCompletedEvent::COMPLETED),
     &ShellEventMap::RunCommandWithEvent<CompleteCollectionCommand>},
    {57, GRELL_EVENT_TYPE(CollectionCompletedEvent::COMPLETED),
     &ShellEventMap::RunCommandWithEvent<UpdateRecentProgressionWithCompletedCollectionCommand>},
    {58, GRELL_EVENT_TYPE(RedeemCollectionRewardEvent::REDEEM),
     &ShellEventMap::RunCommandWithEvent<RedeemCollectionRewardCommand>},
    {59, GRELL_EVENT_TYPE(DerarServiceEvent::COLLECTION_STATUS_CHANGED),
     &ShellEventMap::RunCommand<SynchroniseCollectionsCommand>},
    {60, GRELL_EVENT_TYPE(DerarServiceEvent::COLLECTION_STATUS_CHANGED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfCollectionUpdatedCommand>},
    {61, GRELL_EVENT_TYPE(DerarServiceEvent::COLLECTIBLES_UPDATED),
     &ShellEventMap::RunCommand<UpdateRecentProgressionWithNewCollectibles>},
    {62, GRELL_EVENT_TYPE(UpdateToplistEvent::UPDATE_TOPLIST),
     &ShellEventMap::RunCommandWithEvent<UpdateToplistCommand>},
    {63, GRELL_EVENT_TYPE(ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED),
     &ShellEventMap::RunCommandWithEvent<InvalidateDerarTopListCacheCommand>},
    {64, GRELL_EVENT_TYPE(BuyProductPackageEvent::TRY_BUY),
     &ShellEventMap::RunCommandWithEvent<TryBuyProductPackageCommand>},
    {65, GRELL_EVENT_TYPE(BuyProductPackageEvent::BUY), &ShellEventMap::RunCommandWithEvent<BuyProductPackageCommand>},
    {66, GRELL_EVENT_TYPE(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE),
     &ShellEventMap::RunCommandWithEvent<NotifyCommunicatorsOfBuyCompletedCommand>},
    {67, GRELL_EVENT_TYPE(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED),
     &ShellEventMap::RunCommand<ClearBoostersToUseAsSoonAsAvailableCommand>},
    {68, GRELL_EVENT_TYPE(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED),
     &ShellEventMap::RunCommandWithEvent<ClearProductPackageIdToBuyIfCanAffordAfterNextCurrencyChangeCommand>},
    {69, GRELL_EVENT_TYPE(SendLifeEvent::SEND_LIFE), &ShellEventMap::RunCommandWithEvent<SendLifeCommand>},
    {70, GRELL_EVENT_TYPE(BoosterEvent::USE_AS_SOON_AS_AVAILABLE), &SetBoosterToUseAsSoonAsAvailable},
    {71, GRELL_EVENT_TYPE(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED),
     &ShellEventMap::RunCommandWithEvent<SetBoosterInUseCommand>},
    {72, GRELL_EVENT_TYPE(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfBoostersUpdatedCommand>},
    {73, GRELL_EVENT_TYPE(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED),
     &ShellEventMap::RunCommandWithEvent<NotifyDerarBoosterUsedCommand>},
    {74, GRELL_EVENT_TYPE(DerarServiceEvent::BOOSTERS_UPDATED), &ShellEventMap::RunCommand<SynchroniseBoostersCommand>},
    {75, GRELL_EVENT_TYPE(DerarServiceEvent::BOOSTERS_UPDATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfBoostersUpdatedCommand>},
    {76, GRELL_EVENT_TYPE(DerarServiceEvent::BOOSTERS_UPDATED),
     &ShellEventMap::RunCommand<UseBoosterAsSoonAsAvailableCommand>},
    {77, GRELL_EVENT_TYPE(DerarServiceBoosterUnlockedEvent::BOOSTER_UNLOCKED),
     &ShellEventMap::RunCommandWithEvent<UpdateRecentBoosterProgressionCommand>},
    {78, GRELL_EVENT_TYPE(DerarServiceBoosterUnlockedEvent::BOOSTER_UNLOCKED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfRecentProgressionCommand>},
    {79, GRELL_EVENT_TYPE(AppointmentTickEvent::TICK),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfBoostersUpdatedCommand>},
    {80, GRELL_EVENT_TYPE(DerarServiceEvent::CURRENCIES_UPDATED),
     &ShellEventMap::RunCommand<SynchroniseCurrencyBalancesCommand>},
    {81, GRELL_EVENT_TYPE(DerarServiceEvent::CURRENCIES_UPDATED),
     &ShellEventMap::RunCommand<BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand>},
    {82, GRELL_EVENT_TYPE(PaymentViewEvent::PAYMENT_VIEW_CLOSED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfBuyFailedDueToClosingPaymentDialogCommand>},
    {83, GRELL_EVENT_TYPE(DerarServiceEvent::TOPLISTS_UPDATED), &ShellEventMap::RunCommand<SynchroniseLevelsCommand>},
    {84, GRELL_EVENT_TYPE(DerarServiceEvent::TOPLISTS_UPDATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfToplistsUpdatedCommand>},
    {85, GRELL_EVENT_TYPE(DerarServiceEvent::LIVES_UPDATED), &ShellEventMap::RunCommand<SynchroniseLivesCommand>},
    {86, GRELL_EVENT_TYPE(MessagesOnStartupEvent::NO_MESSAGES_RECEIVED_ON_STARTUP),
     &ShellEventMap::RunAsyncCommand<CheckForNewMessagesWithDelayedExecutionCommand>},
    {87, GRELL_EVENT_TYPE(DerarServiceMessageEvent::MESSAGES_UPDATED),
     &ShellEventMap::RunCommandWithEvent<StartMessageProcessingCommand>},
    {88, GRELL_EVENT_TYPE(MessagesModelEvent::MESSAGE_PROCESSING_STARTED),
     &ShellEventMap::RunCommandWithEvent<AutoAcceptMessagesCommand>},
    {89, GRELL_EVENT_TYPE(MessagesModelEvent::MESSAGE_PROCESSING_STARTED),
     &ShellEventMap::RunCommandWithEvent<SynchroniseMessagesCommand>},
    {90, GRELL_EVENT_TYPE(MessagesModelEvent::MESSAGE_PROCESSING_STARTED),
     &ShellEventMap::RunCommand<EndMessageProcessingCommand>},
    {91, GRELL_EVENT_TYPE(MessagesEvent::ACCEPT_MESSAGE), &ShellEventMap::RunCommandWithEvent<AcceptMessageCommand>},
    {92, GRELL_EVENT_TYPE(MessagesEvent::REJECT_MESSAGE), &ShellEventMap::RunCommandWithEvent<RejectMessageCommand>},
    {93, GRELL_EVENT_TYPE(CollaborationEvent::ASK), &SetCurrentCollaboration},
    {94, GRELL_EVENT_TYPE(DerarServiceCollaborationEvent::COLLABORATION_UPDATED),
     &ShellEventMap::RunCommandWithEvent<UpdateRecentProgressionWithCollaborationsCommand>},
    {95, GRELL_EVENT_TYPE(DerarServiceCollaborationEvent::COLLABORATION_UPDATED),
     &ShellEventMap::RunCommand<SynchroniseCollaborationsCommand>},
    {96, GRELL_EVENT_TYPE(DerarServiceCollaborationEvent::COLLABORATION_UPDATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfCollaborationsUpdatedCommand>},
    {97, GRELL_EVENT_TYPE(DerarServiceCollaborationEvent::COLLABORATION_UPDATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfRecentProgressionCommand>},
    {98, GRELL_EVENT_TYPE(DerarServiceEvent::LEVELS_UPDATED),
     &ShellEventMap::RunCommand<UpdateRecentLevelProgressionCommand>},
    {99, GRELL_EVENT_TYPE(DerarServiceEvent::LEVELS_UPDATED),
     &ShellEventMap::RunCommand<ClearBoostersOnLevelProgressionCommand>},
    {100, GRELL_EVENT_TYPE(DerarServiceEvent::LEVELS_UPDATED), &ShellEventMap::RunCommand<SynchroniseLevelsCommand>},
    {101, GRELL_EVENT_TYPE(DerarServiceEvent::LEVELS_UPDATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfLevelsUpdatedCommand>},
    {102, GRELL_EVENT_TYPE(DerarServiceEvent::LEVELS_UPDATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfRecentProgressionCommand>},
    {103, GRELL_EVENT_TYPE(DerarServiceLevelUpdatedEvent::LEVEL_UPDATED),
     &ShellEventMap::RunCommandWithEvent<UpdateRecentSingleLevelProgressionCommand>},
    {104, GRELL_EVENT_TYPE(DerarServiceLevelUpdatedEvent::LEVEL_UPDATED),
     &ShellEventMap::RunCommandWithEvent<ClearBoostersForSingleLevelProgressionCommand>},
    {105, GRELL_EVENT_TYPE(DerarServiceLevelUpdatedEvent::LEVEL_UPDATED),
     &ShellEventMap::RunCommandWithEvent<SynchroniseSingleLevelCommand>},
    {106, GRELL_EVENT_TYPE(DerarServiceLevelUpdatedEvent::LEVEL_UPDATED),
     &ShellEventMap::RunCommandWithEvent<NotifyCommunicatorsOfSingleLevelUpdatedCommand>},
    {108, GRELL_EVENT_TYPE(TutorialEvent::TUTORIAL_DEACTIVATED),
     &ShellEventMap::RunCommandWithEvent<NotifyCommunicatorsOfTutorialDeactivatedCommand>},
    {109, GRELL_EVENT_TYPE(SetModuleEvent::SET_MODULE), &ShellEventMap::RunCommandWithEvent<StartupModuleCommand>},
    {110, GRELL_EVENT_TYPE(ToggleMutedEvent::TOGGLE_MUSIC_MUTED), &ShellEventMap::RunCommand<ToggleMusicMutedCommand>},
    {111, GRELL_EVENT_TYPE(ToggleMutedEvent::TOGGLE_SOUND_MUTED), &ShellEventMap::RunCommand<ToggleSoundMutedCommand>},
    {112, GRELL_EVENT_TYPE(FriendsSelectedEvent::FRIENDS_SELECTED_COLLABORATION),
     &ShellEventMap::RunCommandWithEvent<SendCollaborationRequestsCommand>},
    {113, GRELL_EVENT_TYPE(FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE),
     &ShellEventMap::RunCommandWithEvent<SendLifeRequestCommand>},
    {114, GRELL_EVENT_TYPE(BossEvent::DIFFICULTY_SELECTED),
     &ShellEventMap::RunCommandWithEvent<HandleBossDifficultySelectedCommand>},
    {115, GRELL_EVENT_TYPE(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE),
     &ShellEventMap::RunCommandWithEvent<StartLevelIfBossPowerupBuyCompleteCommand>},
    {116, GRELL_EVENT_TYPE(GameStateTrackingEvent::MOVE_TO_GAME_STATE),
     &ShellEventMap::RunCommandWithEvent<UpdateGameStateTrackingInfoCommand>},
    {117, GRELL_EVENT_TYPE(GameStateTrackingEvent::MOVE_TO_MAP_STATE),
     &ShellEventMap::RunCommandWithEvent<UpdateGameStateTrackingInfoCommand>},
    {118, GRELL_EVENT_TYPE(StartMainMenuEvent::START_MAINMENU), &ChangeToMainMenu},
    {119, GRELL_EVENT_TYPE(GenericSwitcher::ConnectEvent::TRY_CONNECT),
     &ShellEventMap::RunCommandWithEvent<GenericSwitcher::ConnectToFacebookCommand>},
    {120, GRELL_EVENT_TYPE(GenericSwitcher::ConnectEvent::DISCONNECT), &DisconnectFromFacebook},
    {121, GRELL_EVENT_TYPE(DerarServiceEvent::COLLABORATION_PURCHASED),
     &ShellEventMap::RunCommand<AddPurchasedCollaborationCommand>},
    {122, GRELL_EVENT_TYPE(DerarServiceEvent::LIVES_UPDATED),
     &ShellEventMap::RunCommand<NotifyCommunicatorsOfLivesUpdatedCommand>},
    {123, GRELL_EVENT_TYPE(ConnectionStateChangedEvent::CHANGED),
     &ShellEventMap::RunCommandWithEvent<NotifyCommunicatorsOfConnectionStateChangedCommand>},
    {124, GRELL_EVENT_TYPE(SynchroniseWithServerEvent::TRY_SYNCHRONISE),
     &ShellEventMap::RunCommand<SynchroniseWithServerCommand>},
    {125, GRELL_EVENT_TYPE(ReloadMapEvent::RELOAD), &ShellEventMap::RunCommand<ChangeToMapCommand>},
    {126, GRELL_EVENT_TYPE(RequestFacebookDialogEvent::REQUEST), &ShowFacebookConnectionDialog},
    {127, GRELL_EVENT_TYPE(SerialisableEvent::SAVE), &SaveSerialisable},
    {128, GRELL_EVENT_TYPE(LevelLoadingServiceEvent::LOADING_COMPLETE),
     &ShellEventMap::RunCommand<StartupCompleteCommand>},
    {129, GRELL_EVENT_TYPE(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE),
     &ShellEventMap::RunCommand<SynchroniseCurrencyBalancesCommand>},
    {130, GRELL_EVENT_TYPE(CollaborationEvent::BUY), &SetCurrentCollaboration},
    {131, GRELL_EVENT_TYPE(AppointmentTickEvent::TICK), &ShellEventMap::RunCommand<SynchroniseLivesCommand>},
    {132, GRELL_EVENT_TYPE(PlayGameEvent::PLAY), &ShellEventMap::RunCommand<ChangeToMapCommand>},
    {133, GRELL_EVENT_TYPE(QuitGameEvent::QUIT_GAME), &RequestAppExit},
    {134, GRELL_EVENT_TYPE(ConnectionStateChangedEvent::CHANGED),
     &ShellEventMap::RunCommand<StartOrResetMessageTimerCommand>},
    {135, GRELL_EVENT_TYPE(MessagesModelEvent::RECHECK_REQUIRED), &CheckForNewMessages},
    {136, GRELL_EVENT_TYPE(DerarServiceCoreUserIdRefreshEvent::CORE_USER_ID_REFRESH),
     &ShellEventMap::RunCommandWithEvent<NotifyCommunicatorsOfCoureUserIdRefreshCommand>},
    {137, GRELL_EVENT_TYPE(DerarServiceEvent::COLLECTIBLES_UPDATED),
     &ShellEventMap::RunCommand<RestoreCollectionRewardsCommand>},
    // A power-up whose purchase failed is waited for no longer: should the balances show it
    // charged later, its beans go back rather than a level starting out of the blue.
    {138, GRELL_EVENT_TYPE(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED),
     &ShellEventMap::RunCommandWithEvent<StartLevelIfBossPowerupBuyCompleteCommand>},
    // After the boss's wait is dropped: a difficulty dialog that answers again finds nothing awaited.
    {139, GRELL_EVENT_TYPE(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED),
     &ShellEventMap::RunCommandWithEvent<NotifyCommunicatorsOfBuyFailedCommand>},
};

#undef GRELL_EVENT_TYPE
} // namespace

// Gives out the table itself, not a copy; it is constant and lives as long as the program. Rows
// for one event are not always neighbours: a failed purchase has rows 67, 68, 138 and 139, and
// updated lives have 85 and 122. Before adding or moving a row, look through the whole table for
// its event type. Keep steps that synchronise a model ahead of those that notify the
// communicators, as 85 and 122 do, so that the modules are not sent old data.
const SShellEventMapRow* ShellEventMap::GetRows() { return rows; }

// Counts the array elements, so a new row is included without further changes. The count is not
// the highest row number: the numbers run from 1 to 139 without 107, which makes 138 rows. For the
// same reason a row's number is not its index; row 106 is at index 105, and row 108 follows it at
// index 106. To find a row by number, compare the number field.
int ShellEventMap::GetRowCount() { return static_cast<int>(sizeof(rows) / sizeof(rows[0])); }
