#pragma once
// One animation of the level screen: started by the playback queue, it later tells the queue
// on its own dispatcher that it has finished (PlaybackStepEvent). A blocking step runs alone.

#include "wexmoorcommon/flash/EventDispatcher.h"

namespace GenericSwitcher
{
class PlaybackStep : public Flash::EventDispatcher
{
public:
    explicit PlaybackStep(bool blocking = false) : blocking(blocking) {}
    ~PlaybackStep() override {}

    bool IsBlocking() const { return blocking; }
    // Called once by the queue when the step's turn comes.
    virtual void Start() {}

private:
    bool blocking;
};
} // namespace GenericSwitcher
