#pragma once
// The level screen as one screen module: built by the shell from the startup parameters, it
// owns the level's dispatcher, locator, context, communication and root scene object. The shell
// starts its context once the module is current and updates it every frame.

#include "core/base/SP.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ScreenModule.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class GrellSwitcherCommunication;
class GrellSwitcherContext;
class GrellSwitcherStartupParameters;

class GrellSwitcherModule : public ScreenModule
{
public:
    explicit GrellSwitcherModule(const SP<GrellSwitcherStartupParameters>& startupParameters);
    ~GrellSwitcherModule() override;
    GrellSwitcherModule(const GrellSwitcherModule&) = delete;
    GrellSwitcherModule& operator=(const GrellSwitcherModule&) = delete;

    SP<Communication> GetCommunication() override;
    // The boss music in a boss level, the level music otherwise.
    const CStringId& GetMusicSoundId() const override;
    CSceneObject* GetSceneObject() override;
    Robotlegs::Context* GetContext() override;

    GrellSwitcherContext& GetSwitcherContext() { return *context; }

private:
    SP<GrellSwitcherStartupParameters> startupParameters;
    Robotlegs::ServiceLocator locator;
    SP<GrellSwitcherCommunication> communication;
    GrellSwitcherContext* context;
};
