#pragma once
// Copies which completed collections have their reward activated; others keep their flag.

#include "robotlegs/Command.h"

class CollectionModel;
class IDerarService;

class SynchroniseCollectionsCommand : public Robotlegs::Command
{
public:
    explicit SynchroniseCollectionsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    CollectionModel* collections;
};
