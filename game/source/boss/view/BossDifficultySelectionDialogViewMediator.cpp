#include "boss/view/BossDifficultySelectionDialogViewMediator.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "boss/view/BossEvent.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/TopBarEvent.h"
#include "wexmoorcommon/flash/TouchEvent.h"

void BossDifficultySelectionDialogViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    dialog = dynamic_cast<BossDifficultySelectionDialogView*>(view);
}

void BossDifficultySelectionDialogViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    // The buttons belong to the dialog, which may outlive this mediator by a moment.
    const std::weak_ptr<int> alive = lifetime;
    const BossDifficultySelectionEnum* difficulties[] = {
        &BossDifficultySelectionEnum::HARD, &BossDifficultySelectionEnum::MEDIUM, &BossDifficultySelectionEnum::EASY};
    for (int i = 0; i < BossDifficultySelectionDialogView::NUMBER_OF_DIFFICULTIES; ++i)
    {
        GenericSwitcher::ButtonViewController* button = dialog->GetButton(i);
        const BossDifficultySelectionEnum* difficulty = difficulties[i];
        if (button != nullptr)
            button->AddEventListener(Flash::TouchEvent::UP,
                                     [this, alive, difficulty](const Flash::Event&)
                                     {
                                         if (!alive.expired())
                                             OnDifficultyButtonClicked(*difficulty);
                                     });
    }
    GenericSwitcher::ButtonViewController* close =
        dialog->GetButton(BossDifficultySelectionDialogView::NUMBER_OF_DIFFICULTIES);
    if (close != nullptr)
        close->AddEventListener(Flash::TouchEvent::UP,
                                [this, alive](const Flash::Event&)
                                {
                                    if (!alive.expired())
                                        CloseDialog();
                                });
}

void BossDifficultySelectionDialogViewMediator::OnDifficultyButtonClicked(const BossDifficultySelectionEnum& difficulty)
{
    if (dialog == nullptr)
        return;
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    Dispatch(BossEvent(BossEvent::DIFFICULTY_SELECTED, dialog->GetLevelId(), &difficulty));
}

void BossDifficultySelectionDialogViewMediator::OnBackButtonPressed(const Flash::Event&) { CloseDialog(); }

void BossDifficultySelectionDialogViewMediator::CloseDialog()
{
    if (dialog != nullptr)
        dialog->Close();
    Dispatch(ModuleEvent(ModuleEvent::MODULE_COMPLETE));
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
}
