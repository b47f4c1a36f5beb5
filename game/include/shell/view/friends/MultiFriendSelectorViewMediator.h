#pragma once
// Fills the friend selector with the player's friends (never the player, at most 50), keeps the
// ticked ones in the order they were ticked and sends them on.

#include "core/containers/CVector.h"
#include "robotlegs/Mediator.h"
#include "vedozorari/socialuser/CAppSocialUser.h"

#include <functional>

class IDerarService;
class MultiFriendSelectorView;

class MultiFriendSelectorViewMediator : public Robotlegs::Mediator
{
public:
    static const int FRIEND_LIMIT = 50;
    // Draws a number from 0 to bound - 1; the shuffle of long friend lists uses it.
    typedef std::function<int(int bound)> FRandom;

    explicit MultiFriendSelectorViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The buttons belong to the view, which outlives this mediator.
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnCloseButtonClicked(const Flash::Event& event);
    void OnSendButtonCLicked(const Flash::Event& event);
    void OnFriendSelected(const Flash::Event& event);
    void OnFriendUnselected(const Flash::Event& event);
    void SetFriendEntries();
    CVector<Vedozorari::CAppSocialUser> FilterFriends(const CVector<Vedozorari::CAppSocialUser>& friends) const;

    const CVector<long long>& GetSelectedUserIds() const { return selectedUserIds; }
    // Tests pick the draws; by default they come from the process's random source.
    static void SetRandomSource(const FRandom& source);

private:
    IDerarService* derarService;
    MultiFriendSelectorView* selectorView;
    CVector<long long> selectedUserIds;
    unsigned long closeListener;
    unsigned long sendListener;
    unsigned long selectedListener;
    unsigned long unselectedListener;
};
