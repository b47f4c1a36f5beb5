#pragma once
// What stands on screen: the current screen, as the screen switch sets it, and the panels and
// dialogs over it, bottom first, each put there by the hold it cannot open without. The lessons
// and every view that asks whether a lesson stands ask here; nobody keeps a copy.

#include "robotlegs/Actor.h"
#include "shell/model/Tutorial/LessonPanel.h"

#include <functional>
#include <memory>
#include <vector>

class PanelHold;

// The screens the shell switches between; the switch names the one it sets.
enum class EScreen : int
{
    // Before the first switch: the loading screen.
    NONE = 0,
    MAIN_MENU = 1,
    MAP = 2,
    LEVEL = 3,
    // The boss level's screen before its board.
    BOSS = 4,
    COUNT = 5
};

class OnScreen : public Robotlegs::Actor
{
public:
    enum class EChange
    {
        SCREEN,
        OPENED,
        CLOSED,
        // A panel starts to leave (its slide out of the window begins); it stands until it closes.
        LEAVING,
    };
    struct SChange
    {
        EChange type;
        // The kind opened or closed; NONE for a screen.
        ELessonPanel panel;
    };
    typedef std::function<void(const SChange&)> Listener;

    explicit OnScreen(Robotlegs::ServiceLocator& locator);
    ~OnScreen() override;
    OnScreen(const OnScreen&) = delete;
    OnScreen& operator=(const OnScreen&) = delete;

    // What the shell's own dialogs hold by: they stand over any screen.
    static constexpr unsigned long SHELL = 0;

    // The screen shown is left: its own panels come off untold, and from now on nothing is taken
    // from it. The switch does this first, before the screen's module stops, so that nothing the
    // stop closes brings a lesson back over a screen that is going.
    void Leave();
    // The one place the screen changes (leaving the one shown first): the screen's own panels go
    // with it, the shell's dialogs stay over the new one. Returns the new screen's number, which
    // its panels hold by.
    unsigned long SwitchTo(EScreen screen);
    EScreen Screen() const { return screen; }
    // The screen of that number is the one shown.
    bool IsShown(unsigned long number) const { return number != SHELL && number == shown; }
    // Counts what a lesson can belong to: each screen shown, and the end of a level's play within
    // one (won or failed, nothing of its board can be done any more).
    unsigned long Stage() const { return stage; }

    int Count(ELessonPanel kind) const;
    // Every panel of the kind that stands is on its way out: what stands on it goes now, what it
    // covers waits for its close.
    bool IsLeaving(ELessonPanel kind) const;
    // Something other than the panel given stands over the screen.
    bool IsCoveredFor(ELessonPanel own) const;
    // A lesson runs (waiting for its time, behind a panel, or shown).
    bool IsLessonRunning() const;

    // The run ends: the screens and their dialogs are torn down from here on, and nobody is told
    // of what goes, so that no lesson comes up over a screen that is going.
    void EndRun() { ended = true; }

    // Told of every change, in the order added, after the change is made.
    int AddListener(const Listener& listener);
    void RemoveListener(int id);
    // Lives as long as the owner: a hold or a listener that outlives it finds it gone.
    std::weak_ptr<OnScreen*> Token() const { return token; }

    static const char* Name(EScreen screen);

private:
    friend class PanelHold;
    // Returns the entry's id, or 0 when the screen it belongs to is no longer shown.
    unsigned long Open(ELessonPanel kind, unsigned long screenNumber);
    void Close(unsigned long id);
    // Tells of the entry's opening again; its place is unchanged, and it leaves no more.
    void Reopen(unsigned long id);
    // Tells of the entry starting to leave, once.
    void Leave(unsigned long id);
    bool IsLeavingEntry(unsigned long id) const;
    void Tell(const SChange& change);

    Robotlegs::ServiceLocator& locator;
    EScreen screen;
    unsigned long stage;
    unsigned long switches;
    // The number of the screen shown; SHELL while none is (before the first switch, and from a
    // screen's leaving to the next one's showing).
    unsigned long shown;
    unsigned long lastId;
    std::vector<ELessonPanel> kinds;
    std::vector<unsigned long> ids;
    // The entries on their way out.
    std::vector<unsigned long> leavingIds;
    std::vector<std::pair<int, Listener>> listeners;
    int lastListener;
    bool ended;
    std::shared_ptr<OnScreen*> token;
};
