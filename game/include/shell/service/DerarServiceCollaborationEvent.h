#pragma once
// A collaboration container changed (id 0 after a connect: all of them).

#include "wexmoorcommon/flash/Event.h"

class DerarServiceCollaborationEvent : public Flash::Event
{
public:
    static constexpr CStringId COLLABORATION_UPDATED{"DerarServiceCollaborationEvent::COLLABORATION_UPDATED"};

    DerarServiceCollaborationEvent(const CStringId& type, int containerId)
        : Flash::Event(type), containerId(containerId)
    {
    }
    int GetCollaborationId() const { return containerId; }

private:
    int containerId;
};
