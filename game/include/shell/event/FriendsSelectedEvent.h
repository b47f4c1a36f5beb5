#pragma once
// The player picked friends in the friend selector, to ask for help with a collaboration or for lives.

#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class FriendsSelectedEvent : public Flash::Event
{
public:
    static constexpr CStringId FRIENDS_SELECTED_COLLABORATION{"FriendsSelectedEvent::FRIENDS_SELECTED_COLLABORATION"};
    static constexpr CStringId FRIENDS_SELECTED_ASK_LIFE{"FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE"};

    FriendsSelectedEvent(const CStringId& type, const CVector<long long>& userIds)
        : Flash::Event(type), userIds(userIds)
    {
    }

    // The selector's list; valid only during the dispatch.
    const CVector<long long>& userIds;
};
