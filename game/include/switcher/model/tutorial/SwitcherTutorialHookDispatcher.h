#pragma once
// Turns moments of the level into tutorial hooks and sends them straight to the shell on the
// level's communication. Every hook but the tile selection carries "levelId".

#include "robotlegs/Actor.h"
#include "shell/model/PanelHold.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

class CStringId;
class GrellSwitcherCommunication;
class TutorialParameters;

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IBoardModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class SwitcherTutorialHookDispatcher : public Robotlegs::Actor
{
public:
    // Starts listening at once; the listeners leave the level's dispatcher with this object.
    explicit SwitcherTutorialHookDispatcher(Robotlegs::ServiceLocator& locator);
    ~SwitcherTutorialHookDispatcher() override;

    void Initialize();
    void CreateCommonTutorialParameters(TutorialParameters& parameters) const;
    // For the level's animation steps: their own parameters and "levelId".
    void HandlePlaybackStepHook(const CStringId& hook, TutorialParameters& parameters);

    // Valid swaps of this level so far.
    unsigned int GetMoveCounter() const { return moveCounter; }

    // A panel asked for while the board plays opens only once the board settles: it stands on
    // screen from the moment it is asked for, so that a lesson starting meanwhile, the level's own
    // at its start included, waits behind it instead of showing until the panel opens. A kind is
    // held once; the hold goes with the level at the latest.
    void HoldPanel(ELessonPanel kind);
    // The panel held has opened (its own hold came first) or never will.
    void ReleasePanel(ELessonPanel kind);

private:
    // Whether the shell listens for hooks: without a listener no parameters are made.
    bool IsHeard() const;
    void SendHook(const CStringId& hook, TutorialParameters&& parameters);
    void SendHookWithCommonParameters(const CStringId& hook);
    void OnPlayerMoveEnded(const Flash::Event& event);
    void OnBoosterEvent(const CStringId& hook, const Flash::Event& event);

    Flash::IEventDispatcher* levelDispatcher;
    GrellSwitcherCommunication* communication;
    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::ISwitcherLevel* level;
    unsigned int moveCounter;
    OnScreen* onScreen;
    // The level's screen, which its panels hold by.
    unsigned long screen;
    PanelHold asked[static_cast<int>(ELessonPanel::COUNT)];
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};
