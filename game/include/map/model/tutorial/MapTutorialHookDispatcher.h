#pragma once
// Turns moments of the map into tutorial hooks and sends them straight to the shell on the
// map's communication. The one a lesson may take as its step, the difficulty chosen, says it is
// the player's ("player" = 1).

#include "robotlegs/Actor.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

class CStringId;
class MapCommunication;
class MapStartupParameters;
class OnScreen;
class TutorialParameters;

namespace Flash
{
class Event;
}

class MapTutorialHookDispatcher : public Robotlegs::Actor
{
public:
    // Starts listening at once; the listeners leave the map's dispatcher with this object.
    explicit MapTutorialHookDispatcher(Robotlegs::ServiceLocator& locator);
    ~MapTutorialHookDispatcher() override;

    void Initialize();

private:
    void SendHook(const CStringId& hook, const TutorialParameters& parameters);
    void SendLevelHook(const CStringId& hook, unsigned int levelId);
    // Announces the move from the startup progression's from-level to its to-level.
    void SendLevelProgression();
    void OnStartupComplete(const Flash::Event& event);
    void OnNextSelectedEvent(const Flash::Event& event);

    Flash::IEventDispatcher* mapDispatcher;
    MapCommunication* communication;
    MapStartupParameters* startupParameters;
    // Asked whether the difficulty dialog stands.
    OnScreen* onScreen;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};
