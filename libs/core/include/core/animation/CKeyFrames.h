#pragma once
// A track of animated values at key times, sorted by time. Evaluation keeps no state, so one
// track serves any number of objects; the easing of a segment belongs to its first key.

#include "core/animation/CTween.h"
#include "core/animation/CTweenFunctions.h"
#include "core/containers/CVector.h"
#include "core/math/Lerp.h"

#include <cmath>

enum EKeyFramesRepeatType : int
{
    KEY_FRAMES_REPEAT_HOLD = 0, // times outside the keys take the nearest end key's value
    KEY_FRAMES_REPEAT_WRAP = 1, // times wrap into the key range
};

template <typename T, typename TTime>
class CKeyFrames
{
public:
    struct SKeyFrame
    {
        CTween::FEase tweenFunction = nullptr;
        CTween::EEaseMode easeMode = CTween::EASE_MODE_DEFAULT;
        TTime time = TTime();
        T value = T();
    };

    explicit CKeyFrames(const T& defaultValue)
        : defaultTweenFunction(CTweenFunctions::Linear)
        , defaultValue(defaultValue)
        , repeatType(KEY_FRAMES_REPEAT_HOLD)
        , defaultEaseMode(CTween::EASE_MODE_IN)
    {
    }

    // A null function and EASE_MODE_DEFAULT take the track's defaults. A key at a time that
    // already has one replaces only that key's value.
    void AddKeyFrame(TTime time, const T& value, CTween::FEase tweenFunction, CTween::EEaseMode easeMode)
    {
        SKeyFrame key;
        key.tweenFunction = tweenFunction ? tweenFunction : defaultTweenFunction;
        key.easeMode = easeMode == CTween::EASE_MODE_DEFAULT ? defaultEaseMode : easeMode;
        key.time = time;
        key.value = value;
        for (int i = 0; i < keys.GetSize(); ++i)
        {
            if (keys[i].time == time)
            {
                keys[i].value = value;
                return;
            }
            if (keys[i].time > time)
            {
                keys.Insert(i, key);
                return;
            }
        }
        keys.PushBack(key);
    }

    // The keys around time and the fraction t between them.
    void GetKeyFrames(TTime time, int& from, int& to, float& t, EKeyFramesRepeatType repeat) const
    {
        const int n = keys.GetSize();
        if (n == 0)
        {
            from = to = 0;
            t = 0.0f;
            return;
        }
        if (n >= 2 && repeat == KEY_FRAMES_REPEAT_WRAP)
        {
            const TTime first = keys[0].time;
            const TTime span = keys[n - 1].time - first;
            if (span <= 0)
            {
                time = 0;
            }
            else
            {
                TTime f = static_cast<TTime>(std::fmod(static_cast<double>(time - first), static_cast<double>(span)));
                // An exact multiple of the span lands on the last key; time 0 on the first.
                if (f == 0 && time != 0)
                    f = span;
                if (f < 0)
                    f = f + span;
                time = f + first;
            }
        }
        from = 0;
        to = n - 1;
        bool toFound = false;
        for (int i = 0; i < n; ++i)
        {
            if (keys[i].time <= time)
                from = i;
            if (!toFound && keys[i].time >= time)
            {
                to = i;
                toFound = true;
            }
        }
        if (from != to)
            t = static_cast<float>((time - keys[from].time) / (keys[to].time - keys[from].time));
        else
            t = 0.0f;
    }

    T GetValue(TTime time) const
    {
        if (keys.GetSize() == 0)
            return defaultValue;
        int from;
        int to;
        float t;
        GetKeyFrames(time, from, to, t, repeatType);
        if (from == to)
            return keys[from].value;
        const float s = CTween::Tween(t, keys[from].tweenFunction, keys[from].easeMode);
        return Math::Lerp<T>(keys[from].value, keys[to].value, s);
    }

    // The last key's time, 0 without keys.
    TTime GetLastTime() const { return keys.GetSize() > 0 ? keys[keys.GetSize() - 1].time : TTime(); }

    const CVector<SKeyFrame>& GetKeys() const { return keys; }
    void SetRepeatType(EKeyFramesRepeatType type) { repeatType = type; }
    EKeyFramesRepeatType GetRepeatType() const { return repeatType; }

private:
    CTween::FEase defaultTweenFunction;
    T defaultValue;
    EKeyFramesRepeatType repeatType;
    CTween::EEaseMode defaultEaseMode;
    CVector<SKeyFrame> keys;
};
