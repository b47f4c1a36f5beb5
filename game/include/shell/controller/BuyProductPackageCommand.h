#pragma once
// Starts a purchase at the game services: the gold-bar packs through the platform store,
// everything else with the virtual currencies.

#include "robotlegs/Command.h"
#include "vedozorari-common/items/ProductPackageType.h"

class BuyProductPackageEvent;
class IDerarService;

namespace Flash
{
class Event;
}

class BuyProductPackageCommand : public Robotlegs::Command
{
public:
    // What the services are told when the offer's place is not known.
    static const char* const UNKNOWN_PLACEMENT;

    // The event is valid only while the command runs; one of another class does nothing.
    BuyProductPackageCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

    static bool IsStorePackage(Vedozorari::ProductPackageType package);

private:
    IDerarService* derar;
    const BuyProductPackageEvent* event;
};
