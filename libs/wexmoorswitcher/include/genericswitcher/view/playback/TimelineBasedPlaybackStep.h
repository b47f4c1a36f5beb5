#pragma once
// The playback step that moves scene objects with tweens: each tween goes behind those already
// on its object's timeline. The step learns that its animation is over only through the
// tweens' callbacks.

#include "core/base/SP.h"
#include "genericswitcher/view/playback/PlaybackStep.h"

class CSceneObject;
class ManagedSceneObject;

namespace Robotlegs
{
class View;
}

namespace GenericSwitcher
{
class ITweenTransformationAnimation;
class Timeline;
class TimelineManager;

class TimelineBasedPlaybackStep : public PlaybackStep
{
public:
    explicit TimelineBasedPlaybackStep(TimelineManager& timelineManager, bool blocking = false);

    bool HasTimeline(unsigned int id) const;
    // The id's timeline, made for the object when the id has none. An existing timeline is
    // returned unchanged, even one made for another object.
    SP<Timeline> GetTimeline(unsigned int id, const SP<ManagedSceneObject>& object);
    SP<Timeline> GetTimeline(unsigned int id, CSceneObject& object);

    void AddTween(unsigned int id, Robotlegs::View& view, const SP<ITweenTransformationAnimation>& tween);
    void AddTween(unsigned int id, const SP<ManagedSceneObject>& object,
                  const SP<ITweenTransformationAnimation>& tween);
    void AddTween(unsigned int id, CSceneObject& object, const SP<ITweenTransformationAnimation>& tween);

    TimelineManager& GetTimelineManager() const { return timelineManager; }

    // The track name every timeline plays its tweens as.
    static const CStringId DYNAMIC_TWEEN_ANIMATION_NAME;

protected:
    TimelineManager& timelineManager;
};
} // namespace GenericSwitcher
