#include "shell/model/Tutorial/Tutorial.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/model/Tutorial/TutorialProgressionMediator.h"
#include "shell/view/TutorialOverlayView.h"
#include "switcher/view/BoosterViewController.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <cstring>

namespace
{
// Touches to the screens under the overlay; the overlay itself is on layer 8.
const unsigned int SCREEN_INPUT_LAYER = 4;
// Counts the overlays made to wait, so that those that waited together come in their order.
unsigned long deferrals = 0;
} // namespace

Tutorial::Tutorial(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId, const CString& overlayClassName)
    : Robotlegs::Actor(locator)
    , levelsModel(locator.Resolve<ILevelsModel>())
    , assetManager(locator.Resolve<IAssetManager>())
    , progressionMediator(locator.Resolve<TutorialProgressionMediator>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , tutorialModel(locator.Resolve<TutorialModel>())
    , timerManager(locator.Resolve<Flash::TimerManager>())
    , tutorialId(tutorialId)
    , groupId(groupId)
    , overlayClassName(overlayClassName)
    , currentOverlayView(nullptr)
    , framedBooster(0)
    , active(false)
    , screenInputSwitchedOff(false)
    , coveredByPanel(false)
    , underBoosterPanel(false)
    , underShellDialog(false)
    , hiddenForShellDialog(false)
    , deferredScene(nullptr)
    , deferredAt(0)
    , activationScene(nullptr)
    , waitingFor(nullptr)
    , hookListener(0)
    , shownListener(0)
    , hiddenListener(0)
    , endedListener(0)
{
    if (timerManager == nullptr)
        timerManager = &Flash::TimerManager::Get();
    Initialize();
}

// The listeners go with the tutorial: a dispatcher that outlives it (a test's, or the root one
// while the context winds down) must not call into a deleted object.
Tutorial::~Tutorial()
{
    CancelReturn();
    if (dispatcher != nullptr)
    {
        dispatcher->RemoveEventListener(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hookListener);
        dispatcher->RemoveEventListener(TutorialEvent::SHOW_TUTORIAL_OVERLAY, shownListener);
        dispatcher->RemoveEventListener(TutorialEvent::HIDE_TUTORIAL_OVERLAY, hiddenListener);
        dispatcher->RemoveEventListener(TutorialEvent::TUTORIAL_DEACTIVATED, endedListener);
    }
}

void Tutorial::Initialize()
{
    if (dispatcher == nullptr)
        return;
    hookListener = dispatcher->AddEventListener(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                                [this](const Flash::Event& event) { OnTutorialHookTriggered(event); });
    // The root view shows one overlay at a time and deletes the one it replaces or hides; the
    // tutorial forgets its view then, so that it never touches a deleted one.
    shownListener = dispatcher->AddEventListener(TutorialEvent::SHOW_TUTORIAL_OVERLAY,
                                                 [this](const Flash::Event& event) { OnOverlayShown(event); });
    hiddenListener = dispatcher->AddEventListener(TutorialEvent::HIDE_TUTORIAL_OVERLAY,
                                                  [this](const Flash::Event& event) { OnOverlayHidden(event); });
    endedListener = dispatcher->AddEventListener(TutorialEvent::TUTORIAL_DEACTIVATED,
                                                 [this](const Flash::Event& event) { OnTutorialEnded(event); });
}

void Tutorial::OnOverlayShown(const Flash::Event& event)
{
    const TutorialEvent* shown = dynamic_cast<const TutorialEvent*>(&event);
    if (shown != nullptr && shown->overlayView == currentOverlayView)
        return;
    // Another lesson's overlay took this one's place, and with it the button that would have
    // ended this lesson: the screens' touches it held back go back to them, or every later
    // dialog of the level would stay dead.
    const bool wasShown = currentOverlayView != nullptr;
    currentOverlayView = nullptr;
    DisableInput();
    // The steps of one group overlap on purpose and end together; a lesson of another group was
    // not seen through, and comes again once that one has ended.
    if (active && wasShown && shown != nullptr && shown->tutorial != nullptr && shown->tutorial != this &&
        shown->tutorial->GetTutorialGroupId() != groupId)
        WaitFor(*shown->tutorial);
}

void Tutorial::WaitFor(const ITutorial& other)
{
    CancelReturn();
    waitingFor = &other;
    deferredScene = activationScene;
    if (activationScene != nullptr)
        CLog::Info("Tutorial %d: %s waits for tutorial %d", tutorialId, activationScene->Get(), other.GetTutorialId());
}

void Tutorial::OnTutorialEnded(const Flash::Event& event)
{
    const TutorialEvent* ended = dynamic_cast<const TutorialEvent*>(&event);
    if (ended == nullptr || waitingFor == nullptr || ended->tutorial != waitingFor)
        return;
    waitingFor = nullptr;
    if (!active || deferredScene == nullptr)
        return;
    CancelReturn();
    pendingReturn = timerManager->CreateDelayedExecution(
        0.0f,
        [this]()
        {
            pendingReturn = SP<Flash::Timer>();
            // A panel's close or the shell's may have brought it back already.
            if (!active || waitingFor != nullptr || deferredScene == nullptr)
                return;
            const CString* scene = deferredScene;
            deferredScene = nullptr;
            CreateOverlayAndPlayIntro(*scene);
        },
        Flash::Timer::REPEAT_NONE);
}

void Tutorial::CancelReturn()
{
    if (pendingReturn.IsNull())
        return;
    pendingReturn->Stop();
    timerManager->RemoveTimer(pendingReturn);
    pendingReturn = SP<Flash::Timer>();
}

void Tutorial::OnOverlayHidden(const Flash::Event& event)
{
    const TutorialEvent* hidden = dynamic_cast<const TutorialEvent*>(&event);
    if (hidden != nullptr && hidden->overlayView != nullptr && hidden->overlayView != currentOverlayView)
        return;
    currentOverlayView = nullptr;
    DisableInput();
}

void Tutorial::OnTutorialHookTriggered(const Flash::Event& event)
{
    const TutorialHookEvent* hookEvent = dynamic_cast<const TutorialHookEvent*>(&event);
    if (hookEvent == nullptr)
        return;
    const CStringId hook = hookEvent->hook;
    // A copy: a nested dispatch must not see the bag change under it.
    const TutorialParameters parameters = hookEvent->parameters;
    if (FollowBoosterPanel(hook, parameters))
        return;
    FollowPanels(hook, parameters);
    if (FollowShellDialogs(hook))
        return;

    // A lesson does not outlive its screen: one still running when the level's end dialog closes
    // or the map starts ends unfinished, so that it comes again where it belongs and never
    // shows, or waits for a panel, over a screen it does not explain.
    const bool screenLeft = hook == TutorialHooks::GAME_OVER_DIALOG_RETRY ||
                            hook == TutorialHooks::GAME_OVER_DIALOG_CLOSED || hook == TutorialHooks::MAP_STARTED;
    if (active && (hook == TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN || ShouldAbandon(hook, parameters) ||
                   (screenLeft && !ShouldDeactivate(hook, parameters))))
    {
        // Ended without counting as finished; the same hook may start this or another one.
        Deactivate();
        active = false;
    }
    if (!active)
    {
        if (!TutorialApplies(parameters) || !ShouldActivate(hook, parameters))
            return;
        if (progressionMediator != nullptr && progressionMediator->HasCompletedAllTutorialsInGroup(groupId))
            return;
        Activate();
        active = true;
    }
    // Only the player's step on a lesson shown ends it: one waiting behind a panel has not been seen.
    else if (deferredScene == nullptr && ShouldDeactivate(hook, parameters))
    {
        Deactivate();
        CLog::Info("Tutorial %d: done", tutorialId);
        if (progressionMediator != nullptr)
            progressionMediator->TutorialCompleted(tutorialId);
        active = false;
        return;
    }

    int panel = 0;
    if (hook == TutorialHooks::SHOW_TUTORIAL && !underBoosterPanel)
        ShowOverlay();
    // A hide that names no panel is the back key's. On the booster panel the key is the panel's
    // Cancel, which leaves a lesson standing there as the Cancel button does; the quit swipe, which
    // the key opens otherwise, names itself and hides the lesson then.
    else if (hook == TutorialHooks::HIDE_TUTORIAL &&
             (!StandsOnBoosterPanel() || parameters.GetParameter("panel", panel)))
        HideOverlay();
}

void Tutorial::ShowOverlay()
{
    if (deferredScene != nullptr)
    {
        if (waitingFor != nullptr)
            return;
        // Lessons that waited together come as they would have without the panel: the last one
        // started takes the overlay, and one of another group comes after it.
        const Tutorial* later = WaitedBeforeAnother();
        if (later != nullptr && later->groupId != groupId)
        {
            WaitFor(*later);
            return;
        }
        const CString* scene = deferredScene;
        deferredScene = nullptr;
        if (later == nullptr)
            CreateOverlayAndPlayIntro(*scene);
        return;
    }
    // A dialog of the shell still stands over the screen: the lesson comes back with its close.
    if (underShellDialog)
    {
        hiddenForShellDialog = currentOverlayView != nullptr;
        return;
    }
    EnableInput();
    if (currentOverlayView != nullptr && currentOverlayView->GetSceneObject() != nullptr)
        currentOverlayView->GetSceneObject()->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
}

const Tutorial* Tutorial::WaitedBeforeAnother() const
{
    if (tutorialModel == nullptr)
        return nullptr;
    const CVector<SP<ITutorial>>& all = tutorialModel->GetTutorials();
    for (int i = 0; i < all.GetSize(); ++i)
    {
        const Tutorial* other = dynamic_cast<const Tutorial*>(all[i].Get());
        if (other != nullptr && other != this && other->active && other->deferredAt > deferredAt)
            return other;
    }
    return nullptr;
}

void Tutorial::HideOverlay()
{
    DisableInput();
    if (currentOverlayView != nullptr && currentOverlayView->GetSceneObject() != nullptr)
        currentOverlayView->GetSceneObject()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

// A chosen booster's confirm panel holds the lessons as the panels above do, apart from them: the
// settings and the quit swipe open and close over it, and their close leaves the lessons behind
// it. The level's end dialog and the map come without it.
bool Tutorial::FollowBoosterPanel(const CStringId& hook, const TutorialParameters& parameters)
{
    int panel = 0;
    if ((hook != TutorialHooks::SHOW_TUTORIAL && hook != TutorialHooks::HIDE_TUTORIAL) ||
        !parameters.GetParameter("panel", panel) || panel != static_cast<int>(TutorialHooks::BOOSTER_PANEL))
    {
        if (hook == TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN || hook == TutorialHooks::GAME_OVER_DIALOG_RETRY ||
            hook == TutorialHooks::GAME_OVER_DIALOG_CLOSED || hook == TutorialHooks::MAP_STARTED)
            underBoosterPanel = false;
        return false;
    }
    if (StandsOnBoosterPanel())
        return true;
    underBoosterPanel = hook == TutorialHooks::HIDE_TUTORIAL;
    if (!active)
        return true;
    if (underBoosterPanel)
        HideOverlay();
    else if (!coveredByPanel)
        ShowOverlay();
    return true;
}

// A panel's opening hides the lesson standing; a lesson starting while it is open waits for its
// close, or its overlay would hold the panel's touches and stand over a screen slid aside. A new
// screen, and the level's end dialog, come with no panel open, also after a quit that closed the
// quit swipe without bringing the lessons back; a level whose start names a panel asked for while
// its goals showed opens it as it starts.
void Tutorial::FollowPanels(const CStringId& hook, const TutorialParameters& parameters)
{
    int panel = 0;
    if ((hook == TutorialHooks::HIDE_TUTORIAL || hook == TutorialHooks::SWITCHER_STARTED) &&
        parameters.GetParameter("panel", panel))
        coveredByPanel = true;
    else if (hook == TutorialHooks::SHOW_TUTORIAL || hook == TutorialHooks::SWITCHER_STARTED ||
             hook == TutorialHooks::MAP_STARTED || hook == TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN)
        coveredByPanel = false;
}

// The shell's dialogs stand over every screen and its panels, and take the touches: a lesson
// standing steps behind them, holding no touch, and one that starts meanwhile waits. As the last
// one goes, the lesson comes back whole, holding the touches again as it did; one that a panel of
// the screen still covers waits for that panel's close instead.
bool Tutorial::FollowShellDialogs(const CStringId& hook)
{
    if (hook == TutorialHooks::SHELL_DIALOG_OPENED)
    {
        underShellDialog = true;
        CSceneObject* shown = currentOverlayView != nullptr ? currentOverlayView->GetSceneObject() : nullptr;
        if (active && shown != nullptr && shown->GetVisibility() != CSceneObject::VISIBILITY_NEVER)
        {
            DisableInput();
            shown->SetVisibility(CSceneObject::VISIBILITY_NEVER);
            hiddenForShellDialog = true;
        }
        return true;
    }
    if (hook != TutorialHooks::SHELL_DIALOGS_CLOSED)
        return false;
    underShellDialog = false;
    const bool wasShown = hiddenForShellDialog;
    hiddenForShellDialog = false;
    if (!active || coveredByPanel || underBoosterPanel || waitingFor != nullptr)
        return true;
    if (deferredScene != nullptr)
    {
        const CString* scene = deferredScene;
        deferredScene = nullptr;
        CreateOverlayAndPlayIntro(*scene);
    }
    else if (wasShown && currentOverlayView != nullptr && currentOverlayView->GetSceneObject() != nullptr)
    {
        currentOverlayView->GetSceneObject()->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
        // Only the touches it held: what the screen's own dialogs restrict stays as they left it.
        GenericSwitcher::SceneObjectInputManager* input =
            coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr;
        if (input != nullptr && currentOverlayView->HasButton())
        {
            input->DisableLayer(SCREEN_INPUT_LAYER);
            screenInputSwitchedOff = true;
        }
    }
    return true;
}

void Tutorial::Activate()
{
    CreateOverlayAndPlayIntro();
    Dispatch(TutorialEvent(TutorialEvent::TUTORIAL_ACTIVATED, nullptr, this));
}

void Tutorial::Deactivate()
{
    deferredScene = nullptr;
    deferredAt = 0;
    waitingFor = nullptr;
    CancelReturn();
    DisableInput();
    // A lesson whose overlay another took has nothing on screen to hide: what shows is the other's.
    if (currentOverlayView != nullptr)
        Dispatch(TutorialEvent(TutorialEvent::HIDE_TUTORIAL_OVERLAY, currentOverlayView, this));
    Dispatch(TutorialEvent(TutorialEvent::TUTORIAL_DEACTIVATED, nullptr, this));
}

bool Tutorial::TutorialApplies(const TutorialParameters&) const { return true; }

bool Tutorial::ShouldDeactivate(const CStringId&, const TutorialParameters&) { return true; }

bool Tutorial::ShouldActivate(const CStringId&, const TutorialParameters&) { return true; }

bool Tutorial::ShouldAbandon(const CStringId&, const TutorialParameters&) { return false; }

void Tutorial::CreateOverlayAndPlayIntro() { CreateOverlayAndPlayIntro(overlayClassName); }

void Tutorial::CreateOverlayAndPlayIntro(const CString& sceneName)
{
    // The previous activation's object goes now, not before.
    overlaySceneObject = SP<ManagedSceneObject>();
    currentOverlayView = nullptr;
    activationScene = &sceneName;
    // Said with the scene, so that a scripted run can tell when a lesson came and whether it waited.
    if (coveredByPanel || underBoosterPanel || underShellDialog)
    {
        CLog::Info("Tutorial %d: %s waits for the panel to close", tutorialId, sceneName.Get());
        deferredScene = &sceneName;
        deferredAt = ++deferrals;
        return;
    }
    deferredScene = nullptr;
    if (assetManager != nullptr)
        overlaySceneObject = assetManager->CreateSceneObject(CStringId(sceneName.Get()));
    if (overlaySceneObject.IsNull() || overlaySceneObject->Get() == nullptr)
    {
        CLog::Error("Tutorial %d: no overlay scene %s; it runs without one", tutorialId, sceneName.Get());
        EnableInput();
        return;
    }
    const Math::CVector2i screenSize = coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(0, 0);
    currentOverlayView = new TutorialOverlayView(overlaySceneObject, sceneName, *assetManager, screenSize);
    // Shown first: a lesson whose overlay this one replaces gives the screens' touches back as it
    // goes, and only then does this one hold them.
    Dispatch(TutorialEvent(TutorialEvent::SHOW_TUTORIAL_OVERLAY, currentOverlayView, this));
    CLog::Info("Tutorial %d: %s shows", tutorialId, sceneName.Get());
    EnableInput();
    FrameBoosterButton();
    OnOverlayCreated();
}

void Tutorial::FrameBoosterButton()
{
    // Now that the root view hangs the overlay in the scene, the button is found in the same one.
    if (framedBooster == 0 || currentOverlayView == nullptr || currentOverlayView->GetSceneObject() == nullptr)
        return;
    CSceneObject* top = currentOverlayView->GetSceneObject();
    while (top->GetParent() != nullptr)
        top = top->GetParent();
    // Without the button in sight the frame stays on the whole panel.
    if (CSceneObject* button = BoosterViewController::FindButton(top, framedBooster))
        currentOverlayView->FrameObject(*button);
}

void Tutorial::EnableInput()
{
    GenericSwitcher::SceneObjectInputManager* input =
        coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr;
    if (input == nullptr)
        return;
    if (currentOverlayView != nullptr && currentOverlayView->HasButton())
    {
        input->DisableLayer(SCREEN_INPUT_LAYER);
        screenInputSwitchedOff = true;
    }
    else
        input->PopSceneObjectHierarchy();
}

void Tutorial::DisableInput()
{
    GenericSwitcher::SceneObjectInputManager* input =
        coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr;
    // Whoever switched the screens off switches them on, also when another tutorial's end has
    // taken the overlay away in the meantime: the screens are never left without touches.
    if (input != nullptr && screenInputSwitchedOff)
        input->EnableLayer(SCREEN_INPUT_LAYER);
    screenInputSwitchedOff = false;
}

bool Tutorial::IsOnLevel(const TutorialParameters& parameters, int levelId) const
{
    int given = 0;
    if (!parameters.GetParameter("levelId", given) || given != levelId)
        return false;
    return HasLevelsModel() && IsLevelLocked(levelId + 1);
}

bool Tutorial::IsLevelLocked(int levelId) const
{
    if (levelsModel == nullptr)
        return false;
    // A level the model does not hold counts as locked.
    const SP<Level> level = levelId > 0 ? levelsModel->GetLevelById(static_cast<unsigned int>(levelId)) : SP<Level>();
    return level.IsNull() || level->IsLocked();
}

bool Tutorial::IsHookWithValue(const CStringId& hook, const TutorialParameters& parameters, const CStringId& expected,
                               const char* key, int value)
{
    int given = 0;
    return hook == expected && parameters.GetParameter(key, given) && given == value;
}

bool Tutorial::IsOwnButtonClick(const CStringId& hook) const
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED && currentOverlayView != nullptr;
}

bool Tutorial::IsAfter(const CStringId& hook, const TutorialParameters& parameters, const char* className) const
{
    if (hook != TutorialHooks::TUTORIAL_DEACTIVATED || tutorialModel == nullptr)
        return false;
    int id = 0;
    if (!parameters.GetParameter("tutorialClass", id))
        return false;
    const SP<ITutorial> predecessor = tutorialModel->GetTutorial(id);
    return !predecessor.IsNull() && predecessor->GetTutorialOverlayClassName().Get() != nullptr &&
           std::strcmp(predecessor->GetTutorialOverlayClassName().Get(), className) == 0;
}
