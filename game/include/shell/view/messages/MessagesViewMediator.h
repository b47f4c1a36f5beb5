#pragma once
// Fills the message centre from the messages model and refreshes it on every change; the
// entries' buttons announce the player's choice, which the message commands carry out.

#include "robotlegs/Mediator.h"
#include "shell/view/messages/MessageViewDataCreator.h"

class IDerarService;
class ILifeModel;
class MessageView;
class MessagesModel;
class MessagesView;

class MessagesViewMediator : public Robotlegs::Mediator
{
public:
    explicit MessagesViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The buttons belong to the view, which outlives this mediator.
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void UpdateMessages();

private:
    // The tapped entry is one of this centre's.
    bool IsOwnEntry(const MessageView& entry) const;

    MessagesModel* messagesModel;
    ILifeModel* lives;
    IDerarService* derar;
    MessagesView* messagesView;
    MessageViewDataCreator creator;
    unsigned long nextListener;
    unsigned long prevListener;
};
