#pragma once
// Silences music and sound at shutdown.

#include "robotlegs/Command.h"

class DeInitializeAudioServicesCommand : public Robotlegs::Command
{
public:
    explicit DeInitializeAudioServicesCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;
};
