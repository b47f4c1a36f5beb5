#pragma once
// The playback clock of every animation kind: a time within a length its owner supplies on
// each call (seconds for transformation tracks, frames for bone animations), a speed, a
// direction, a loop budget and listeners that hear every stretch of time it passes.

#include "core/containers/CVector.h"

class IAnimationListener;

class CAnimation
{
public:
    enum
    {
        STATE_PLAYING = 0,
        STATE_STOPPED = 2, // any state but playing holds the time
    };
    enum
    {
        DIRECTION_FORWARDS = 0,
        DIRECTION_BACKWARDS = 1,
    };
    enum
    {
        LOOP_ENDLESS = -1,
    };

    CAnimation();
    ~CAnimation();

    // The listener list is not copied with a clock.
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    // A stopped clock takes the start time (the end when backwards from 0) and its loop budget;
    // a running one keeps both. A length of 0 or less stops it at 0.
    void Start(float startTime, float length);
    // True when the time changed.
    bool Update(float dt, float length);
    // Clamped to the length; the end of a looping clock is its start.
    void SetTime(float time, float length);
    // Tells every listener that the clock moved from one time to another.
    void Trigger(float from, float to);

    // Duplicates are allowed; listeners are not owned.
    void AddListener(IAnimationListener* listener);
    // The first occurrence; the last listener takes its place.
    void RemoveListener(IAnimationListener* listener);

    bool IsLooping() const { return remainingLoops > 0 || remainingLoops == LOOP_ENDLESS; }

    float time;
    float speed;
    int state;
    int direction;
    // Repetitions after the first pass that Start grants; -1 endless.
    int loopCount;
    int remainingLoops;

private:
    // Notifies the wraps of a step that passes the end at least once (forwards; backwards
    // mirrors it) and returns the time after them.
    float WrapForwards(float newTime, float length);
    float WrapBackwards(float newTime, float length);
    void CountLoop();

    CVector<IAnimationListener*>* listeners;
};
