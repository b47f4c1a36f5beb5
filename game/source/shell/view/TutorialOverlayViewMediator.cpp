#include "shell/view/TutorialOverlayViewMediator.h"

#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/view/TutorialOverlayView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

TutorialOverlayViewMediator::TutorialOverlayViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, false), overlayView(nullptr), buttonListener(0)
{
}

void TutorialOverlayViewMediator::OnRegister()
{
    AddViewListener(Flash::TouchEvent::UP, [this](const Flash::Event& event) { OnOverlayClicked(event); });
    // A touch stops at the inputs that took it (the plate's, the board's) and never reaches this
    // dispatcher; what does is the screen's word of a finger going down, anywhere.
    AddContextListener(ScreenTouchEvent::TOUCH, [this](const Flash::Event& event) { OnScreenTouched(event); });
    if (overlayView != nullptr && overlayView->HasButton())
    {
        buttonListener = overlayView->GetButton()->AddEventListener(
            Flash::TouchEvent::UP, [this](const Flash::Event& event) { OnButtonClicked(event); });
    }
}

void TutorialOverlayViewMediator::OnRemove()
{
    if (overlayView != nullptr && overlayView->HasButton())
        overlayView->GetButton()->RemoveEventListener(Flash::TouchEvent::UP, buttonListener);
}

void TutorialOverlayViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    overlayView = static_cast<TutorialOverlayView*>(view);
}

void TutorialOverlayViewMediator::OnOverlayClicked(const Flash::Event&)
{
    DispatchPlayersHook(TutorialHooks::OVERLAY_CLICKED);
}

void TutorialOverlayViewMediator::OnScreenTouched(const Flash::Event& event)
{
    // An overlay hidden for a dialog is not what the player touched. A touch a control took (the
    // gear, a booster, the top bar's counters) says so: it is no lesson's "tap anywhere".
    const CSceneObject* shown = overlayView != nullptr ? overlayView->GetSceneObject() : nullptr;
    if (shown == nullptr || shown->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return;
    const ScreenTouchEvent* touch = dynamic_cast<const ScreenTouchEvent*>(&event);
    TutorialParameters parameters;
    parameters.SetParameter("player", 1);
    if (touch != nullptr && touch->onControl)
        parameters.SetParameter("control", 1);
    Dispatch(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, TutorialHooks::OVERLAY_CLICKED, parameters));
}

void TutorialOverlayViewMediator::OnButtonClicked(const Flash::Event&)
{
    DispatchPlayersHook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
}

// A lesson hidden behind a dialog is not what the key leaves: the key closes that dialog, and the
// lesson comes back with the screen under it.
void TutorialOverlayViewMediator::OnBackButtonPressed(const Flash::Event&)
{
    const CSceneObject* shown = overlayView != nullptr ? overlayView->GetSceneObject() : nullptr;
    if (shown != nullptr && shown->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return;
    DispatchHook(TutorialHooks::HIDE_TUTORIAL);
}

void TutorialOverlayViewMediator::DispatchHook(const CStringId& hook)
{
    Dispatch(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hook, TutorialParameters()));
}

// A touch on the overlay is the player's: a lesson may take it as its step.
void TutorialOverlayViewMediator::DispatchPlayersHook(const CStringId& hook)
{
    TutorialParameters parameters;
    parameters.SetParameter("player", 1);
    Dispatch(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hook, parameters));
}
