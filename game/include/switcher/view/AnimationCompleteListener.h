#pragma once
// Calls back when a named transformation track reaches a given time (usually its length).
// The creator sets the trigger time, adds the listener to the track's clock and removes it
// when the callback arrives.

#include "core/animation/IAnimationListener.h"
#include "core/strings/CStringId.h"

#include <functional>

class CSceneObject;

class AnimationCompleteListener : public IAnimationListener
{
public:
    typedef std::function<void(const CSceneObject*, const CStringId&)> Callback;

    AnimationCompleteListener(Callback callback, const CStringId& name, const CSceneObject* object)
        : callback(std::move(callback)), animationName(name), sceneObject(object), triggerTime(0.0f), lastTime(0.0f)
    {
    }

    // The callback may release this listener: it runs on a copy, and nothing of the listener
    // is read after it.
    void Animated(float, float to) override
    {
        lastTime = to;
        if (to < triggerTime || !callback)
            return;
        const Callback call = callback;
        const CStringId name = animationName;
        call(sceneObject, name);
    }
    void UpdateAnimation() override {}

    void SetTriggerTime(float time) { triggerTime = time; }
    float GetTriggerTime() const { return triggerTime; }
    float GetLastTime() const { return lastTime; }

private:
    Callback callback;
    CStringId animationName;
    const CSceneObject* sceneObject;
    float triggerTime;
    float lastTime;
};
