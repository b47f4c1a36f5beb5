#pragma once
// The playback queue began playing steps, or has played them all.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class PlaybackQueueEvent : public Flash::Event
{
public:
    static constexpr CStringId PLAYBACK_STARTED{"GenericSwitcher::PlaybackQueueEvent::PLAYBACK_STARTED"};
    static constexpr CStringId PLAYBACK_ENDED{"GenericSwitcher::PlaybackQueueEvent::PLAYBACK_ENDED"};

    explicit PlaybackQueueEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
