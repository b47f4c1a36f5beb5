#pragma once
// What the game services announce about the backend's state, without payload: the shell copies
// the new state into its models and hands it on to the screens.

#include "wexmoorcommon/flash/Event.h"

class DerarServiceEvent : public Flash::Event
{
public:
    static constexpr CStringId INITIALISATION_COMPLETE{"DerarServiceEvent::INITIALISATION_COMPLETE"};
    static constexpr CStringId TOPLISTS_UPDATED{"DerarServiceEvent::TOPLISTS_UPDATED"};
    static constexpr CStringId FRIEND_PROGRESSION_UPDATED{"DerarServiceEvent::FRIEND_PROGRESSION_UPDATED"};
    static constexpr CStringId BOOSTERS_UPDATED{"DerarServiceEvent::BOOSTERS_UPDATED"};
    static constexpr CStringId CURRENCIES_UPDATED{"DerarServiceEvent::CURRENCIES_UPDATED"};
    static constexpr CStringId STATE_OUT_OF_SYNC{"DerarServiceEvent::STATE_OUT_OF_SYNC"};
    static constexpr CStringId LIVES_UPDATED{"DerarServiceEvent::LIVES_UPDATED"};
    static constexpr CStringId LEVELS_UPDATED{"DerarServiceEvent::LEVELS_UPDATED"};
    // The levels' descriptions were replaced (a kept level file passed its check after the start).
    static constexpr CStringId LEVEL_DATA_REPLACED{"DerarServiceEvent::LEVEL_DATA_REPLACED"};
    static constexpr CStringId COLLECTION_STATUS_CHANGED{"DerarServiceEvent::COLLECTION_STATUS_CHANGED"};
    static constexpr CStringId COLLECTIBLES_UPDATED{"DerarServiceEvent::COLLECTIBLES_UPDATED"};
    static constexpr CStringId COLLABORATION_PURCHASED{"DerarServiceEvent::COLLABORATION_PURCHASED"};
    static constexpr CStringId LIFE_FLOW_STARTED{"DerarServiceEvent::LIFE_FLOW_STARTED"};
    static constexpr CStringId LIFE_SENT{"DerarServiceEvent::LIFE_SENT"};
    static constexpr CStringId COLLABORATION_FLOW_STARTED{"DerarServiceEvent::COLLABORATION_FLOW_STARTED"};
    static constexpr CStringId COLLABORATION_FLOW_FINISHED{"DerarServiceEvent::COLLABORATION_FLOW_FINISHED"};

    explicit DerarServiceEvent(const CStringId& type) : Flash::Event(type) {}
};
