#pragma once
// The ask button of a collaboration lock's dialog was pressed; the lock is valid while the event
// is dispatched.

#include "wexmoorcommon/flash/Event.h"

class MapCollaboration;

class CollaborationViewEvent : public Flash::Event
{
public:
    static constexpr CStringId ASK_BUTTON_CLICKED{"CollaborationViewEvent::ASK_BUTTON_CLICKED"};

    CollaborationViewEvent(const CStringId& type, const MapCollaboration& collaboration)
        : Flash::Event(type), collaboration(collaboration)
    {
    }

    const MapCollaboration& GetCollaboration() const { return collaboration; }

private:
    const MapCollaboration& collaboration;
};
