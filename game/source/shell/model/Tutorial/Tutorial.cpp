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
#include "shell/model/OnScreen.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialModel.h"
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

bool IsShownObject(const TutorialOverlayView* view)
{
    const CSceneObject* object = view != nullptr ? view->GetSceneObject() : nullptr;
    return object != nullptr && object->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}
} // namespace

Tutorial::Tutorial(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId, const CString& overlayClassName)
    : Robotlegs::Actor(locator)
    , levelsModel(locator.Resolve<ILevelsModel>())
    , assetManager(locator.Resolve<IAssetManager>())
    , progressionMediator(locator.Resolve<TutorialProgressionMediator>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , tutorialModel(locator.Resolve<TutorialModel>())
    , onScreen(locator.Resolve<OnScreen>())
    , timerManager(locator.Resolve<Flash::TimerManager>())
    , tutorialId(tutorialId)
    , groupId(groupId)
    , overlayClassName(overlayClassName)
    , state(ELessonState::NOT_STARTED)
    , homeStage(0)
    , currentOverlayView(nullptr)
    , scene(nullptr)
    , framedBooster(0)
    , overlayDelay(0.0f)
    , screenInputSwitchedOff(false)
    , targetGone(false)
    , seen(false)
    , startedAt(0)
    , waitingFor(nullptr)
    , timerEvent(EEvent::OVERLAY_DUE)
    , hasKeptStart(false)
    , hookListener(0)
    , shownListener(0)
    , hiddenListener(0)
    , endedListener(0)
    , screenListener(0)
{
    if (timerManager == nullptr)
        timerManager = &Flash::TimerManager::Get();
    Initialize();
}

// The listeners go with the tutorial: a dispatcher that outlives it (a test's, or the root one
// while the context winds down) must not call into a deleted object.
Tutorial::~Tutorial()
{
    CancelTimer();
    if (onScreenToken.lock())
        onScreen->RemoveListener(screenListener);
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
    if (onScreen != nullptr)
    {
        onScreenToken = onScreen->Token();
        screenListener = onScreen->AddListener([this](const OnScreen::SChange& change)
                                               { OnScreenChanged(static_cast<int>(change.type), change.panel); });
    }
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

bool Tutorial::IsRunning() const
{
    return state == ELessonState::WAITING_FOR_ITS_TIME || state == ELessonState::BEHIND_PANELS ||
           state == ELessonState::BEHIND_LESSON || state == ELessonState::SHOWN || state == ELessonState::SET_ASIDE;
}

bool Tutorial::IsActive() const { return IsRunning(); }

bool Tutorial::IsGamesOwnHook(const TutorialParameters& parameters)
{
    int player = 1;
    return parameters.GetParameter("player", player) && player == 0;
}

bool Tutorial::IsControlHook(const CStringId& hook, const TutorialParameters& parameters)
{
    int control = 0;
    return hook == TutorialHooks::SHOW_BUY_BOOSTER || hook == TutorialHooks::TRY_BUY_PRODUCT_PACKAGE ||
           (hook == TutorialHooks::OVERLAY_CLICKED && parameters.GetParameter("control", control) && control != 0);
}

// Turns a hook into the lesson's events. A running lesson first hears whether the hook is its
// step, then whether it leaves it unfinished; a lesson that ended by its step does not start
// again on the same hook. What stands on screen the owner tells (OnScreenChanged), not hooks.
void Tutorial::OnTutorialHookTriggered(const Flash::Event& event)
{
    const TutorialHookEvent* hookEvent = dynamic_cast<const TutorialHookEvent*>(&event);
    if (hookEvent == nullptr)
        return;
    const CStringId hook = hookEvent->hook;
    // A copy: a nested dispatch must not see the bag change under it.
    const TutorialParameters parameters = hookEvent->parameters;
    if (hook == TutorialHooks::PANEL_OPENED || hook == TutorialHooks::PANEL_CLOSED)
        return;
    if (hook == TutorialHooks::HIDE_TUTORIAL)
    {
        Handle(SEvent{EEvent::BACK_KEY});
        return;
    }
    if (hook == TutorialHooks::SHOW_TUTORIAL)
        return;

    if (IsRunning())
    {
        // The button clicked is the one of the overlay shown: one whose overlay another took did
        // not see it.
        const bool ownButton = hook != TutorialHooks::OVERLAY_BUTTON_CLICKED || currentOverlayView != nullptr;
        if (ownButton && !IsControlHook(hook, parameters) && !IsGamesOwnHook(parameters) &&
            ShouldDeactivate(hook, parameters))
        {
            Handle(SEvent{EEvent::STEP});
            if (state == ELessonState::DONE)
                return;
        }
        if (IsRunning() && ShouldAbandon(hook, parameters))
            Handle(SEvent{EEvent::ABANDON});
    }
    if (IsRunning())
        return;

    bool start = false;
    int endedId = 0;
    int gone = 0;
    // A later step of the group left because its panel closed: the group goes back to its first
    // step, the one the player can take on the screen, unless that one stood on the same panel.
    if (hook == TutorialHooks::TUTORIAL_DEACTIVATED && hasKeptStart && parameters.GetParameter("targetGone", gone) &&
        gone != 0 && parameters.GetParameter("tutorialClass", endedId) && endedId != tutorialId &&
        tutorialModel != nullptr)
    {
        const Tutorial* ended = dynamic_cast<const Tutorial*>(tutorialModel->GetTutorial(endedId).Get());
        start = ended != nullptr && ended->groupId == groupId && ended->StandsOn() != StandsOn() &&
                TutorialApplies(keptStartParameters) && ShouldActivate(keptStartHook, keptStartParameters);
    }
    else
        start = TutorialApplies(parameters) && ShouldActivate(hook, parameters);
    if (!start)
        return;
    if (progressionMediator != nullptr && progressionMediator->HasCompletedAllTutorialsInGroup(groupId))
        return;
    if (hook != TutorialHooks::TUTORIAL_DEACTIVATED)
    {
        hasKeptStart = true;
        keptStartHook = hook;
        keptStartParameters = parameters;
    }
    Activate();
}

void Tutorial::OnScreenChanged(int change, ELessonPanel panel)
{
    switch (static_cast<OnScreen::EChange>(change))
    {
    case OnScreen::EChange::SCREEN:
        // What started the group's first step was on the screen left.
        hasKeptStart = false;
        Handle(SEvent{EEvent::SCREEN_CHANGED});
        return;
    case OnScreen::EChange::OPENED:
        Handle(SEvent{EEvent::PANEL_OPENED, panel});
        return;
    case OnScreen::EChange::CLOSED:
        Handle(SEvent{EEvent::PANEL_CLOSED, panel});
        return;
    case OnScreen::EChange::LEAVING:
        Handle(SEvent{EEvent::PANEL_LEAVING, panel});
        return;
    }
}

bool Tutorial::IsScreenLeft() const { return onScreen != nullptr && onScreen->Stage() != homeStage; }

void Tutorial::Handle(const SEvent& event)
{
    // A lesson belongs to the screen it started on: whatever took that screen, or its play, away
    // ends it unfinished, and its next start there offers it again.
    const bool change = event.type == EEvent::SCREEN_CHANGED || event.type == EEvent::PANEL_OPENED ||
                        event.type == EEvent::PANEL_CLOSED || event.type == EEvent::PANEL_LEAVING;
    if (change && IsRunning() && IsScreenLeft())
    {
        End(ELessonState::UNFINISHED, false);
        return;
    }
    switch (event.type)
    {
    case EEvent::START:
        CancelTimer();
        homeStage = onScreen != nullptr ? onScreen->Stage() : 0;
        waitingFor = nullptr;
        targetGone = false;
        seen = false;
        scene = &StartScene();
        startedAt = tutorialModel != nullptr && !ComesAfterLessonsStartedWithIt() ? tutorialModel->CountStart() : 0;
        if (overlayDelay > 0.0f)
        {
            state = ELessonState::WAITING_FOR_ITS_TIME;
            StartTimer(EEvent::OVERLAY_DUE, overlayDelay);
        }
        else
            Present();
        return;
    case EEvent::OVERLAY_DUE:
        if (state == ELessonState::WAITING_FOR_ITS_TIME)
            Present();
        return;
    case EEvent::RETURN_DUE:
        if (state == ELessonState::BEHIND_LESSON && waitingFor == nullptr)
            Present();
        return;
    case EEvent::STEP:
        // Seen, it takes its step also while a panel or the back key has put it aside since: a
        // booster touched while the board plays is acted on once it settles, behind the panel the
        // touch itself holds.
        if (state == ELessonState::SHOWN ||
            (seen && (state == ELessonState::BEHIND_PANELS || state == ELessonState::SET_ASIDE)))
            End(ELessonState::DONE, false);
        return;
    case EEvent::ABANDON:
        if (IsRunning())
            End(ELessonState::UNFINISHED, false);
        return;
    case EEvent::SCREEN_CHANGED:
        return;
    case EEvent::PANEL_OPENED:
        if (event.panel == StandsOn())
        {
            // The panel it explains opened anew: set aside by the back key on it, it comes back.
            if (state == ELessonState::SET_ASIDE)
                Present();
            return;
        }
        // Set aside by the back key, it comes back with the screen's panel that the key opened.
        if (state == ELessonState::SHOWN ||
            (state == ELessonState::SET_ASIDE && !LessonPanel::OutlivesScreen(event.panel)))
        {
            HideOverlay();
            state = ELessonState::BEHIND_PANELS;
        }
        return;
    case EEvent::PANEL_CLOSED:
        if (event.panel == StandsOn())
        {
            // What it explains has gone: no text of it stays where its step cannot be taken.
            if (onScreen != nullptr && onScreen->Count(event.panel) == 0 && IsRunning())
                End(ELessonState::UNFINISHED, true);
            return;
        }
        if (state == ELessonState::BEHIND_PANELS)
            Present();
        return;
    case EEvent::PANEL_LEAVING:
        // Its text and frame go as the panel they explain starts to leave, not once it has gone.
        if (event.panel == StandsOn() && state == ELessonState::SHOWN)
            Present();
        return;
    case EEvent::BACK_KEY:
        if (state == ELessonState::SHOWN && IsShownObject(currentOverlayView))
        {
            HideOverlay();
            state = ELessonState::SET_ASIDE;
        }
        return;
    case EEvent::OTHER_SHOWN:
        // The root view deleted this lesson's overlay, and with it the button that held the
        // screens' touches: they go back to the screens.
        currentOverlayView = nullptr;
        DisableInput();
        // The steps of one group overlap on purpose and end together; a lesson of another group
        // was not seen through, and comes again once that one has ended.
        if (state == ELessonState::SHOWN && event.other != nullptr && event.other != this &&
            event.other->GetTutorialGroupId() != groupId)
        {
            state = ELessonState::BEHIND_LESSON;
            waitingFor = event.other;
            CLog::Info("Tutorial %d: %s waits for tutorial %d", tutorialId, scene != nullptr ? scene->Get() : "",
                       event.other->GetTutorialId());
        }
        return;
    case EEvent::OTHER_ENDED:
        if (state == ELessonState::BEHIND_LESSON && event.other != nullptr && event.other == waitingFor)
        {
            waitingFor = nullptr;
            StartTimer(EEvent::RETURN_DUE, 0.0f);
        }
        return;
    case EEvent::OVERLAY_GONE:
        currentOverlayView = nullptr;
        DisableInput();
        return;
    }
}

bool Tutorial::IsCovered() const { return onScreen != nullptr && onScreen->IsCoveredFor(StandsOn()); }

// Lessons that come at once come in the order they started: the one started last takes the
// overlay, and one of another group comes after it.
void Tutorial::Present()
{
    if (IsCovered())
    {
        if (state != ELessonState::BEHIND_PANELS && scene != nullptr)
            CLog::Info("Tutorial %d: %s waits for the panel to close", tutorialId, scene->Get());
        HideOverlay();
        state = ELessonState::BEHIND_PANELS;
        return;
    }
    // Its panel on its way out: it waits for the panel to open anew or to go.
    if (StandsOn() != ELessonPanel::NONE && onScreen != nullptr && onScreen->IsLeaving(StandsOn()))
    {
        HideOverlay();
        state = ELessonState::SET_ASIDE;
        return;
    }
    if (const Tutorial* later = LaterLesson())
    {
        if (later->groupId != groupId)
        {
            state = ELessonState::BEHIND_LESSON;
            waitingFor = later;
            CLog::Info("Tutorial %d: %s waits for tutorial %d", tutorialId, scene != nullptr ? scene->Get() : "",
                       later->tutorialId);
        }
        else
            state = ELessonState::SHOWN;
        return;
    }
    ShowOverlay();
}

const Tutorial* Tutorial::LaterLesson() const
{
    if (tutorialModel == nullptr)
        return nullptr;
    const CVector<SP<ITutorial>>& all = tutorialModel->GetTutorials();
    for (int i = 0; i < all.GetSize(); ++i)
    {
        const Tutorial* other = dynamic_cast<const Tutorial*>(all[i].Get());
        if (other == nullptr || other == this || other->startedAt <= startedAt)
            continue;
        if (other->state == ELessonState::BEHIND_PANELS ||
            (other->state == ELessonState::SHOWN && other->currentOverlayView != nullptr) ||
            (other->state == ELessonState::BEHIND_LESSON && other->waitingFor == nullptr))
            return other;
    }
    return nullptr;
}

void Tutorial::ShowOverlay()
{
    state = ELessonState::SHOWN;
    seen = true;
    if (currentOverlayView == nullptr || currentOverlayView->GetSceneObject() == nullptr)
    {
        if (scene != nullptr)
            CreateOverlay(*scene);
        return;
    }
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

void Tutorial::HideOverlay()
{
    DisableInput();
    if (currentOverlayView != nullptr && currentOverlayView->GetSceneObject() != nullptr)
        currentOverlayView->GetSceneObject()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

void Tutorial::End(ELessonState how, bool forGoneTarget)
{
    state = how;
    targetGone = forGoneTarget;
    waitingFor = nullptr;
    CancelTimer();
    Deactivate();
    if (how == ELessonState::DONE)
    {
        CLog::Info("Tutorial %d: done", tutorialId);
        if (progressionMediator != nullptr)
            progressionMediator->TutorialCompleted(tutorialId);
    }
    else
        CLog::Info("Tutorial %d: left unfinished", tutorialId);
}

void Tutorial::StartTimer(EEvent due, float seconds)
{
    CancelTimer();
    timerEvent = due;
    timer = timerManager->CreateDelayedExecution(
        seconds,
        [this]()
        {
            timer = SP<Flash::Timer>();
            Handle(SEvent{timerEvent});
        },
        Flash::Timer::REPEAT_NONE);
}

void Tutorial::CancelTimer()
{
    if (timer.IsNull())
        return;
    timer->Stop();
    timerManager->RemoveTimer(timer);
    timer = SP<Flash::Timer>();
}

void Tutorial::OnOverlayShown(const Flash::Event& event)
{
    const TutorialEvent* shown = dynamic_cast<const TutorialEvent*>(&event);
    if (shown != nullptr && shown->overlayView == currentOverlayView)
        return;
    Handle(SEvent{EEvent::OTHER_SHOWN, ELessonPanel::NONE, shown != nullptr ? shown->tutorial : nullptr});
}

void Tutorial::OnOverlayHidden(const Flash::Event& event)
{
    const TutorialEvent* hidden = dynamic_cast<const TutorialEvent*>(&event);
    if (hidden != nullptr && hidden->overlayView != nullptr && hidden->overlayView != currentOverlayView)
        return;
    Handle(SEvent{EEvent::OVERLAY_GONE});
}

void Tutorial::OnTutorialEnded(const Flash::Event& event)
{
    const TutorialEvent* ended = dynamic_cast<const TutorialEvent*>(&event);
    if (ended != nullptr && ended->tutorial != this)
        Handle(SEvent{EEvent::OTHER_ENDED, ELessonPanel::NONE, ended->tutorial});
}

void Tutorial::Activate()
{
    // A lesson whose overlay comes later announces its start without naming itself.
    if (overlayDelay > 0.0f)
    {
        Dispatch(TutorialEvent(TutorialEvent::TUTORIAL_ACTIVATED, nullptr, nullptr));
        Handle(SEvent{EEvent::START});
        return;
    }
    Handle(SEvent{EEvent::START});
    Dispatch(TutorialEvent(TutorialEvent::TUTORIAL_ACTIVATED, nullptr, this));
}

void Tutorial::Deactivate()
{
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

void Tutorial::CreateOverlay(const CString& sceneName)
{
    // The previous activation's object goes now, not before.
    overlaySceneObject = SP<ManagedSceneObject>();
    currentOverlayView = nullptr;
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
    // Said with the scene, so that a scripted run can tell when a lesson came and whether it waited.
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

// Whose button it is, the hook's handling decides: only the lesson whose overlay shows takes it.
bool Tutorial::IsOwnButtonClick(const CStringId& hook) const { return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED; }

// A step left unfinished leads to no next step: that would stand where its own cannot be taken.
bool Tutorial::IsAfter(const CStringId& hook, const TutorialParameters& parameters, const char* className) const
{
    if (hook != TutorialHooks::TUTORIAL_DEACTIVATED || tutorialModel == nullptr)
        return false;
    int id = 0;
    int unfinished = 0;
    if (!parameters.GetParameter("tutorialClass", id) ||
        (parameters.GetParameter("unfinished", unfinished) && unfinished != 0))
        return false;
    const SP<ITutorial> predecessor = tutorialModel->GetTutorial(id);
    return !predecessor.IsNull() && predecessor->GetTutorialOverlayClassName().Get() != nullptr &&
           std::strcmp(predecessor->GetTutorialOverlayClassName().Get(), className) == 0;
}
