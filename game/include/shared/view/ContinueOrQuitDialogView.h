#pragma once
// A centred sliding dialog that asks whether to leave: a continue and a quit button. It closes
// only once it has slid in, so that the press that opened it cannot close it at once.

#include "shared/view/DialogView.h"

#include <memory>

namespace GenericSwitcher
{
class ButtonViewController;
}

class ContinueOrQuitDialogView : public DialogView
{
public:
    ~ContinueOrQuitDialogView() override;

    // Before the slide-in has ended nothing happens.
    void Close() override;

    GenericSwitcher::ButtonViewController* GetContinueButton() const { return continueButton.get(); }
    GenericSwitcher::ButtonViewController* GetQuitButton() const { return quitButton.get(); }

protected:
    // The buttons are the scene's "continue_button" and "quit_button".
    ContinueOrQuitDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                             CSceneObject* parent, bool dimsBackground);

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> continueButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> quitButton;
};
