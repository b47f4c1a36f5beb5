#pragma once
// Turns the messages of a batch meant for the player into the shell's messages, for the
// message centre; a sender the social layer does not know is dropped. A life that arrives while
// the lives are full is marked to pay soft currency instead.

#include "core/strings/CString.h"
#include "robotlegs/Command.h"

class IDerarService;
class ILifeModel;
class MessagesModel;
class MessagesModelEvent;

namespace Flash
{
class Event;
}

class SynchroniseMessagesCommand : public Robotlegs::Command
{
public:
    static const CString MESSAGE_TYPES_TO_SHOW_TO_USER[3];
    static const CString GIVE_LIFE_TYPE;

    // The event is valid only while the command runs.
    SynchroniseMessagesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

    static bool IsTypeToShow(const char* type);

private:
    IDerarService* derar;
    MessagesModel* messages;
    ILifeModel* lives;
    const MessagesModelEvent& event;
};
