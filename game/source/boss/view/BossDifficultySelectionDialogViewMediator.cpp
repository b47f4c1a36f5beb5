/*
 * Turns taps on the boss difficulty dialog into context events and takes back a choice whose
 * purchase fails. OnSetDerivedView has to supply the view before OnRegister hooks up the buttons,
 * and OnRemove unhooks them. The chosen flag links the handlers: a tap sets it and hides the top
 * bar, a failed purchase clears it and shows the bar again, and CloseDialog reads it to decide
 * whether to report a dialog closed without a choice.
 */
#include "boss/view/BossDifficultySelectionDialogViewMediator.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "boss/view/BossEvent.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/TopBarEvent.h"
#include "wexmoorcommon/flash/TouchEvent.h"

BossDifficultySelectionDialogViewMediator::BossDifficultySelectionDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, true), view(nullptr), chosen(false)
{
}

BossDifficultySelectionDialogViewMediator::~BossDifficultySelectionDialogViewMediator()
{
    // The qualified call runs this class's own version. After an earlier OnRemove the listener
    // list is empty, so nothing is removed twice.
    BossDifficultySelectionDialogViewMediator::OnRemove();
}

void BossDifficultySelectionDialogViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    // A view of another type becomes null here; OnRegister then adds no listeners and the handlers
    // return early.
    view = dynamic_cast<BossDifficultySelectionDialogView*>(newView);
}

void BossDifficultySelectionDialogViewMediator::OnRegister()
{
    if (view == nullptr)
        return;
    const BossDifficultySelectionEnum* difficulties[3] = {
        &BossDifficultySelectionEnum::HARD, &BossDifficultySelectionEnum::MEDIUM, &BossDifficultySelectionEnum::EASY};
    for (int i = 0; i < 3; ++i)
    {
        // Buttons are numbered from 1: i = 0 asks for button 1 and pairs it with HARD, 2 goes with
        // MEDIUM and 3 with EASY.
        GenericSwitcher::ButtonViewController* button = view->GetDifficultyButton(i + 1);
        if (button == nullptr)
            continue;
        // The lambda copies this pointer; the array it comes from is local and gone by the time a
        // tap arrives.
        const BossDifficultySelectionEnum* difficulty = difficulties[i];
        buttonListeners.push_back(SButtonListener{
            button, button->AddEventListener(Flash::TouchEvent::UP, [this, difficulty](const Flash::Event&)
                                             { OnDifficultyButtonClicked(*difficulty); })});
    }
    if (GenericSwitcher::ButtonViewController* close = view->GetCloseButton())
        buttonListeners.push_back(SButtonListener{
            close, close->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&) { CloseDialog(); })});
    AddContextListener(BuyProductPackageEvent::FAILED, [this](const Flash::Event&) { OnPurchaseFailed(); });
}

void BossDifficultySelectionDialogViewMediator::OnRemove()
{
    // The button lambdas capture this, so they must not outlive the mediator. The buttons
    // themselves must still exist here.
    for (const SButtonListener& listener : buttonListeners)
        listener.button->RemoveEventListener(Flash::TouchEvent::UP, listener.id);
    buttonListeners.clear();
}

void BossDifficultySelectionDialogViewMediator::OnDifficultyButtonClicked(const BossDifficultySelectionEnum& difficulty)
{
    // One choice: a second tap while the level is being started would buy a power-up again.
    if (view == nullptr || view->IsClosed() || view->IsClosing() || chosen)
        return;
    // Set before the dispatches, because OnPurchaseFailed ignores a failure while chosen is false,
    // even one raised during the dispatch below.
    chosen = true;
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    Dispatch(BossEvent(BossEvent::DIFFICULTY_SELECTED, view->GetLevelId(), &difficulty));
}

// Whatever failed (no network, the shop closed, declined, not charged), nothing was bought and no
// level starts: every difficulty answers again, the free one too.
void BossDifficultySelectionDialogViewMediator::OnPurchaseFailed()
{
    if (!chosen || view == nullptr || view->IsClosed() || view->IsClosing())
        return;
    chosen = false;
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
}

void BossDifficultySelectionDialogViewMediator::OnBackButtonPressed(const Flash::Event&) { CloseDialog(); }

// After a choice the DIFFICULTY_SELECTION_CLOSED event is left out, but the module still completes
// and both bars return. HARD only fills the event's argument there, as no difficulty was picked.
void BossDifficultySelectionDialogViewMediator::CloseDialog()
{
    // A second tap, or the back button after a tap, finds the dialog closing.
    if (view == nullptr || view->IsClosed() || view->IsClosing())
        return;
    view->Close();
    // First: the lessons it carried end before the bars come back.
    if (!chosen)
        Dispatch(
            BossEvent(BossEvent::DIFFICULTY_SELECTION_CLOSED, view->GetLevelId(), &BossDifficultySelectionEnum::HARD));
    Dispatch(ModuleEvent(ModuleEvent::MODULE_COMPLETE));
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
}
