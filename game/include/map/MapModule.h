#pragma once
// The level map as one screen module: built by the shell from the startup parameters, it owns
// the map's locator, context, communication and root scene object. The shell starts its context
// once the module is current and updates it every frame.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"

class MapCommunication;
class MapContext;
class MapStartupParameters;

class MapModule : public IModule
{
public:
    explicit MapModule(const SP<MapStartupParameters>& startupParameters);
    ~MapModule() override;
    MapModule(const MapModule&) = delete;
    MapModule& operator=(const MapModule&) = delete;

    const CVector<CString>& GetRequiredAssetUrls() const override { return requiredAssetUrls; }
    SP<Communication> GetCommunication() override;
    const CStringId& GetMusicSoundId() const override;
    CSceneObject* GetSceneObject() override;
    Robotlegs::Context* GetContext() override;
    const CStringId& GetModuleName() const override { return name; }

    MapContext& GetMapContext() { return *context; }

private:
    CStringId name;
    SP<CSceneObject> rootSceneObject;
    SP<MapStartupParameters> startupParameters;
    Robotlegs::ServiceLocator locator;
    CVector<CString> requiredAssetUrls;
    SP<MapCommunication> communication;
    MapContext* context;
};
