#pragma once
// Switches the screen to the boss screen of a boss level the shell holds; a level it does not
// hold leaves the screen as it is, with a logged error.

#include "shell/controller/ChangeToModuleCommand.h"

class IAssetManager;

namespace Flash
{
class Event;
}

class ChangeToBossCommand : public ChangeToModuleCommand
{
public:
    // The event (a StartBossEvent) is valid only while the command runs; the asset manager is
    // borrowed by the boss screen.
    ChangeToBossCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event, IAssetManager* assetManager);

    void Execute() override;

private:
    unsigned int levelId;
    IAssetManager* assetManager;
};
