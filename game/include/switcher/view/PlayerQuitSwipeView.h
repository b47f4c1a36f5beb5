#pragma once
// The swipe that asks whether the player really wants to leave the level: continue or quit.
// It closes only once it has slid in.

#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"

#include <memory>

namespace GenericSwitcher
{
class ButtonViewController;
}

class PlayerQuitSwipeView : public DialogView
{
public:
    static const CStringId SCENE;

    PlayerQuitSwipeView(Robotlegs::ServiceLocator& locator, CSceneObject* parent);
    ~PlayerQuitSwipeView() override;

    // Before the slide-in has ended nothing happens.
    void Close() override;

    GenericSwitcher::ButtonViewController* GetContinueButton() const { return continueButton.get(); }
    GenericSwitcher::ButtonViewController* GetQuitButton() const { return quitButton.get(); }

private:
    std::unique_ptr<GenericSwitcher::ButtonViewController> continueButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> quitButton;
};
