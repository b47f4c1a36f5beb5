#pragma once
// The base of the commands that switch the screen: the subclass builds a module from the shell's
// state and hands it here, which makes it current, tells the owner of what stands on screen which
// screen it is, moves the communicators over to it and announces SetModuleEvent::SET_MODULE, on
// which the module starts and is shown. The module shown before stops first, and is freed at the
// end of the frame.

#include "core/base/SP.h"
#include "robotlegs/Command.h"

class CommunicatorsModel;
class IModule;
class ModuleModel;
class OnScreen;
enum class EScreen : int;

class ChangeToModuleCommand : public Robotlegs::Command
{
public:
    // The screen the module shows.
    ChangeToModuleCommand(Robotlegs::ServiceLocator& locator, EScreen screen);
    ~ChangeToModuleCommand() override;

    void Execute() override = 0;
    // The modules need no assets of their own; this only sets the module.
    virtual void LoadAssetsAndSetModule(const SP<IModule>& module);

protected:
    void SetModule(const SP<IModule>& module);
    // The module shown so far stops: nothing of it stands on screen or acts any more.
    void EndCurrentScreen();

    ModuleModel* moduleModel;
    SP<IModule> module;
    CommunicatorsModel* communicatorsModel;

private:
    OnScreen* onScreen;
    EScreen screen;
};
