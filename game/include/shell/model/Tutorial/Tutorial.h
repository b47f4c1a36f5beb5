#pragma once
// The base of every tutorial: one step of a lesson. It hears every tutorial hook on the root
// dispatcher and keeps its life in one state (ELessonState), which one function moves on every
// event (its start and its step, what stands on screen changing, another lesson's overlay or end,
// its timers). It belongs to the screen it started on, and to the panel it stands on: it asks the
// owner of what stands on screen whether they are still there and whether anything covers them.
// Subclasses give the rules: when the lesson applies, which hook starts it, which is its step, and
// what ends it unfinished.

#include "core/base/SP.h"
#include "core/strings/CString.h"
#include "robotlegs/Actor.h"
#include "shell/model/Tutorial/ITutorial.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "shell/model/Tutorial/TutorialParameters.h"

#include <memory>

class CStringId;
class OnScreen;
class IAssetManager;
class ICoreSystems;
class ILevelsModel;
class ManagedSceneObject;
class TutorialModel;
class TutorialOverlayView;
class TutorialProgressionMediator;

namespace Flash
{
class Event;
class Timer;
class TimerManager;
} // namespace Flash

enum class ELessonState
{
    // Waiting for its screen and the moment that starts it.
    NOT_STARTED,
    // Started; its overlay comes a while later.
    WAITING_FOR_ITS_TIME,
    // Started; a panel or dialog stands where it would.
    BEHIND_PANELS,
    // Started; a lesson of another group holds the overlay, and this one comes after it.
    BEHIND_LESSON,
    // Its overlay stands (or, for a step that a later step of its group covered, that one's), and
    // its step may be taken.
    SHOWN,
    // The back key took it off its screen, or the panel it stands on started to leave; a panel of
    // the screen opened after that brings it back with its close, its own panel opened anew at
    // once.
    SET_ASIDE,
    // Its step was taken while it was shown.
    DONE,
    // Ended without its step (its screen left or its play over, what it explains closed); its
    // next start offers it again.
    UNFINISHED,
};

class Tutorial : public Robotlegs::Actor, public ITutorial
{
public:
    // Starts listening for hooks at once.
    Tutorial(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId, const CString& overlayClassName);
    ~Tutorial() override;

    int GetTutorialId() const override { return tutorialId; }
    int GetTutorialGroupId() const override { return groupId; }
    const CString& GetTutorialOverlayClassName() const override { return overlayClassName; }

    // Announces the start and presents the overlay (at once, or after the delay).
    virtual void Activate();
    // Gives the touches back, asks for the overlay to go and announces the end.
    virtual void Deactivate();
    virtual bool TutorialApplies(const TutorialParameters& parameters) const;
    // The lesson's step. Only taken once the lesson has been shown (and not while another
    // lesson's overlay took its place), never a touch on a control or a control that opens a
    // panel (see IsControlHook), and never what the game did on its own (see IsGamesOwnHook).
    virtual bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters);
    virtual bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters);
    // The player left what the running lesson stands on without its step: it ends unfinished, so
    // that it comes again there.
    virtual bool ShouldAbandon(const CStringId& hook, const TutorialParameters& parameters);
    // The panel the lesson explains and stands on: it neither hides nor waits for it, and its
    // close ends the lesson unfinished; NONE for a lesson of the screen.
    virtual ELessonPanel StandsOn() const { return ELessonPanel::NONE; }

    void OnTutorialHookTriggered(const Flash::Event& event);

    ELessonState GetState() const { return state; }
    bool IsActive() const;
    // Ended unfinished because the panel it stood on closed while its screen stayed: the group
    // goes back to its first step, which the player can take there.
    bool LeftForGoneTarget() const { return state == ELessonState::UNFINISHED && targetGone; }
    // The overlay this activation built while the root view still shows it; null otherwise.
    TutorialOverlayView* GetCurrentOverlayView() const { return currentOverlayView; }
    // Hooks that come from a control (a touch that landed on one, a shop or buy dialog asked
    // for): never a lesson's step.
    static bool IsControlHook(const CStringId& hook, const TutorialParameters& parameters);
    // Hooks of what the game did on its own ("player" = 0: a selection it proposed, one it put
    // back): never a lesson's step.
    static bool IsGamesOwnHook(const TutorialParameters& parameters);

protected:
    void Initialize();
    void EnableInput();
    void DisableInput();
    // The overlay scene this start shows; the class name unless a lesson shows another at some
    // moments. The name must outlive the overlay.
    virtual const CString& StartScene() const { return overlayClassName; }
    // A lesson owed from an earlier screen comes after those that start with it there.
    virtual bool ComesAfterLessonsStartedWithIt() const { return false; }
    // The overlay comes this long after the start, so that the player first sees what it is about.
    void SetOverlayDelay(float seconds) { overlayDelay = seconds; }
    bool IsOverlayDue() const { return state == ELessonState::WAITING_FOR_ITS_TIME; }

    // "levelId" is n and level n + 1 is still locked.
    bool IsOnLevel(const TutorialParameters& parameters, int levelId) const;
    // A level the levels model does not hold is not open to the player, so it counts as locked;
    // without a levels model no level rule holds.
    bool IsLevelLocked(int levelId) const;
    bool HasLevelsModel() const { return levelsModel != nullptr; }
    // The hook is expected and the parameter, read as an int, equals value.
    static bool IsHookWithValue(const CStringId& hook, const TutorialParameters& parameters, const CStringId& expected,
                                const char* key, int value);
    // The hook announces that the tutorial whose overlay class name is given was seen through. The
    // tutorial is found by its id in the tutorial model; an unknown id makes the rule false.
    bool IsAfter(const CStringId& hook, const TutorialParameters& parameters, const char* overlayClassName) const;
    // The hook is a tap on a lesson's button; only the lesson whose overlay shows takes it.
    bool IsOwnButtonClick(const CStringId& hook) const;
    // For a lesson about one booster: its frame goes around that booster's button, wherever the
    // boosters panel shows it, as the overlay comes.
    void FrameBooster(unsigned int boosterId) { framedBooster = boosterId; }
    // Called once the overlay of an activation is built and shown.
    virtual void OnOverlayCreated() {}

private:
    enum class EEvent
    {
        START,
        STEP,
        ABANDON,
        SCREEN_CHANGED,
        PANEL_OPENED,
        PANEL_CLOSED,
        PANEL_LEAVING,
        BACK_KEY,
        OTHER_SHOWN,
        OTHER_ENDED,
        OVERLAY_DUE,
        RETURN_DUE,
        OVERLAY_GONE,
    };
    struct SEvent
    {
        EEvent type;
        ELessonPanel panel = ELessonPanel::NONE;
        const ITutorial* other = nullptr;
    };

    // The one place where the lesson's state changes.
    void Handle(const SEvent& event);
    bool IsRunning() const;
    // A panel or dialog other than the one it stands on is open.
    bool IsCovered() const;
    // The screen it started on, or that screen's play, has gone.
    bool IsScreenLeft() const;
    void OnScreenChanged(int change, ELessonPanel panel);
    void Present();
    void ShowOverlay();
    void HideOverlay();
    void End(ELessonState how, bool forGoneTarget);
    // A running lesson of another group that started after this one and waits to show, or shows.
    const Tutorial* LaterLesson() const;
    void StartTimer(EEvent due, float seconds);
    void CancelTimer();
    void CreateOverlay(const CString& sceneName);
    void FrameBoosterButton();
    void OnOverlayShown(const Flash::Event& event);
    void OnOverlayHidden(const Flash::Event& event);
    void OnTutorialEnded(const Flash::Event& event);

    ILevelsModel* levelsModel;
    IAssetManager* assetManager;
    TutorialProgressionMediator* progressionMediator;
    ICoreSystems* coreSystems;
    TutorialModel* tutorialModel;
    OnScreen* onScreen;
    std::weak_ptr<OnScreen*> onScreenToken;
    Flash::TimerManager* timerManager;
    int tutorialId;
    int groupId;
    CString overlayClassName;
    ELessonState state;
    // What stood on screen as it started (OnScreen::Stage).
    unsigned long homeStage;
    // Kept from one activation until the next, or until the tutorial goes.
    SP<ManagedSceneObject> overlaySceneObject;
    // Owned by the root view from SHOW_TUTORIAL_OVERLAY until it removes it.
    TutorialOverlayView* currentOverlayView;
    // The overlay scene of this activation; null before the first.
    const CString* scene;
    // The booster whose button the frame goes around; 0 for none.
    unsigned int framedBooster;
    float overlayDelay;
    // Set while this tutorial holds the screens' input layer off.
    bool screenInputSwitchedOff;
    bool targetGone;
    // Its overlay has stood in this activation.
    bool seen;
    // When it started, in the order of all lessons' starts: the one started last takes the
    // overlay when several come at once.
    unsigned long startedAt;
    // The lesson of another group it comes after; null for none.
    const ITutorial* waitingFor;
    // The one timer: the overlay's delay, or the return on the frame after the lesson it waited
    // for ended (not within the hook that ended that one: the same tap must not count twice).
    SP<Flash::Timer> timer;
    EEvent timerEvent;
    // What started the group's first step on this screen, to go back to it; empty hook for none.
    bool hasKeptStart;
    CStringId keptStartHook;
    TutorialParameters keptStartParameters;
    unsigned long hookListener;
    unsigned long shownListener;
    unsigned long hiddenListener;
    unsigned long endedListener;
    int screenListener;
};
