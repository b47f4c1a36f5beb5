#pragma once
// The base of every tutorial: it hears every tutorial hook on the root dispatcher, decides
// whether to start or to finish, shows its overlay while it runs and reports its completion.
// Subclasses give the rules (when the lesson applies, which hook starts it, which ends it).

#include "core/base/SP.h"
#include "core/strings/CString.h"
#include "robotlegs/Actor.h"
#include "shell/model/Tutorial/ITutorial.h"

class CStringId;
class IAssetManager;
class ICoreSystems;
class ILevelsModel;
class ManagedSceneObject;
class TutorialModel;
class TutorialOverlayView;
class TutorialParameters;
class TutorialProgressionMediator;

namespace Flash
{
class Event;
class Timer;
class TimerManager;
} // namespace Flash

class Tutorial : public Robotlegs::Actor, public ITutorial
{
public:
    // Starts listening for hooks at once.
    Tutorial(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId, const CString& overlayClassName);
    ~Tutorial() override;

    int GetTutorialId() const override { return tutorialId; }
    int GetTutorialGroupId() const override { return groupId; }
    const CString& GetTutorialOverlayClassName() const override { return overlayClassName; }

    // Shows the overlay and announces the start.
    virtual void Activate();
    // Restores input, asks for the overlay to go and announces the end.
    virtual void Deactivate();
    virtual bool TutorialApplies(const TutorialParameters& parameters) const;
    virtual bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters);
    virtual bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters);
    // The player left what the running lesson stands on (its dialog closed without the lesson's
    // step): it ends without counting as done, so that it comes again with that dialog.
    virtual bool ShouldAbandon(const CStringId& hook, const TutorialParameters& parameters);

    void OnTutorialHookTriggered(const Flash::Event& event);

    bool IsActive() const { return active; }
    // The overlay this activation built while the root view still shows it; null otherwise.
    TutorialOverlayView* GetCurrentOverlayView() const { return currentOverlayView; }

protected:
    void Initialize();
    void EnableInput();
    void DisableInput();
    void CreateOverlayAndPlayIntro();
    // The same with another overlay scene of the lesson, for a lesson shown at two moments; the
    // name must outlive the overlay.
    void CreateOverlayAndPlayIntro(const CString& sceneName);

    // "levelId" is n and level n + 1 is still locked.
    bool IsOnLevel(const TutorialParameters& parameters, int levelId) const;
    // A level the levels model does not hold is not open to the player, so it counts as locked;
    // without a levels model no level rule holds.
    bool IsLevelLocked(int levelId) const;
    bool HasLevelsModel() const { return levelsModel != nullptr; }
    // The hook is expected and the parameter, read as an int, equals value.
    static bool IsHookWithValue(const CStringId& hook, const TutorialParameters& parameters, const CStringId& expected,
                                const char* key, int value);
    // The hook announces the end of the tutorial whose overlay class name is given. The tutorial
    // is found by its id in the tutorial model; an unknown id makes the rule false.
    bool IsAfter(const CStringId& hook, const TutorialParameters& parameters, const char* overlayClassName) const;
    // The hook is a tap on this lesson's own button: its overlay is the one shown. A lesson whose
    // overlay another took, or that waits behind a dialog, was not seen through by that tap.
    bool IsOwnButtonClick(const CStringId& hook) const;
    // For a lesson about one booster: its frame goes around that booster's button, wherever the
    // boosters panel shows it, as the overlay comes.
    void FrameBooster(unsigned int boosterId) { framedBooster = boosterId; }
    // Called once the overlay of an activation is built and shown.
    virtual void OnOverlayCreated() {}
    // A lesson about the booster's confirm panel stands on it: the panel neither hides it nor
    // makes it wait.
    virtual bool StandsOnBoosterPanel() const { return false; }

private:
    void FrameBoosterButton();
    void FollowPanels(const CStringId& hook, const TutorialParameters& parameters);
    // True for the booster panel's own SHOW_TUTORIAL and HIDE_TUTORIAL, which it answers.
    bool FollowBoosterPanel(const CStringId& hook, const TutorialParameters& parameters);
    void HideOverlay();
    void ShowOverlay();
    // Another lesson running now that was made to wait after this one; null for none.
    const Tutorial* WaitedBeforeAnother() const;
    // A lesson of another group took this one's place; it comes back once that one ends.
    void WaitFor(const ITutorial& other);
    void OnTutorialEnded(const Flash::Event& event);
    void CancelReturn();
    // True for the hooks of the shell's dialogs, which it answers alone: they start and end no
    // lesson.
    bool FollowShellDialogs(const CStringId& hook);
    void OnOverlayShown(const Flash::Event& event);
    void OnOverlayHidden(const Flash::Event& event);

    ILevelsModel* levelsModel;
    IAssetManager* assetManager;
    TutorialProgressionMediator* progressionMediator;
    ICoreSystems* coreSystems;
    TutorialModel* tutorialModel;
    Flash::TimerManager* timerManager;
    int tutorialId;
    int groupId;
    CString overlayClassName;
    // Kept from one activation until the next, or until the tutorial goes.
    SP<ManagedSceneObject> overlaySceneObject;
    // Owned by the root view from SHOW_TUTORIAL_OVERLAY until it removes it.
    TutorialOverlayView* currentOverlayView;
    // The booster whose button the frame goes around; 0 for none.
    unsigned int framedBooster;
    bool active;
    // Set while this tutorial holds the screens' input layer off.
    bool screenInputSwitchedOff;
    // A panel of the screen (the level's settings, the quit swipe) is open.
    bool coveredByPanel;
    // A booster is chosen and its confirm panel is up or coming; apart from the panels above, which
    // open and close over it.
    bool underBoosterPanel;
    // A dialog of the shell is open, whatever screen lies under it.
    bool underShellDialog;
    // The overlay stood when the shell's dialog opened: it comes back as the last one goes.
    bool hiddenForShellDialog;
    // The overlay scene this activation shows once the panel, or the shell's dialog, closes; null
    // when none waits.
    const CString* deferredScene;
    // When the overlay was last made to wait, by the count of all lessons' waits; 0 for never.
    unsigned long deferredAt;
    // The overlay scene of this activation, shown or waiting; null before the first.
    const CString* activationScene;
    // The lesson of another group whose overlay took this one's place; null for none.
    const ITutorial* waitingFor;
    // Brings the lesson back on the frame after the one it waited for ended, not within the hook
    // that ended that one: the same tap must not count as this lesson's step too.
    SP<Flash::Timer> pendingReturn;
    unsigned long hookListener;
    unsigned long shownListener;
    unsigned long hiddenListener;
    unsigned long endedListener;
};
