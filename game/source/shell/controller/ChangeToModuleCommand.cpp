#include "shell/controller/ChangeToModuleCommand.h"

#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"
#include "shell/event/SetModuleEvent.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ModuleModel.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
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

void ChangeToModuleCommand::EndCurrentScreen()
{
    const SP<IModule> old = moduleModel->GetCurrentModule();
    if (!old)
        return;
    // The owner first, and the shell stops hearing it: nothing the old screen closes as it stops
    // stands on screen, brings a lesson back over it or reaches the shell. Then it ends what it
    // started; the module itself is freed at the end of the frame.
    if (onScreen != nullptr)
        onScreen->Leave();
    communicatorsModel->MakeAllCommunicatorsStopListening();
    if (Robotlegs::Context* context = old->GetContext())
        context->Shutdown();
}

void ChangeToModuleCommand::LoadAssetsAndSetModule(const SP<IModule>& newModule)
{
    module = newModule;
    SetModule(newModule);
}

void ChangeToModuleCommand::SetModule(const SP<IModule>& newModule)
{
    module = newModule;
    EndCurrentScreen();
    // The module that was current waits for the end of the frame: it may be on the stack now.
    moduleModel->SetCurrentModule(newModule);
    // Before the module starts: what it opens as it starts stands on the new screen, and what
    // stood on the old one has gone.
    if (ScreenLife* life = newModule ? newModule->GetScreenLife() : nullptr)
        life->ShowOn(onScreen);
    else if (onScreen != nullptr)
        onScreen->SwitchTo(newModule ? screen : EScreen::NONE);
    // Only then does the new module's communicator listen, so nothing the old screen still sends
    // reaches the shell, and everything the new one sends while starting does.
    communicatorsModel->MakeAllCommunicatorsStopListening();
    if (newModule)
        communicatorsModel->StartListeningToCommunication(newModule->GetCommunication());
    dispatcher->DispatchEvent(SetModuleEvent(newModule));
}
