/*
 * Fills the friend selector and collects the ids of the friends the player ticks. OnRegister adds
 * the listeners and then the rows, taken from the service's friends without the player and cut to
 * a random choice when there are too many. Selection events keep selectedUserIds up to date, and
 * the send button dispatches that list with the event type of the view. Both buttons close the
 * dialog and bring the top bar back.
 */
#include "shell/view/friends/MultiFriendSelectorViewMediator.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "shell/event/FriendsSelectedEvent.h"
#include "shell/event/MultiFriendSelectorEntryEvent.h"
#include "shell/event/MultiFriendSelectorViewEvent.h"
#include "shell/service/IDerarService.h"
#include "shell/view/friends/MultiFriendSelectorView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

#include <random>
#include <utility>

namespace
{
// Returns a number from 0 to bound - 1, so bound must be at least 1. The engine is static and is
// seeded only once.
int DefaultRandom(int bound)
{
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, bound - 1)(engine);
}

// Holds the one source shared by all mediators of this class. It is created on first use and
// returned by reference so that SetRandomSource can replace it.
MultiFriendSelectorViewMediator::FRandom& RandomSource()
{
    static MultiFriendSelectorViewMediator::FRandom source = DefaultRandom;
    return source;
}
} // namespace

void MultiFriendSelectorViewMediator::SetRandomSource(const FRandom& source)
{
    // An empty function restores the default, because calling an empty one would throw.
    RandomSource() = source ? source : FRandom(DefaultRandom);
}

MultiFriendSelectorViewMediator::MultiFriendSelectorViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , derarService(locator.Resolve<IDerarService>())
    , selectorView(nullptr)
    , closeListener(0)
    , sendListener(0)
    , selectedListener(0)
    , unselectedListener(0)
{
}

// The cast is unchecked, so the view must be a MultiFriendSelectorView, and it must be set before
// OnRegister.
void MultiFriendSelectorViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    selectorView = static_cast<MultiFriendSelectorView*>(view);
}

void MultiFriendSelectorViewMediator::OnRegister()
{
    if (selectorView == nullptr)
        return;
    if (selectorView->GetCloseButton() != nullptr)
    {
        closeListener = selectorView->GetCloseButton()->AddEventListener(
            Flash::TouchEvent::UP, [this](const Flash::Event& event) { OnCloseButtonClicked(event); });
    }
    if (selectorView->GetSendButton() != nullptr)
    {
        sendListener = selectorView->GetSendButton()->AddEventListener(
            Flash::TouchEvent::UP, [this](const Flash::Event& event) { OnSendButtonCLicked(event); });
    }
    // The rows' events come on the selector's own dispatcher, not on the context.
    selectedListener = selectorView->AddEventListener(MultiFriendSelectorEntryEvent::SELECTED,
                                                      [this](const Flash::Event& event) { OnFriendSelected(event); });
    unselectedListener = selectorView->AddEventListener(
        MultiFriendSelectorEntryEvent::UNSELECTED, [this](const Flash::Event& event) { OnFriendUnselected(event); });
    SetFriendEntries();
}

// Takes off what OnRegister added, using the stored ids, since the listeners capture this
// mediator.
void MultiFriendSelectorViewMediator::OnRemove()
{
    if (selectorView == nullptr)
        return;
    if (selectorView->GetCloseButton() != nullptr)
        selectorView->GetCloseButton()->RemoveEventListener(Flash::TouchEvent::UP, closeListener);
    if (selectorView->GetSendButton() != nullptr)
        selectorView->GetSendButton()->RemoveEventListener(Flash::TouchEvent::UP, sendListener);
    selectorView->RemoveEventListener(MultiFriendSelectorEntryEvent::SELECTED, selectedListener);
    selectorView->RemoveEventListener(MultiFriendSelectorEntryEvent::UNSELECTED, unselectedListener);
}

void MultiFriendSelectorViewMediator::SetFriendEntries()
{
    if (selectorView == nullptr)
        return;
    // The old rows go before the service is checked, so without a service the list ends up empty
    // and keeps no stale rows.
    selectorView->ClearFriendEntries();
    if (derarService == nullptr)
        return;
    const CVector<Vedozorari::CAppSocialUser> friends = FilterFriends(derarService->GetFriends());
    for (const Vedozorari::CAppSocialUser& user : friends)
    {
        // Friends whose ids are already in selectedUserIds get their tick back when the list is
        // rebuilt.
        bool selected = false;
        for (long long id : selectedUserIds)
            selected = selected || id == user.userId;
        selectorView->AddFriendEntry(user, selected);
    }
}

// Leaves out the player and returns at most FRIEND_LIMIT friends. A list within the limit keeps
// its order; a longer one is shuffled and cut.
CVector<Vedozorari::CAppSocialUser>
MultiFriendSelectorViewMediator::FilterFriends(const CVector<Vedozorari::CAppSocialUser>& friends) const
{
    const SP<Vedozorari::CAppSocialUser> player =
        derarService != nullptr ? derarService->GetCurrentSocialUser() : SP<Vedozorari::CAppSocialUser>();
    CVector<Vedozorari::CAppSocialUser> result;
    for (const Vedozorari::CAppSocialUser& user : friends)
    {
        if (player && user.userId == player->userId)
            continue;
        result.PushBack(user);
    }
    if (result.GetSize() <= FRIEND_LIMIT)
        return result;
    // Too many for one list: a fair random choice of them, in random order.
    for (int i = result.GetSize() - 1; i > 0; --i)
    {
        // Position i is swapped with a random one from 0 to i: for i = 4 the source is called with
        // 5 and gives 0 to 4. A replaced source may return something else, and then j becomes i
        // and the entry stays where it is.
        int j = RandomSource()(i + 1);
        if (j < 0 || j > i)
            j = i;
        std::swap(result[i], result[j]);
    }
    CVector<Vedozorari::CAppSocialUser> kept;
    for (int i = 0; i < FRIEND_LIMIT; ++i)
        kept.PushBack(result[i]);
    return kept;
}

void MultiFriendSelectorViewMediator::OnFriendSelected(const Flash::Event& event)
{
    selectedUserIds.PushBack(static_cast<const MultiFriendSelectorEntryEvent&>(event).userId);
}

void MultiFriendSelectorViewMediator::OnFriendUnselected(const Flash::Event& event)
{
    const long long userId = static_cast<const MultiFriendSelectorEntryEvent&>(event).userId;
    CVector<long long> kept;
    bool removed = false;
    // Copies the list without the first match only: removing 7 from 7, 9, 7 leaves 9, 7. An id
    // that is not in the list changes nothing.
    for (long long id : selectedUserIds)
    {
        if (!removed && id == userId)
        {
            removed = true;
            continue;
        }
        kept.PushBack(id);
    }
    selectedUserIds = kept;
}

void MultiFriendSelectorViewMediator::OnCloseButtonClicked(const Flash::Event&)
{
    if (selectorView != nullptr)
        selectorView->Close();
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
}

// The dialog closes and the top bar returns even if nobody is selected; the two events after that
// need at least one id. The chosen friends are dispatched before SENT, so listeners to SENT run
// after the selection has gone out.
void MultiFriendSelectorViewMediator::OnSendButtonCLicked(const Flash::Event&)
{
    if (selectorView != nullptr)
        selectorView->Close();
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    if (selectedUserIds.GetSize() == 0 || selectorView == nullptr)
        return;
    Dispatch(FriendsSelectedEvent(selectorView->GetEventType(), selectedUserIds));
    Dispatch(MultiFriendSelectorViewEvent(MultiFriendSelectorViewEvent::SENT));
}
