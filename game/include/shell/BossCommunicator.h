#pragma once
// The shell's communicator for the boss pre-level screen: it hands the screen's difficulty
// choice, purchase requests and end to the shell unchanged, and offers the shell nothing.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"
#include "shell/ICommunicator.h"
#include "wexmoorcommon/flash/ReassignableEventDispatcherListenerContainer.h"

class BossCommunication;

class BossCommunicator : public Robotlegs::Actor, public ICommunicator
{
public:
    // The shell's locator.
    explicit BossCommunicator(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}
    ~BossCommunicator() override;

    bool WantsToListenTo(const SP<Communication>& communication) const override;
    void ListenTo(const SP<Communication>& communication) override;
    bool IsListening() override { return !communication.IsNull(); }
    void StopListening() override;

private:
    SP<BossCommunication> communication;
    FlashUtil::ReassignableEventDispatcherListenerContainer listeners;
};
