#pragma once
// Asks whether to leave the game. It refuses to close until it has slid in: the back press
// that opened it also reaches the menu's layer, which would otherwise close it at once.

#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"

#include <memory>

namespace GenericSwitcher
{
class ButtonViewController;
}

class QuitGameView : public DialogView
{
public:
    static const CStringId SCENE;

    QuitGameView(Robotlegs::ServiceLocator& locator, CSceneObject* parent);
    ~QuitGameView() override;

    // Nothing before the slide-in has ended.
    void Close() override;

    GenericSwitcher::ButtonViewController* GetContinueButton() const { return continueButton.get(); }
    GenericSwitcher::ButtonViewController* GetQuitButton() const { return quitButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> continueButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> quitButton;
};
