/*
 * Owns the map screen and ties its parts together: the root scene object, the communication object
 * and the context. The constructor fills the locator and then builds the context on it; the
 * destructor undoes this in reverse, since the context still uses the locator while it is being
 * deleted.
 */
#include "map/MapModule.h"

#include "app/GorvaneCameras.h"
#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "map/MapCommunication.h"
#include "map/MapContext.h"
#include "map/MapStartupParameters.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/CollectionModel.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/OnScreen.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

namespace
{
const CStringId MODULE_NAME("MapModule");
} // namespace

MapModule::MapModule(const SP<MapStartupParameters>& startupParameters)
    : ScreenModule(MODULE_NAME, EScreen::MAP)
    , rootSceneObject(new CSceneObject(nullptr, -1, 0))
    , startupParameters(startupParameters)
    , context(nullptr)
{
    life.RegisterIn(locator);
    communication = SP<MapCommunication>(new MapCommunication(locator));
    locator.RegisterUnmanagedSingleton<MapCommunication, MapCommunication>(communication.Get());
    if (startupParameters)
    {
        // These have to be registered before the context is made below, as its constructor already
        // resolves ModalViewCoordinator.
        const MapContextServiceLocatorParameters& shell = startupParameters->serviceLocatorParameters;
        RegisterLent(locator, shell.coreSystems);
        RegisterLent(locator, shell.assetManager);
        RegisterLent(locator, shell.boosterIdToNameMapping);
        RegisterLent(locator, shell.entityIdToNameMapping);
        RegisterLent(locator, shell.cameras);
        RegisterLent(locator, shell.productAndItemTypeHandler);
        RegisterLent(locator, shell.modalViewCoordinator);
        RegisterLent(locator, shell.collectionModel);
        RegisterLent(locator, shell.lifeModel);
        RegisterLent(locator, shell.onScreen);
    }
    context = new MapContext(locator, startupParameters);
    // Done before the context is started, because AddRootView attaches the map view to this
    // object.
    context->AddRootSceneObject(rootSceneObject.Get());
}

MapModule::~MapModule()
{
    // Goes first: its destructor resolves the playback queue and timelines from the locator and
    // detaches the view from the root object, so both must still exist.
    delete context;
    communication = SP<MapCommunication>();
    // The locator member goes next, deleting the map's singletons.
}

SP<Communication> MapModule::GetCommunication() { return SP<Communication>(communication); }

const CStringId& MapModule::GetMusicSoundId() const { return GorvaneSounds::Map; }

CSceneObject* MapModule::GetSceneObject() { return rootSceneObject.Get(); }

// The module keeps ownership; the pointer is valid only as long as the module lives.
Robotlegs::Context* MapModule::GetContext() { return context; }
