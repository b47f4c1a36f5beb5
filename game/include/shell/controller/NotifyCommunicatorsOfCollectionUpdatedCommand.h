#pragma once
// Tells the screens that the collections changed.

#include "robotlegs/Command.h"

class CommunicatorsModel;

class NotifyCommunicatorsOfCollectionUpdatedCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfCollectionUpdatedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
};
