#include "shell/view/TutorialOverlayViewMediator.h"

#include "genericswitcher/view/ButtonViewController.h"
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
    DispatchHook(TutorialHooks::OVERLAY_CLICKED);
}

void TutorialOverlayViewMediator::OnButtonClicked(const Flash::Event&)
{
    DispatchHook(TutorialHooks::OVERLAY_BUTTON_CLICKED);
}

void TutorialOverlayViewMediator::OnBackButtonPressed(const Flash::Event&)
{
    DispatchHook(TutorialHooks::HIDE_TUTORIAL);
}

void TutorialOverlayViewMediator::DispatchHook(const CStringId& hook)
{
    Dispatch(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hook, TutorialParameters()));
}
