#include "robotlegs/AsyncCommandManager.h"

#include "robotlegs/AsyncCommand.h"

namespace Robotlegs
{
AsyncCommandManager::AsyncCommandManager() {}

AsyncCommandManager::~AsyncCommandManager() {}

void AsyncCommandManager::AddCommand(const SP<AsyncCommand>& command) { running.PushBack(command); }

void AsyncCommandManager::Update()
{
    for (AsyncCommand* done : completed)
    {
        for (int i = 0; i < running.GetSize(); ++i)
        {
            if (running[i].Get() == done)
            {
                // Take the reference out first: the command's destructor may reach the manager.
                SP<AsyncCommand> released = running[i];
                running.RemoveElement(i);
                running[running.GetSize()] = SP<AsyncCommand>();
                break;
            }
        }
    }
    completed.Clear();

    // Commands made during this walk append to running and are first updated next frame,
    // after the listener that made them has executed them. The list may grow and move, so
    // it is read by index on every step.
    const int count = running.GetSize();
    for (int i = 0; i < count; ++i)
    {
        SP<AsyncCommand> command = running[i];
        command->Update();
        if (command->IsCompleted())
            completed.PushBack(command.Get());
    }
}
} // namespace Robotlegs
