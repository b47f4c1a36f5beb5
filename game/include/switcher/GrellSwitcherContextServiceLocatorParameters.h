#pragma once
// The shell's services and values that a level borrows. The shell keeps every service alive
// for as long as the level module lives; the module owns none of them.

class BoosterIdToNameMapping;
class EntityDescriptionLoaderService;
class EntityIdToNameMapping;
class GorvaneCameras;
class IAssetManager;
class ICoreSystems;
class IDerarService;
class ILifeModel;
class IProductAndItemTypeHandler;
class ModalViewCoordinator;
class OnScreen;

namespace GenericSwitcher
{
class EntityDescriptionsModel;
}

struct GrellSwitcherContextServiceLocatorParameters
{
    ICoreSystems* coreSystems = nullptr;
    IAssetManager* assetManager = nullptr;
    IDerarService* derarService = nullptr;
    IProductAndItemTypeHandler* productAndItemTypeHandler = nullptr;
    BoosterIdToNameMapping* boosterIdToNameMapping = nullptr;
    EntityIdToNameMapping* entityIdToNameMapping = nullptr;
    GenericSwitcher::EntityDescriptionsModel* entityDescriptionsModel = nullptr;
    EntityDescriptionLoaderService* entityDescriptionLoaderService = nullptr;
    GorvaneCameras* cameras = nullptr;
    // The attempts the shell counts for the level on the current life.
    unsigned int numberOfAttempts = 0;
    ModalViewCoordinator* modalViewCoordinator = nullptr;
    ILifeModel* lifeModel = nullptr;
    // What stands on screen: the level's panels hold their place on it.
    OnScreen* onScreen = nullptr;
    bool isFacebookConnected = false;
    bool isFacebookAuthenticated = false;
};
