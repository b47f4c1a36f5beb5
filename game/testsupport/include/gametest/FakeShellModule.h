#pragma once
// Headless stand-ins for the shell's neighbours: a screen module of any communication class
// with a context that records its start-up and updates, a switch command that sets a given
// module, and a game-services fake that counts its calls.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/Communication.h"
#include "shell/IModule.h"
#include "shell/controller/ChangeToModuleCommand.h"
#include "shell/service/IDerarService.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <functional>
#include <vector>

// Counts its starts and updates; onStartup runs inside Startup, as a module's start-up
// commands would.
class FakeModuleContext : public Robotlegs::Context
{
public:
    explicit FakeModuleContext(Robotlegs::ServiceLocator& locator) : Robotlegs::Context(locator) {}

    void Startup() override
    {
        ++startups;
        if (onStartup)
            onStartup();
    }
    void Shutdown() override {}
    void Update(const CTimer&) override { ++updates; }

    int startups = 0;
    int updates = 0;
    std::function<void()> onStartup;
};

// A module whose communication is a TCommunication; destroyed reports through the flag given.
template <typename TCommunication>
class FakeModule : public IModule
{
public:
    explicit FakeModule(const CStringId& music = CStringId(), bool* destroyed = nullptr)
        : music(music), destroyed(destroyed)
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        context = new FakeModuleContext(locator);
        communication = SP<TCommunication>(new TCommunication(locator));
    }
    ~FakeModule() override
    {
        delete context;
        if (destroyed != nullptr)
            *destroyed = true;
    }

    const CVector<CString>& GetRequiredAssetUrls() const override { return assetUrls; }
    SP<Communication> GetCommunication() override { return communication; }
    const CStringId& GetMusicSoundId() const override { return music; }
    CSceneObject* GetSceneObject() override { return nullptr; }
    Robotlegs::Context* GetContext() override { return context; }
    const CStringId& GetModuleName() const override { return name; }

    TCommunication& GetTypedCommunication() { return *communication; }
    FakeModuleContext& GetFakeContext() { return *context; }
    Flash::EventDispatcher& GetDispatcher() { return dispatcher; }

private:
    CStringId music;
    bool* destroyed;
    CStringId name;
    CVector<CString> assetUrls;
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    FakeModuleContext* context;
    SP<TCommunication> communication;
};

// Sets the module it is given, as a real switch sets the module it builds.
class ChangeToGivenModuleCommand : public ChangeToModuleCommand
{
public:
    ChangeToGivenModuleCommand(Robotlegs::ServiceLocator& locator, const SP<IModule>& given)
        : ChangeToModuleCommand(locator), given(given)
    {
    }

    void Execute() override { LoadAssetsAndSetModule(given); }

private:
    SP<IModule> given;
};

class FakeDerarService : public IDerarService
{
public:
    void Update(const CTimer&) override { ++updates; }
    void FacebookDisconnect() override { ++disconnects; }
    int GetLives() override { return lives; }
    int GetHardCurrencyBalance() override { return hardCurrency; }
    // The finished groups live in completedGroups, in the order they finished.
    bool IsTutorialCompleted(int id) override { return IsTutorialGroupCompleted(id); }
    bool IsTutorialGroupCompleted(int groupId) override
    {
        for (int id : completedGroups)
        {
            if (id == groupId)
                return true;
        }
        return false;
    }
    void TutorialGroupCompleted(int groupId) override
    {
        if (!IsTutorialGroupCompleted(groupId))
            completedGroups.push_back(groupId);
    }

    int updates = 0;
    int disconnects = 0;
    int lives = 5;
    int hardCurrency = 0;
    std::vector<int> completedGroups;
};
