/*
 * Moves a playback clock along a length in either direction, with optional looping, and tells
 * listeners which stretch of time was passed. Update first calls the listeners' per-frame hook,
 * then computes the new time and hands a looping overrun to WrapForwards or WrapBackwards, which
 * split the step where it crosses an end. Update writes the time field only after those calls, so
 * listeners still see the old position while they run. The length is an argument of each call that
 * needs it, so callers must pass a consistent one.
 */
#include "core/animation/CAnimation.h"

#include "core/animation/IAnimationListener.h"
#include "core/base/CLog.h"

#include <cmath>

namespace
{
// Beyond this many wraps in one update the rest are folded into one: a step that is huge
// against the length would otherwise keep the frame busy for ages, or for ever once the
// subtraction no longer changes the float.
const int MAX_WRAPS_PER_UPDATE = 1000;
} // namespace

CAnimation::CAnimation()
    : time(0.0f)
    , speed(1.0f)
    , state(STATE_STOPPED)
    , direction(DIRECTION_FORWARDS)
    , loopCount(LOOP_ENDLESS)
    , remainingLoops(LOOP_ENDLESS)
    , listeners(nullptr)
{
}

CAnimation::~CAnimation()
{
    delete listeners;
    listeners = nullptr;
}

// Only a stopped clock takes the start time and a fresh loop count; in any other state it goes on
// from where it was.
void CAnimation::Start(float startTime, float length)
{
    if (length <= 0.0f)
    {
        time = 0.0f;
        state = STATE_STOPPED;
        return;
    }
    // Played backwards, 0 is where the run ends, so a start at 0 moves to the far end.
    if (startTime == 0.0f && direction == DIRECTION_BACKWARDS)
        startTime = length;
    if (state == STATE_STOPPED)
    {
        remainingLoops = loopCount;
        time = startTime;
    }
    state = STATE_PLAYING;
}

// Leaves zero and negative counts alone, so a spent count stays at 0.
void CAnimation::CountLoop()
{
    if (remainingLoops >= 1)
        --remainingLoops;
}

// With time 0.8, newTime 1.3 and length 1.0 this counts one loop, reports 0.8 to 1.0, then 0 to
// 0.3, and returns 0.3.
float CAnimation::WrapForwards(float newTime, float length)
{
    float from = time;
    int wraps = 0;
    do
    {
        if (++wraps > MAX_WRAPS_PER_UPDATE)
        {
            // By now newTime has already lost one length per earlier pass, so this counts only the
            // whole lengths still left.
            const double rest = std::floor(static_cast<double>(newTime) / length);
            for (double i = 0; i < rest && remainingLoops >= 1; ++i)
                CountLoop();
            newTime = static_cast<float>(std::fmod(static_cast<double>(newTime), static_cast<double>(length)));
            if (newTime >= length)
                newTime = 0.0f;
            Trigger(from, length);
            break;
        }
        CountLoop();
        Trigger(from, length);
        newTime -= length;
        from = 0.0f;
    } while (newTime >= length);
    Trigger(0.0f, newTime);
    return newTime;
}

float CAnimation::WrapBackwards(float newTime, float length)
{
    float from = time;
    int wraps = 0;
    do
    {
        if (++wraps > MAX_WRAPS_PER_UPDATE)
        {
            // Rounded up because a partial length below 0 also needs a wrap: -2.5 over 1.0 counts
            // 3 and folds to 0.5.
            const double rest = std::ceil(-static_cast<double>(newTime) / length);
            for (double i = 0; i < rest && remainingLoops >= 1; ++i)
                CountLoop();
            double folded = std::fmod(static_cast<double>(newTime), static_cast<double>(length));
            if (folded < 0.0)
                folded += length;
            newTime = static_cast<float>(folded);
            Trigger(from, 0.0f);
            break;
        }
        CountLoop();
        Trigger(from, 0.0f);
        newTime += length;
        from = length;
    } while (newTime < 0.0f);
    Trigger(length, newTime);
    return newTime;
}

bool CAnimation::Update(float dt, float length)
{
    // The count is read again after every call: a listener may remove itself.
    for (int i = 0; listeners && i < listeners->GetSize(); ++i)
        (*listeners)[i]->UpdateAnimation();
    if (state != STATE_PLAYING)
        return false;
    if (length <= 0.0f)
    {
        time = 0.0f;
        // With nothing to play, a count of 0 or more ends at once, while a negative one leaves the
        // clock playing.
        if (remainingLoops >= 0)
            state = STATE_STOPPED;
        return true;
    }
    const float step = dt * speed;
    // A NaN would fail the range comparisons below and end up in the time field.
    if (!std::isfinite(step) || !std::isfinite(length))
    {
        CLog::Warning("CAnimation: step %g over length %g ignored", static_cast<double>(step),
                      static_cast<double>(length));
        return false;
    }
    const bool looping = IsLooping();
    float newTime;
    if (direction != DIRECTION_BACKWARDS)
    {
        newTime = time + step;
        if (looping && newTime >= length)
            newTime = WrapForwards(newTime, length);
        else if (!looping && newTime >= length)
        {
            // Set before the trigger, so listeners told of the last stretch already find the clock
            // stopped.
            state = STATE_STOPPED;
            Trigger(time, length);
            newTime = length;
        }
        else
            Trigger(time, newTime);
    }
    else
    {
        newTime = time - step;
        if (looping && newTime < 0.0f)
            newTime = WrapBackwards(newTime, length);
        else
        {
            if (!looping && newTime < 0.0f)
            {
                state = STATE_STOPPED;
                newTime = 0.0f;
            }
            Trigger(time, newTime);
        }
    }
    if (newTime == time)
        return false;
    time = newTime;
    return true;
}

void CAnimation::SetTime(float newTime, float length)
{
    if (newTime > length)
        newTime = length;
    if (newTime < 0.0f)
        newTime = 0.0f;
    // In a loop the end is the same point as the start, matching the forward wrap at exactly
    // length.
    if (newTime == length && IsLooping())
        newTime = 0.0f;
    time = newTime;
}

void CAnimation::Trigger(float from, float to)
{
    for (int i = 0; listeners && i < listeners->GetSize(); ++i)
        (*listeners)[i]->Animated(from, to);
}

void CAnimation::AddListener(IAnimationListener* listener)
{
    if (!listeners)
        listeners = new CVector<IAnimationListener*>();
    listeners->PushBack(listener);
}

void CAnimation::RemoveListener(IAnimationListener* listener)
{
    if (!listeners)
        return;
    for (int i = 0; i < listeners->GetSize(); ++i)
    {
        if ((*listeners)[i] == listener)
        {
            // The last listener fills the gap, so order is not kept; one added twice loses a
            // single entry.
            listeners->RemoveElementReplaceWithLast(i);
            return;
        }
    }
}
