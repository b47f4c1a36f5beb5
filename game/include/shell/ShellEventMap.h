#pragma once
// The shell's event map as one table: each row a registration number, the event type and the
// action its listener takes. The context adds one listener per row, in number order; for one
// event the rows run in that order, after the older listeners of the tutorial hooks and before
// any listener added later. An action that dispatches has that event handled completely first.

#include "core/strings/CStringId.h"
#include "robotlegs/AsyncCommand.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/GrellContext.h"

namespace Flash
{
class Event;
}

struct SShellEventMapRow
{
    int number;
    const CStringId* type;
    // The event type as written in code, for the table's own checks.
    const char* typeName;
    void (*action)(GrellContext& context, const Flash::Event& event);
};

class ShellEventMap
{
public:
    // The rows that exist so far, in ascending number.
    static const SShellEventMapRow* GetRows();
    static int GetRowCount();

    // A command built on the stack with the root locator, executed and let go at once.
    template <typename C>
    static void RunCommand(GrellContext& context, const Flash::Event& /*event*/)
    {
        C command(context.GetLocator());
        command.Execute();
    }

    // The same, for a command that reads the event; the event is valid only during the call.
    template <typename C>
    static void RunCommandWithEvent(GrellContext& context, const Flash::Event& event)
    {
        C command(context.GetLocator(), event);
        command.Execute();
    }

    // A command that lives on in the async command manager, which updates it every frame.
    template <typename C>
    static void RunAsyncCommand(GrellContext& context, const Flash::Event& event)
    {
        context.GetAsyncCommandManager()->CreateCommand<C>(context.GetLocator(), event)->Execute();
    }
};
