/*
 * Runs a small game on the context and checks the order in which things happen. Startup registers
 * the singletons, then maps events to listeners that make and execute commands, and dispatches the
 * startup event last, when its listeners are in place. Commands, model and context share one
 * dispatcher and one journal through the locator, and most checks compare the journal's lines.
 * Asynchronous work begins inside a dispatch but goes on only through the context's Update.
 */
#include "robotlegs/Context.h"

#include "core/platform/CTimer.h"
#include "robotlegs/Actor.h"
#include "robotlegs/AsyncCommand.h"
#include "robotlegs/AsyncCommandManager.h"
#include "robotlegs/Command.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class StartLevelEvent : public Flash::Event
{
public:
    static constexpr CStringId START_LEVEL{"StartLevelEvent::START_LEVEL"};
    StartLevelEvent(int level) : Flash::Event(START_LEVEL), level(level) {}
    int level;
};

// Lives in the locator as a singleton, so commands that exist for a single dispatch can leave
// their lines in one place.
class Journal
{
public:
    std::vector<std::string> lines;
};

class LoadLevelCommand : public Robotlegs::Command
{
public:
    // The cast is unchecked, so this command may be mapped only to events that really are a
    // StartLevelEvent.
    LoadLevelCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
        : Robotlegs::Command(locator)
        , journal(locator.Resolve<Journal>())
        , event(static_cast<const StartLevelEvent&>(event))
    {
    }
    void Execute() override { journal->lines.push_back("load " + std::to_string(event.level)); }

private:
    Journal* journal;
    // Refers to the dispatched event without copying it. That is enough here, because the command
    // is made, executed and dropped inside the listener.
    const StartLevelEvent& event;
};

class ShowLevelCommand : public Robotlegs::Command
{
public:
    explicit ShowLevelCommand(Robotlegs::ServiceLocator& locator)
        : Robotlegs::Command(locator), journal(locator.Resolve<Journal>())
    {
    }
    void Execute() override { journal->lines.push_back("show"); }

private:
    Journal* journal;
};

class StartupCommand : public Robotlegs::Command
{
public:
    explicit StartupCommand(Robotlegs::ServiceLocator& locator)
        : Robotlegs::Command(locator), journal(locator.Resolve<Journal>())
    {
    }
    void Execute() override
    {
        journal->lines.push_back("startup");
        // Dispatched from within the STARTUP dispatch, so the listeners for completion run before
        // this Execute returns.
        dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP_COMPLETE));
    }

private:
    Journal* journal;
};

// Fades a curtain over three frames.
class FadeCommand : public Robotlegs::AsyncCommand
{
public:
    // The token follows the arguments given to CreateCommand, which supplies it. The event is
    // accepted but not kept, as this command lives on after the dispatch that brought it.
    FadeCommand(Robotlegs::ServiceLocator& locator, const Flash::Event&,
                Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
        : Robotlegs::AsyncCommand(locator, token), journal(locator.Resolve<Journal>()), frames(0)
    {
    }
    void Execute() override { journal->lines.push_back("fade begins"); }
    void Update() override
    {
        // Incremented before it is written: the first update gives "fade 1", and the third gives
        // "fade 3" and then completes, so "fade done" comes right after it.
        journal->lines.push_back("fade " + std::to_string(++frames));
        if (frames == 3)
            CompleteCommand();
    }
    void OnCommandComplete() override { journal->lines.push_back("fade done"); }

private:
    Journal* journal;
    int frames;
};

class LevelModel : public Robotlegs::Actor
{
public:
    explicit LevelModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}
    // The event is a temporary that lives until Dispatch returns, so a listener must not keep a
    // reference to it.
    void Start(int level) { Dispatch(StartLevelEvent(level)); }
};

class GameContext : public Robotlegs::Context
{
public:
    explicit GameContext(Robotlegs::ServiceLocator& locator) : Robotlegs::Context(locator) {}

    void Startup() override
    {
        // Registered before any listener can run, since the listeners and the commands'
        // constructors resolve these types.
        locator.RegisterSingleton<Journal, Journal>();
        locator.RegisterSingleton<LevelModel, LevelModel>();
        locator.RegisterSingleton<Robotlegs::AsyncCommandManager, Robotlegs::AsyncCommandManager>();
        dispatcher->AddEventListener(StartLevelEvent::START_LEVEL,
                                     [this](const Flash::Event& event)
                                     {
                                         // Lives on the stack of the listener, so the whole
                                         // command is over before the next listener for the event
                                         // is called.
                                         LoadLevelCommand command(locator, event);
                                         command.Execute();
                                     });
        dispatcher->AddEventListener(StartLevelEvent::START_LEVEL,
                                     [this](const Flash::Event&)
                                     {
                                         ShowLevelCommand command(locator);
                                         command.Execute();
                                     });
        dispatcher->AddEventListener(StartLevelEvent::START_LEVEL,
                                     [this](const Flash::Event& event) {
                                         // The returned reference ends with this statement; the
                                         // manager keeps the command alive for the coming updates.
                                         locator.Resolve<Robotlegs::AsyncCommandManager>()
                                             ->CreateCommand<FadeCommand>(locator, event)
                                             ->Execute();
                                     });
        dispatcher->AddEventListener(Robotlegs::ContextEvent::STARTUP,
                                     [this](const Flash::Event&)
                                     {
                                         StartupCommand command(locator);
                                         command.Execute();
                                     });
        dispatcher->AddEventListener(Robotlegs::ContextEvent::STARTUP_COMPLETE, [this](const Flash::Event&)
                                     { locator.Resolve<Journal>()->lines.push_back("startup complete"); });
        // Has to stay last: a listener added after this line would miss the event.
        dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP));
    }

    void Shutdown() override { dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::SHUTDOWN)); }

    // The timer is not passed on, so asynchronous commands count updates and know nothing of
    // elapsed time.
    void Update(const CTimer&) override { locator.Resolve<Robotlegs::AsyncCommandManager>()->Update(); }
};

class ContextTest : public ::testing::Test
{
protected:
    ContextTest() { locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher); }

    // Declared before the locator and so destroyed after it, which keeps it valid while the
    // locator deletes its singletons.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
};
} // namespace

TEST_F(ContextTest, FindsItsDispatcherInTheLocator)
{
    GameContext context(locator);
    EXPECT_EQ(context.GetEventDispatcher(), &dispatcher);
    EXPECT_EQ(&context.GetLocator(), &locator);
}

TEST_F(ContextTest, StartupRunsTheStartupCommandsInsideTheDispatch)
{
    GameContext context(locator);
    context.Startup();
    // Both lines are present as soon as Startup returns, without any Update, because the two
    // dispatches are nested.
    EXPECT_EQ(locator.Resolve<Journal>()->lines, (std::vector<std::string>{"startup", "startup complete"}));
}

TEST_F(ContextTest, CommandsOfOneEventRunInTheOrderTheyWereMapped)
{
    GameContext context(locator);
    context.Startup();
    Journal* journal = locator.Resolve<Journal>();
    // Drops the startup lines so that the comparison covers the level start alone.
    journal->lines.clear();

    locator.Resolve<LevelModel>()->Start(7);

    // The fade has only been executed here. Its numbered lines need updates, and none has run yet.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"load 7", "show", "fade begins"}));
}

TEST_F(ContextTest, AsyncCommandIsUpdatedEachFrameUntilItCompletes)
{
    GameContext context(locator);
    context.Startup();
    Journal* journal = locator.Resolve<Journal>();
    locator.Resolve<LevelModel>()->Start(1);
    journal->lines.clear();

    CTimer timer;
    // Two frames more than the fade needs: frame 3 completes it, frame 4 releases it, and neither
    // later frame may add a line.
    for (int frame = 0; frame < 5; ++frame)
    {
        timer.Advance(1.0f / 60.0f);
        context.Update(timer);
    }

    EXPECT_EQ(journal->lines, (std::vector<std::string>{"fade 1", "fade 2", "fade 3", "fade done"}));
    EXPECT_EQ(locator.Resolve<Robotlegs::AsyncCommandManager>()->GetNumRunningCommands(), 0);
}

TEST_F(ContextTest, ShutdownAnnouncesTheEnd)
{
    GameContext context(locator);
    context.Startup();
    int shutdowns = 0;
    dispatcher.AddEventListener(Robotlegs::ContextEvent::SHUTDOWN, [&](const Flash::Event&) { ++shutdowns; });
    context.Shutdown();
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(ContextTest, ActorForwardsAnotherDispatchersEventsUnchanged)
{
    LevelModel model(locator);
    Flash::EventDispatcher board;
    // Dispatch gets the event as a reference to its base class; a copy made at that type would
    // lose the level.
    board.AddEventListener(StartLevelEvent::START_LEVEL, [&](const Flash::Event& event) { model.Dispatch(event); });
    // Holds addresses, because only identity can tell the original from an equal copy. They stay
    // valid as the event sent below is a local of this test.
    std::vector<const Flash::Event*> received;
    dispatcher.AddEventListener(StartLevelEvent::START_LEVEL,
                                [&](const Flash::Event& event) { received.push_back(&event); });

    const StartLevelEvent sent(12);
    board.DispatchEvent(sent);

    // The very event, once: neither copied (nor cut down to its base) nor sent twice.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], &sent);
}
