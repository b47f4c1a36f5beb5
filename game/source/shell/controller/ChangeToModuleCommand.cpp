#include "shell/controller/ChangeToModuleCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"
#include "shell/event/SetModuleEvent.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ModuleModel.h"
#include "shell/model/OnScreen.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

ChangeToModuleCommand::ChangeToModuleCommand(Robotlegs::ServiceLocator& locator, EScreen screen)
    : Robotlegs::Command(locator)
    , moduleModel(locator.Resolve<ModuleModel>())
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
    , onScreen(locator.Resolve<OnScreen>())
    , screen(screen)
{
}

ChangeToModuleCommand::~ChangeToModuleCommand() {}

void ChangeToModuleCommand::LoadAssetsAndSetModule(const SP<IModule>& newModule)
{
    module = newModule;
    SetModule(newModule);
}

void ChangeToModuleCommand::SetModule(const SP<IModule>& newModule)
{
    module = newModule;
    // The module that was current stays alive as the previous one until the next switch.
    moduleModel->SetCurrentModule(newModule);
    // Before the module starts: what it opens as it starts stands on the new screen, and what
    // stood on the old one has gone.
    if (onScreen != nullptr)
        onScreen->SwitchTo(newModule ? screen : EScreen::NONE);
    // Only then does the new module's communicator listen, so nothing the old screen still sends
    // reaches the shell, and everything the new one sends while starting does.
    communicatorsModel->MakeAllCommunicatorsStopListening();
    if (newModule)
        communicatorsModel->StartListeningToCommunication(newModule->GetCommunication());
    dispatcher->DispatchEvent(SetModuleEvent(newModule));
}
