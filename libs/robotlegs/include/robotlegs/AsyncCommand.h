#pragma once
// A command whose work spans several frames: the context's AsyncCommandManager makes it,
// updates it every frame after its Execute, and releases it once it has completed itself.

#include "robotlegs/AsyncCommandManager.h"
#include "robotlegs/Command.h"

namespace Robotlegs
{
class AsyncCommand : public Command
{
public:
    // A move makes one or two, each let go a few frames later.
    typedef void SPPooledBlocks;

    // The token can only come from the manager, so every asynchronous command is made there.
    AsyncCommand(ServiceLocator& locator, AsyncCommandManager::AsyncCreationToken& token);
    ~AsyncCommand() override;

    virtual void Update() = 0;
    virtual void OnCommandComplete() {}

    // From Execute, Update or any listener; the manager collects the command afterwards.
    void CompleteCommand();
    bool IsCompleted() const { return completed; }

private:
    bool completed;
};
} // namespace Robotlegs
