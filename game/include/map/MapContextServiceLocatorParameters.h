#pragma once
// The shell's services that the map borrows; the shell keeps them alive while the map lives.

class BoosterIdToNameMapping;
class CollectionModel;
class EntityIdToNameMapping;
class GorvaneCameras;
class IAssetManager;
class ICoreSystems;
class ILifeModel;
class IProductAndItemTypeHandler;
class ModalViewCoordinator;
class OnScreen;
class TutorialModel;

struct MapContextServiceLocatorParameters
{
    ICoreSystems* coreSystems = nullptr;
    IAssetManager* assetManager = nullptr;
    BoosterIdToNameMapping* boosterIdToNameMapping = nullptr;
    EntityIdToNameMapping* entityIdToNameMapping = nullptr;
    GorvaneCameras* cameras = nullptr;
    IProductAndItemTypeHandler* productAndItemTypeHandler = nullptr;
    ModalViewCoordinator* modalViewCoordinator = nullptr;
    CollectionModel* collectionModel = nullptr;
    ILifeModel* lifeModel = nullptr;
    // What stands on screen: the map's dialogs hold their place on it.
    OnScreen* onScreen = nullptr;
    // The lessons: the map asks whether one runs before it acts on its own.
    TutorialModel* tutorialModel = nullptr;
};
