#pragma once
// Turns the taps on an entry's buttons into MessageViewEvents on the context.

#include "robotlegs/Mediator.h"

class MessageView;

class MessageViewMediator : public Robotlegs::Mediator
{
public:
    explicit MessageViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The buttons belong to the view, which outlives this mediator.
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    MessageView* messageView;
    unsigned long acceptListener;
    unsigned long rejectListener;
};
