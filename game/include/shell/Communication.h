#pragma once
// The module's half of the bridge to the shell. As an actor it dispatches into the module's
// context; its own dispatcher carries what the shell must see, and only the shell's
// communicator for the module type listens there.

#include "robotlegs/Actor.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class Communication : public Robotlegs::Actor, public Flash::EventDispatcher
{
public:
    // Room for the event types of most screens before the listener table grows.
    static const int DEFAULT_BUCKET_COUNT = 160;

    // The locator is the module's; its dispatcher is the module context's. bucketCount sizes
    // the shell-side listener table.
    explicit Communication(Robotlegs::ServiceLocator& locator, int bucketCount = DEFAULT_BUCKET_COUNT);
    ~Communication() override;
};
