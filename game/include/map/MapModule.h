#pragma once
// The level map as one screen module: built by the shell from the startup parameters, it owns
// the map's locator, context, communication and root scene object. The shell starts its context
// once the module is current and updates it every frame.

#include "core/base/SP.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ScreenModule.h"

class MapCommunication;
class MapContext;
class MapStartupParameters;

class MapModule : public ScreenModule
{
public:
    explicit MapModule(const SP<MapStartupParameters>& startupParameters);
    ~MapModule() override;
    MapModule(const MapModule&) = delete;
    MapModule& operator=(const MapModule&) = delete;

    SP<Communication> GetCommunication() override;
    const CStringId& GetMusicSoundId() const override;
    CSceneObject* GetSceneObject() override;
    Robotlegs::Context* GetContext() override;

    MapContext& GetMapContext() { return *context; }

private:
    SP<CSceneObject> rootSceneObject;
    SP<MapStartupParameters> startupParameters;
    Robotlegs::ServiceLocator locator;
    SP<MapCommunication> communication;
    MapContext* context;
};
