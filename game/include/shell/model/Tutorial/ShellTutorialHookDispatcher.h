#pragma once
// Turns three shell events into tutorial hooks: a purchase asked for, the booster shop opened and
// a tutorial ended. Made while the root context registers its services, so its listeners run
// before the event map's rows of the same events: a chained lesson step starts inside its
// predecessor's end, before the screens hear of that end.

#include "robotlegs/Actor.h"

namespace Flash
{
class Event;
}

class ShellTutorialHookDispatcher : public Robotlegs::Actor
{
public:
    explicit ShellTutorialHookDispatcher(Robotlegs::ServiceLocator& locator);
    ~ShellTutorialHookDispatcher() override;

    void OnTryBuy(const Flash::Event& event);
    void OnShowBuyBoosterView(const Flash::Event& event);
    // "tutorialClass" is the ended tutorial's id, which the tutorial model resolves; "unfinished"
    // and "targetGone" say how it ended when not by its step.
    void OnTutorialDeactivated(const Flash::Event& event);

private:
    void Initialize();

    Flash::IEventDispatcher* listenedDispatcher;
    unsigned long tryBuyListener;
    unsigned long showBuyBoosterListener;
    unsigned long deactivatedListener;
};
