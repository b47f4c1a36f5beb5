#pragma once
// The frame time handed to every update: seconds since the timer started and the seconds the
// current frame lasted. While frozen neither moves, so whatever is driven by it holds still.

class CTimer
{
public:
    CTimer();

    // Begins a frame that lasted frameSeconds.
    void Advance(float frameSeconds);

    void SetFrozen(bool frozen);
    bool IsFrozen() const { return frozen; }

    // Seconds since start.
    double GetTime() const { return time; }
    // Seconds of the current frame; 0 while frozen.
    float GetFrameTime() const { return frozen ? 0.0f : frameTime; }

private:
    double time;
    float frameTime;
    bool frozen;
};
