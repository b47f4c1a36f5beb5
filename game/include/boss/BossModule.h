#pragma once
// The boss pre-level screen as one screen module: it carries the boss level's data and forwards
// the difficulty choice and the screen's end to the shell.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IModule.h"
#include "shell/model/ScreenLife.h"

#include <memory>

class BossCommunication;
class BossContext;
class BossStartupParameters;
class IAssetManager;

class BossModule : public IModule
{
public:
    BossModule(const SP<BossStartupParameters>& startupParameters, IAssetManager* assetManager);
    ~BossModule() override;
    BossModule(const BossModule&) = delete;
    BossModule& operator=(const BossModule&) = delete;

    const CVector<CString>& GetRequiredAssetUrls() const override { return requiredAssetUrls; }
    SP<Communication> GetCommunication() override;
    // The boss screen keeps the music that plays.
    const CStringId& GetMusicSoundId() const override;
    CSceneObject* GetSceneObject() override { return rootSceneObject.Get(); }
    Robotlegs::Context* GetContext() override;
    const CStringId& GetModuleName() const override { return name; }
    ScreenLife* GetScreenLife() override { return &life; }

private:
    Robotlegs::ServiceLocator& ConfigureServiceLocatorForContextAndPassThru(IAssetManager* assetManager,
                                                                            BossStartupParameters* parameters);

    CStringId name;
    SP<BossStartupParameters> startupParameters;
    // Before the locator, which holds it: it goes after.
    ScreenLife life;
    Robotlegs::ServiceLocator locator;
    CVector<CString> requiredAssetUrls;
    SP<BossCommunication> communication;
    std::unique_ptr<BossContext> context;
    SP<CSceneObject> rootSceneObject;
};
