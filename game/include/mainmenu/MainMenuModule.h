#pragma once
// The main menu as a screen module: its own locator, dispatcher, context, communication and
// root scene object. The shell starts its context once the module is current.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"
#include "shell/model/ScreenLife.h"

class IAssetManager;
class ICoreSystems;
class MainMenuCommunication;
class MainMenuContext;
struct MainMenuStartupParameters;

class MainMenuModule : public IModule
{
public:
    static const CStringId NAME;

    // Either shell object may be null in a test: the menu then shows nothing.
    MainMenuModule(const SP<MainMenuStartupParameters>& parameters, ICoreSystems* coreSystems,
                   IAssetManager* assetManager);
    ~MainMenuModule() override;
    MainMenuModule(const MainMenuModule&) = delete;
    MainMenuModule& operator=(const MainMenuModule&) = delete;

    const CVector<CString>& GetRequiredAssetUrls() const override { return requiredAssetUrls; }
    SP<Communication> GetCommunication() override;
    const CStringId& GetMusicSoundId() const override;
    CSceneObject* GetSceneObject() override { return rootSceneObject.Get(); }
    Robotlegs::Context* GetContext() override;
    const CStringId& GetModuleName() const override { return NAME; }
    ScreenLife* GetScreenLife() override { return &life; }

    MainMenuContext& GetMainMenuContext() { return *context; }

private:
    Robotlegs::ServiceLocator& ConfigureServiceLocatorForContext(ICoreSystems* coreSystems,
                                                                 IAssetManager* assetManager);

    CAutoPointer<CSceneObject> rootSceneObject;
    SP<MainMenuStartupParameters> parameters;
    // Before the locator, which holds it: it goes after.
    ScreenLife life;
    Robotlegs::ServiceLocator locator;
    CVector<CString> requiredAssetUrls;
    SP<MainMenuCommunication> communication;
    CAutoPointer<MainMenuContext> context;
};
