#pragma once
// The module's half of the bridge to the shell. As an actor it dispatches into the module's
// context; its own dispatcher carries what the shell must see, and only the shell's
// communicator for the module type listens there.

#include "robotlegs/Actor.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class Communication : public Robotlegs::Actor, public Flash::EventDispatcher
{
public:
    // The locator is the module's; its dispatcher is the module context's.
    explicit Communication(Robotlegs::ServiceLocator& locator);
    ~Communication() override;
};
