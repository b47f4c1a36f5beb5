#pragma once
// Collects a banner, its hold time and the callback for when it has slid out, and starts the
// slide-in scene.

#include "core/base/SP.h"

#include <functional>
#include <memory>

class ManagedSceneObject;
class SlideInScene;

namespace Flash
{
class TimerManager;
}

namespace GenericSwitcher
{
class TimelineBasedPlaybackStep;
}

class SlideInSceneBuilder
{
public:
    static constexpr float DEFAULT_HOLD_TIME = 2.0f;
    static const std::function<void()> DEFAULT_CALLBACK;

    struct Data
    {
        SP<ManagedSceneObject> sceneObject;
        // Seconds on the timer manager between sliding in and sliding out.
        float holdTime = DEFAULT_HOLD_TIME;
        std::function<void()> callback = DEFAULT_CALLBACK;
    };

    SlideInSceneBuilder& SetSceneObject(const SP<ManagedSceneObject>& banner)
    {
        data.sceneObject = banner;
        return *this;
    }

    // The scene, already sliding in.
    std::shared_ptr<SlideInScene> Build(Flash::TimerManager& timerManager,
                                        GenericSwitcher::TimelineBasedPlaybackStep& step) const;

    Data data;
};
