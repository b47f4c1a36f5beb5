/*
 * Answers the two buttons of the quit dialog: both close it, and quitting also dispatches
 * QUIT_GAME. The view has to be set before OnRegister, which stores the listener ids that OnRemove
 * later uses.
 */
#include "mainmenu/view/QuitGameViewMediator.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "mainmenu/view/QuitGameEvent.h"
#include "mainmenu/view/QuitGameView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

// An id stays 0 when its button is missing; OnRemove tests the same button and skips it.
QuitGameViewMediator::QuitGameViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator), quitView(nullptr), continueListener(0), quitListener(0)
{
}

void QuitGameViewMediator::OnSetDerivedView(Robotlegs::View* view) { quitView = static_cast<QuitGameView*>(view); }

void QuitGameViewMediator::OnRegister()
{
    if (quitView == nullptr)
        return;
    if (quitView->GetContinueButton() != nullptr)
        continueListener = quitView->GetContinueButton()->AddEventListener(
            Flash::TouchEvent::UP, [this](const Flash::Event&) { OnContinueClicked(); });
    if (quitView->GetQuitButton() != nullptr)
        quitListener = quitView->GetQuitButton()->AddEventListener(Flash::TouchEvent::UP,
                                                                   [this](const Flash::Event&) { OnQuitClicked(); });
}

void QuitGameViewMediator::OnRemove()
{
    if (quitView == nullptr)
        return;
    if (quitView->GetContinueButton() != nullptr)
        quitView->GetContinueButton()->RemoveEventListener(Flash::TouchEvent::UP, continueListener);
    if (quitView->GetQuitButton() != nullptr)
        quitView->GetQuitButton()->RemoveEventListener(Flash::TouchEvent::UP, quitListener);
}

// No null test is needed, as the listener exists only once OnRegister has found a view.
void QuitGameViewMediator::OnContinueClicked() { quitView->Close(); }

void QuitGameViewMediator::OnQuitClicked()
{
    // Closing comes first, so the dialog has been told to close before listeners of QUIT_GAME run.
    quitView->Close();
    Dispatch(QuitGameEvent(QuitGameEvent::QUIT_GAME));
}
