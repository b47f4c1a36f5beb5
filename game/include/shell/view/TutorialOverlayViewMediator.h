#pragma once
// Turns what happens to a tutorial overlay into tutorial hooks: a touch anywhere on the screen
// while the overlay shows (the overlay covers it all), the overlay's button released, and the
// back button (which hides the lesson).

#include "robotlegs/Mediator.h"

class TutorialOverlayView;

class TutorialOverlayViewMediator : public Robotlegs::Mediator
{
public:
    explicit TutorialOverlayViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The button's input belongs to the overlay's scene object, which may outlive this mediator.
    void OnRemove() override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnOverlayClicked(const Flash::Event& event);
    void OnScreenTouched(const Flash::Event& event);
    void OnButtonClicked(const Flash::Event& event);

private:
    void DispatchHook(const CStringId& hook);
    void DispatchPlayersHook(const CStringId& hook);

    TutorialOverlayView* overlayView;
    unsigned long buttonListener;
};
