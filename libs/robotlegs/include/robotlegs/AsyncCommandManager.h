#pragma once
// Keeps a context's asynchronous commands alive and advances them once per frame until each
// declares itself complete. Registered in the context's locator as a managed singleton.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace Robotlegs
{
class AsyncCommand;
class ServiceLocator;

class AsyncCommandManager
{
public:
    // Proof of creation through the manager; nothing else can make one.
    class AsyncCreationToken
    {
    private:
        friend class AsyncCommandManager;
        AsyncCreationToken() {}
    };

    AsyncCommandManager();
    ~AsyncCommandManager();
    AsyncCommandManager(const AsyncCommandManager&) = delete;
    AsyncCommandManager& operator=(const AsyncCommandManager&) = delete;

    // Builds T from (locator, event, token) and keeps it running; the caller executes it.
    template <typename T, typename E>
    SP<AsyncCommand> CreateCommand(ServiceLocator& locator, const E& event)
    {
        AsyncCreationToken token;
        // Object and count in one pooled block: a move makes a command or two.
        SP<AsyncCommand> command = MakeSP<T>(locator, event, token);
        AddCommand(command);
        return command;
    }

    void AddCommand(const SP<AsyncCommand>& command);

    // Releases the commands found complete by the previous update, then updates the rest.
    void Update();

    int GetNumRunningCommands() const { return running.GetSize(); }

private:
    CVector<SP<AsyncCommand>> running;
    CVector<AsyncCommand*> completed;
};
} // namespace Robotlegs
