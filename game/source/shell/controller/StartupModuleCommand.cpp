#include "shell/controller/StartupModuleCommand.h"

#include "app/GorvaneSounds.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"
#include "shell/event/SetModuleEvent.h"
#include "wexmoorcommon/sound/SoundService.h"

StartupModuleCommand::StartupModuleCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator), event(event)
{
}

void StartupModuleCommand::Execute()
{
    const SP<IModule> module = static_cast<const SetModuleEvent&>(event).GetModule();
    if (!module)
        return;
    // The root view shows the new screen in place of the previous one (it hears the same event).
    const CStringId& music = module->GetMusicSoundId();
    if (music != GorvaneSounds::NO_SOUND && WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->StartMusic(music);
    if (Robotlegs::Context* context = module->GetContext())
        context->Startup();
}
