#pragma once
// Applies the messages of a batch that need no player: a friend's help with a collaboration and
// a collaboration unlocked by the backend. Each is checked before it acts: a time lock only from
// the backend itself (a sender id of 0 or below), help only from one of the player's friends,
// both only for the decimal id of a known collaboration. Anything else is dropped and logged
// without its data.

#include "core/strings/CString.h"
#include "robotlegs/Command.h"

class ICollaborationModel;
class IDerarService;
class MessagesModelEvent;

namespace Flash
{
class Event;
}

namespace Vedozorari
{
struct CAppMessage;
}

class AutoAcceptMessagesCommand : public Robotlegs::Command
{
public:
    static const CString SEND_COLLABORATION_TYPE;
    static const CString TIME_LOCK_TYPE;
    static const CString MESSAGE_TYPES_TO_AUTO_ACCEPT[2];

    // The event is valid only while the command runs.
    AutoAcceptMessagesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

    static bool IsAutoAcceptType(const char* type);

private:
    void Apply(const Vedozorari::CAppMessage& message);
    bool IsFriend(long long userId) const;

    IDerarService* derar;
    ICollaborationModel* collaborations;
    const MessagesModelEvent& event;
};
