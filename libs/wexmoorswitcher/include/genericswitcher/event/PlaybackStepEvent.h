#pragma once
// A playback step has finished (and may be dropped), or is to be dropped.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class PlaybackStep;

class PlaybackStepEvent : public Flash::Event
{
public:
    static constexpr CStringId COMPLETE{"GenericSwitcher::PlaybackStepEvent::COMPLETE"};
    static constexpr CStringId COMPLETE_AND_DESTROY{"GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY"};
    static constexpr CStringId DESTROY{"GenericSwitcher::PlaybackStepEvent::DESTROY"};

    PlaybackStepEvent(const CStringId& type, PlaybackStep& playbackStep)
        : Flash::Event(type), playbackStep(playbackStep)
    {
    }

    PlaybackStep& GetPlaybackStep() const { return playbackStep; }

    PlaybackStep& playbackStep;
};
} // namespace GenericSwitcher
