#pragma once
// Keeps the window's frames to one per display refresh (one per two below 31 frames per
// second). With vsync the driver paces presenting and nothing is added; without it, when the
// driver accepts vsync but does not wait, or after a frame that presented nothing, the host
// sleeps to the rate.

class CFramePacer
{
public:
    // Frames it takes to conclude that vsync does not pace.
    static constexpr int VSYNC_TRIAL_FRAMES = 30;

    // Refreshes per second of the display, refreshes per frame, and whether the driver
    // accepted that interval.
    CFramePacer(int refreshRate, int frameInterval, bool vsync);

    // Seconds to sleep before the frame that would start at now.
    double GetDelay(double now) const;
    // A frame starts now, after its delay.
    void FrameStarted(double now);
    // Whether the frame that started last presented a picture; one that did not was not held
    // back by vsync.
    void FramePresented(bool presented);

    double GetPeriod() const { return period; }
    bool IsPacedByVsync() const { return vsync; }

private:
    double period;
    bool vsync;
    double nextFrame;
    double trialStart;
    int trialFrames;
    bool started;
    bool presented;
};
