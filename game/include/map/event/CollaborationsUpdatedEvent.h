#pragma once
// The collaboration locks changed; the event carries its own copy of the list.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class MapCollaboration;

class CollaborationsUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId COLLABORATIONS_UPDATED{"CollaborationsUpdatedEvent::COLLABORATIONS_UPDATED"};

    explicit CollaborationsUpdatedEvent(const CVector<SP<MapCollaboration>>& collaborations)
        : Flash::Event(COLLABORATIONS_UPDATED), collaborations(collaborations)
    {
    }

    const CVector<SP<MapCollaboration>>& GetCollaborations() const { return collaborations; }

private:
    CVector<SP<MapCollaboration>> collaborations;
};
