#pragma once
// The composition root of one played level. It registers the match-3 library's models,
// helpers and playback as singletons of the level's locator, maps the library's events to its
// commands, hands the level models to the saved-game-state container and advances playback
// and moves once per frame. The game's context supplies the level, the views and its rules.

#include "core/containers/CVector.h"
#include "genericswitcher/controller/PriorityCommandLess.h"
#include "robotlegs/AsyncCommand.h"
#include "robotlegs/AsyncCommandManager.h"
#include "robotlegs/Context.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <queue>
#include <type_traits>
#include <vector>

namespace GenericSwitcher
{
class IModel;
class ISwitcherLevel;
class PlaybackQueue;
class TimelineManager;

class SwitcherContext : public Robotlegs::Context
{
public:
    typedef Flash::IEventDispatcher::Listener Listener;
    typedef PriorityCommandLess::PrioritisedListener PrioritisedListener;
    typedef std::priority_queue<PrioritisedListener, std::vector<PrioritisedListener>, PriorityCommandLess>
        PrioritisedListenerQueue;

    // Registers nothing yet.
    explicit SwitcherContext(Robotlegs::ServiceLocator& locator);
    // Takes every listener of the event map off the dispatcher.
    ~SwitcherContext() override;

    // Once, when the level's module has become current.
    void Startup() override;
    // Announces the end; the listeners stay.
    void Shutdown() override;
    // Playback, then timelines, then the running moves.
    void Update(const CTimer& timer) override;

    // The same level on every call, alive as long as the context.
    virtual ISwitcherLevel* GetSwitcherLevel() = 0;
    virtual void MapViewMediators() = 0;
    virtual void AddRootView() = 0;

    // The library's event-to-command map; a game's override calls it first.
    virtual void MapEvents();
    virtual void UnmapEvents();
    // The level and its board generator; a game's override calls it first.
    virtual void MapValues();
    virtual void GetMatchedEventCommandClasses(PrioritisedListenerQueue& queue) const;
    virtual void GetItemsCollectedEventCommandClasses(PrioritisedListenerQueue& queue) const;
    virtual void GetItemsRemovedEventCommandClasses(PrioritisedListenerQueue& queue) const;
    virtual void GetItemTargetProgressEventCommandClass(PrioritisedListenerQueue& queue) const;
    // In the order the saved-game-state container writes and restores them.
    virtual CVector<IModel*> GetModelSingletonClasses();
    virtual void MapOverridenBoosterEffectEvent();
    virtual void MapOverridenPlayerMoveEndingEvent(const CStringId& type);
    virtual void MapOverridenEventForUseBoosterImmediatelyCommand();

    // Adds one listener that UnmapEvents and the destructor take off again.
    unsigned long MapEvent(const CStringId& type, const Listener& listener);

    PlaybackQueue* GetPlaybackQueue() const { return playbackQueue; }
    TimelineManager* GetTimelineManager() const { return timelineManager; }
    Robotlegs::AsyncCommandManager* GetAsyncCommandManager() const { return asyncCommandManager; }

protected:
    // Lets go of the queued steps and the timelines without ending them. A game's destructor
    // calls it before its views go: steps and tweens point at the views' scene objects.
    void ReleasePlayback();

    // A listener that builds T from the locator (and the event, as an E, when T takes one),
    // executes it and lets it go.
    template <typename T, typename E = Flash::Event>
    Listener MakeCommandListener() const
    {
        Robotlegs::ServiceLocator& serviceLocator = locator;
        return [&serviceLocator](const Flash::Event& event)
        {
            if constexpr (std::is_constructible_v<T, Robotlegs::ServiceLocator&, const E&>)
            {
                T command(serviceLocator, static_cast<const E&>(event));
                command.Execute();
            }
            else
            {
                T command(serviceLocator);
                command.Execute();
            }
        };
    }

    // A listener that has the asynchronous command manager make T from the locator and the
    // event (as an E), executes it and leaves it to the manager until it completes.
    template <typename T, typename E = Flash::Event>
    Listener MakeAsyncCommandListener() const
    {
        const SwitcherContext* context = this;
        return [context](const Flash::Event& event)
        {
            SP<Robotlegs::AsyncCommand> command =
                context->asyncCommandManager->CreateCommand<T, E>(context->locator, static_cast<const E&>(event));
            command->Execute();
        };
    }

private:
    void RegisterSingletonTypesForInjection();
    void MapMatchedEventCommandClasses();
    void MapItemsCollectedEventCommandClasses();
    void MapItemsRemovedEventCommandClasses();
    void MapItemTargetProgressEventCommandClass();
    // Adds the queue's listeners for the event, greatest priority first.
    void MapPrioritisedListeners(const CStringId& type, PrioritisedListenerQueue& queue);

    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
    PlaybackQueue* playbackQueue;
    TimelineManager* timelineManager;
    Robotlegs::AsyncCommandManager* asyncCommandManager;
    // A game is prepared and started once per level, however often it is asked to be.
    bool gamePrepared;
    bool gameStarted;
};
} // namespace GenericSwitcher
