#pragma once
// Acts on the message the player accepted in the message centre and removes it: a life is sent
// to a friend who asked, a life received is taken (as soft currency when the lives are full)
// and one is sent back when allowed, a request for help is answered.

#include "core/strings/CString.h"
#include "robotlegs/Command.h"

class IDerarService;
class ILevelsModel;
class ILifeModel;
class MessagesModel;
class MessagesEvent;

namespace Flash
{
class Event;
}

class AcceptMessageCommand : public Robotlegs::Command
{
public:
    static const CString REQUEST_LIFE_TYPE;
    static const CString GIVE_LIFE_TYPE;
    static const CString REQUEST_COLLABORATION_TYPE;

    // The event is valid only while the command runs.
    AcceptMessageCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    MessagesModel* messages;
    ILifeModel* lives;
    ILevelsModel* levels;
    const MessagesEvent& event;
};
