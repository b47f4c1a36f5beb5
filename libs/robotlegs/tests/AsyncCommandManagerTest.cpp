/*
 * Checks how the manager drives asynchronous commands: which of its updates reach a command, when
 * a completed one is let go, and what happens to one made while a pass is running. A scripted
 * command completes at a chosen update and writes its counts and its destruction into a probe
 * owned by the test. The probe must outlive the command, because tests read it after the command
 * is gone.
 */
#include "robotlegs/AsyncCommandManager.h"

#include "robotlegs/AsyncCommand.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct SProbe
{
    int updates = 0;
    int completions = 0;
    bool destroyed = false;
    // Called at the start of every Update with the update's number, from 1.
    std::function<void(Robotlegs::AsyncCommand&, int)> onUpdate;
};

// Completes when the script says so; reports what happened to it through a probe.
class ScriptedCommand : public Robotlegs::AsyncCommand
{
public:
    ScriptedCommand(Robotlegs::ServiceLocator& locator, SProbe* probe,
                    Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
        : Robotlegs::AsyncCommand(locator, token), probe(probe), completeAt(-1)
    {
    }
    ~ScriptedCommand() override { probe->destroyed = true; }

    void Execute() override
    {
        if (completeAt == 0)
            CompleteCommand();
    }
    void Update() override
    {
        // Counted before the hook and the comparison, so the first update is number 1 and
        // completeAt 1 completes in it.
        ++probe->updates;
        if (probe->onUpdate)
            probe->onUpdate(*this, probe->updates);
        if (completeAt == probe->updates)
            CompleteCommand();
    }
    void OnCommandComplete() override { ++probe->completions; }

    SProbe* probe;
    // 0: in Execute; n: in the n-th Update; -1: never by itself.
    int completeAt;
};

class AsyncCommandManagerTest : public ::testing::Test
{
protected:
    AsyncCommandManagerTest()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    }

    // Created and executed as a context's listener does it.
    ScriptedCommand* Start(SProbe& probe, int completeAt)
    {
        SP<Robotlegs::AsyncCommand> command = manager.CreateCommand<ScriptedCommand>(locator, &probe);
        ScriptedCommand* scripted = static_cast<ScriptedCommand*>(command.Get());
        // Set before Execute, which already reads it for the value 0.
        scripted->completeAt = completeAt;
        command->Execute();
        // The local reference ends with this return. The manager's own keeps the command alive, so
        // the pointer is good only until the manager releases it.
        return scripted;
    }

    // The number of the manager update after which the command was gone; 0 when never.
    int ReleasedAfter(SProbe& probe, int updates)
    {
        for (int update = 1; update <= updates; ++update)
        {
            manager.Update();
            if (probe.destroyed)
                return update;
        }
        return 0;
    }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    // Outlive the manager, whose commands report their destruction into them.
    SProbe probes[2];
    Robotlegs::AsyncCommandManager manager;
};
} // namespace

TEST_F(AsyncCommandManagerTest, CommandIsUpdatedUntilCompleteAndReleasedOneUpdateLater)
{
    struct SCase
    {
        const char* name;
        int completeAt;
        // Completed from outside (a listener) after this manager update; 0 for none.
        int completeOutsideAfter;
        int expectedUpdates;
        int expectedReleasedAfter;
    };
    // Completing in Execute still expects one update, the same as completing in the first one. In
    // the third row update 2 completes the command, and update 3 releases it without calling its
    // Update again, hence 2 and 3.
    const SCase cases[] = {
        {"completes in Execute", 0, 0, 1, 2},
        {"completes in its first update", 1, 0, 1, 2},
        {"completes in its second update", 2, 0, 2, 3},
        {"completed by a listener after two updates", -1, 2, 3, 4},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SProbe probe;
        // Declared after the probe and so destroyed before it, which lets a command still held
        // here report its end.
        Robotlegs::AsyncCommandManager fresh;
        ScriptedCommand* command = nullptr;
        {
            // The inner block drops the test's reference, so the probe's destroyed flag tells when
            // the manager lets go.
            SP<Robotlegs::AsyncCommand> made = fresh.CreateCommand<ScriptedCommand>(locator, &probe);
            command = static_cast<ScriptedCommand*>(made.Get());
            command->completeAt = c.completeAt;
            made->Execute();
        }
        int releasedAfter = 0;
        for (int update = 1; update <= 8 && releasedAfter == 0; ++update)
        {
            fresh.Update();
            // Checked first, because a released command must not be touched. In the last row the
            // call follows update 2, update 3 still counts, and update 4 releases.
            if (probe.destroyed)
                releasedAfter = update;
            else if (update == c.completeOutsideAfter)
                command->CompleteCommand();
        }
        EXPECT_EQ(probe.updates, c.expectedUpdates);
        EXPECT_EQ(releasedAfter, c.expectedReleasedAfter);
        EXPECT_EQ(probe.completions, 1);
    }
}

TEST_F(AsyncCommandManagerTest, OthersAreStillUpdatedInThePassWhereOneCompletes)
{
    SProbe& first = probes[0];
    SProbe& second = probes[1];
    Start(first, 1);
    Start(second, -1);

    manager.Update();
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 1);

    // The first command is released in the second pass without a further update, while the other
    // one goes on to its third.
    manager.Update();
    manager.Update();
    EXPECT_TRUE(first.destroyed);
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 3);
    EXPECT_EQ(manager.GetNumRunningCommands(), 1);
}

TEST_F(AsyncCommandManagerTest, OnCommandCompleteRunsAtEachCall)
{
    SProbe& probe = probes[0];
    ScriptedCommand* command = Start(probe, -1);
    command->CompleteCommand();
    EXPECT_EQ(probe.completions, 1);
    // A repeated call is not filtered out: the hook runs again and the command simply stays
    // completed.
    command->CompleteCommand();
    EXPECT_EQ(probe.completions, 2);
    EXPECT_TRUE(command->IsCompleted());
}

TEST_F(AsyncCommandManagerTest, UpdateWithNothingRunningDoesNothing)
{
    manager.Update();
    EXPECT_EQ(manager.GetNumRunningCommands(), 0);
}

TEST_F(AsyncCommandManagerTest, CommandMadeDuringAnUpdateStartsInTheNextPass)
{
    SProbe& child = probes[0];
    SProbe& parent = probes[1];
    // Start runs in the middle of the manager's pass, so the set of running commands grows while
    // it is being worked through.
    parent.onUpdate = [&](Robotlegs::AsyncCommand&, int update)
    {
        if (update == 1)
            Start(child, -1);
    };
    Start(parent, -1);

    manager.Update();
    EXPECT_EQ(child.updates, 0);
    EXPECT_EQ(manager.GetNumRunningCommands(), 2);

    manager.Update();
    EXPECT_EQ(parent.updates, 2);
    EXPECT_EQ(child.updates, 1);
}

TEST_F(AsyncCommandManagerTest, CallerReferenceKeepsACompletedCommandAlive)
{
    SProbe& probe = probes[0];
    SP<Robotlegs::AsyncCommand> held = manager.CreateCommand<ScriptedCommand>(locator, &probe);
    static_cast<ScriptedCommand*>(held.Get())->completeAt = 1;
    held->Execute();

    // Update 1 completes the command and update 2 makes the manager drop it, but the held
    // reference keeps it from being destroyed, hence 0.
    EXPECT_EQ(ReleasedAfter(probe, 3), 0);
    EXPECT_EQ(manager.GetNumRunningCommands(), 0);
    // Assigning an empty pointer gives up the last reference.
    held = SP<Robotlegs::AsyncCommand>();
    EXPECT_TRUE(probe.destroyed);
}
