#pragma once
// Switches the screen to the main menu: the camera and the effects start afresh, every input
// layer is on again, and the menu gets the connection state and the audio settings.

#include "shell/controller/ChangeToModuleCommand.h"

class IAssetManager;
class IAudioHandler;
class ICoreSystems;
class IDerarService;

class ChangeToMainMenuCommand : public ChangeToModuleCommand
{
public:
    // Either shell object may be null in a test.
    ChangeToMainMenuCommand(Robotlegs::ServiceLocator& locator, ICoreSystems* coreSystems, IAssetManager* assetManager);

    void Execute() override;

private:
    SP<IModule> CreateMainMenu();

    ICoreSystems* coreSystems;
    IAssetManager* assetManager;
    IDerarService* derarService;
    IAudioHandler* audioHandler;
};
