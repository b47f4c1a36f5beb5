#pragma once
// Asking friends for lives needs the internet and the server; without them the shell shows its
// no-network dialog. Asking while logged out of the social network connects first.

class DialogView;
class IDerarService;

namespace Robotlegs
{
class Mediator;
}

class AskFriendsForLives
{
public:
    // The dialog, when given, closes once the request can go out.
    static void Ask(Robotlegs::Mediator& mediator, IDerarService* derar, DialogView* dialogToClose);
};
