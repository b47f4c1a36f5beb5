#include "platform/CFramePacer.h"

#include "core/base/CLog.h"

CFramePacer::CFramePacer(int refreshRate, int frameInterval, bool vsync)
    : period((frameInterval > 0 ? frameInterval : 1) / static_cast<double>(refreshRate > 0 ? refreshRate : 60))
    , vsync(vsync)
    , nextFrame(0.0)
    , trialStart(0.0)
    , trialFrames(0)
    , started(false)
    , presented(true)
{
}

double CFramePacer::GetDelay(double now) const
{
    if ((vsync && presented) || !started || now >= nextFrame)
        return 0.0;
    return nextFrame - now;
}

void CFramePacer::FramePresented(bool wasPresented) { presented = wasPresented; }

void CFramePacer::FrameStarted(double now)
{
    if (!started)
    {
        started = true;
        trialStart = now;
        nextFrame = now + period;
        return;
    }
    if (vsync)
    {
        // Some drivers accept an interval and then present at once: measure before trusting.
        if (++trialFrames == VSYNC_TRIAL_FRAMES)
        {
            if (now - trialStart < VSYNC_TRIAL_FRAMES * period * 0.5)
            {
                vsync = false;
                CLog::Info("window: presenting does not wait for the display; frames are paced by sleeping");
            }
        }
        nextFrame = now + period;
        return;
    }
    // A frame that ran late starts the schedule afresh instead of rushing to catch up.
    nextFrame += period;
    if (nextFrame < now)
        nextFrame = now + period;
}
