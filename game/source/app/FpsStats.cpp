/*
 * Keeps the latest frame times, at most MAX_FRAMES, and a recent lowest rate.
 */
#include "app/FpsStats.h"

#include "core/platform/CTimer.h"

void FpsStats::Update(const CTimer& timer)
{
    const float step = timer.GetFrameTime();
    if (frameTimes.GetSize() == MAX_FRAMES)
        frameTimes.RemoveElement(0);
    frameTimes.PushBack(step);

    windowMilliseconds += static_cast<int>(step * 1000.0f);
    // A zero step (a frozen timer) has no rate and is never a new low.
    const float fps = step > 0.0f ? 1.0f / step : 0.0f;
    // A lower rate replaces the low and restarts the window. When the window runs out, the current
    // rate takes over, so an old dip is forgotten.
    if (windowMilliseconds >= WINDOW_MILLISECONDS || (step > 0.0f && fps < lowestFps))
    {
        windowMilliseconds = 0;
        lowestFps = fps;
    }
}

float FpsStats::GetSmoothedFps(int frames) const
{
    const int held = frameTimes.GetSize();
    if (held == 0 || frames < 1)
        return 0.0f;
    const int used = frames < held ? frames : held;
    float sum = 0.0f;
    for (int i = held - used; i < held; ++i)
        sum += frameTimes[i];
    // Averages times, not rates: 0.01 and 0.03 seconds give 50, not 66.7.
    const float mean = sum / static_cast<float>(used);
    return mean > 0.0f ? 1.0f / mean : 0.0f;
}
