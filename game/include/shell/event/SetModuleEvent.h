#pragma once
// A screen module has just become current: it is started, then its scene object is shown.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

class IModule;

class SetModuleEvent : public Flash::Event
{
public:
    static constexpr CStringId SET_MODULE{"SetModuleEvent::SET_MODULE"};

    explicit SetModuleEvent(const SP<IModule>& module) : Flash::Event(SET_MODULE), module(module) {}

    // A handler that keeps the copy keeps the module alive.
    SP<IModule> GetModule() const { return module; }

    SP<IModule> module;
};
