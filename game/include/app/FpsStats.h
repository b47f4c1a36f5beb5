#pragma once
// Frame-rate figures of the statistics overlay: a frame rate smoothed over the last frames and
// the lowest rate of a window of about five seconds, which restarts at every new low.

#include "core/containers/CStaticVector.h"

class CTimer;

class FpsStats
{
public:
    static const int MAX_FRAMES = 64;
    static const int WINDOW_MILLISECONDS = 5000;

    void Update(const CTimer& timer);
    // Frames per second over the last min(frames, held) frame times; 0 without any.
    float GetSmoothedFps(int frames) const;
    float GetLowestFps() const { return lowestFps; }

private:
    CStaticVector<float, MAX_FRAMES> frameTimes;
    float lowestFps = 0.0f;
    int windowMilliseconds = 0;
};
