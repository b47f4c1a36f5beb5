#include "shell/controller/StartupModuleCommand.h"

#include "app/GorvaneSounds.h"
#include "app/IRootContext.h"
#include "core/scene/CSceneObject.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"
#include "shell/event/SetModuleEvent.h"
#include "shell/model/ModuleModel.h"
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
    // The new screen hangs below the shell's root object in place of the previous one.
    IRootContext* root = locator.Resolve<IRootContext>();
    CSceneObject* rootObject = root != nullptr ? root->GetSceneObject() : nullptr;
    if (rootObject != nullptr && module->GetSceneObject() != nullptr)
    {
        ModuleModel* modules = locator.Resolve<ModuleModel>();
        const SP<IModule> previous = modules != nullptr ? modules->GetPreviousModule() : SP<IModule>();
        if (previous && previous != module && previous->GetSceneObject() != nullptr &&
            previous->GetSceneObject()->GetParent() == rootObject)
            previous->GetSceneObject()->RemoveFromParent();
        if (module->GetSceneObject()->GetParent() != rootObject)
            rootObject->AddSceneObject(module->GetSceneObject(), -1);
    }
    const CStringId& music = module->GetMusicSoundId();
    if (music != GorvaneSounds::NO_SOUND && WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->StartMusic(music);
    if (Robotlegs::Context* context = module->GetContext())
        context->Startup();
}
