#pragma once
// The shell's half of the bridge to one type of screen module. While its module is current it
// listens on the module's communication and hands what it hears to the shell.

#include "core/base/SP.h"

class Communication;

class ICommunicator
{
public:
    virtual ~ICommunicator() {}

    // True only for the exact communication class the communicator serves.
    virtual bool WantsToListenTo(const SP<Communication>& communication) const = 0;
    virtual void ListenTo(const SP<Communication>& communication) = 0;
    virtual bool IsListening() = 0;
    virtual void StopListening() = 0;
};
