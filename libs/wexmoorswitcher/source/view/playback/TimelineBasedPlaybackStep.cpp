/*
 * Queues tweens on timelines that a shared manager keeps by id. Adding a tween finds or creates
 * the timeline of that id and appends to it, so tweens under one id play one after another.
 */
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"

#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/View.h"

namespace GenericSwitcher
{
// Timelines made here share one track name, so a later timeline on the same object takes over the
// existing track instead of adding a second.
const CStringId TimelineBasedPlaybackStep::DYNAMIC_TWEEN_ANIMATION_NAME("DynamicTweenTransformationAnimation");

TimelineBasedPlaybackStep::TimelineBasedPlaybackStep(TimelineManager& timelineManager, bool blocking)
    : PlaybackStep(blocking), timelineManager(timelineManager)
{
}

bool TimelineBasedPlaybackStep::HasTimeline(unsigned int id) const { return timelineManager.HasTimeline(id); }

SP<Timeline> TimelineBasedPlaybackStep::GetTimeline(unsigned int id, const SP<ManagedSceneObject>& object)
{
    // An id already in use keeps its timeline and that timeline's object; the object passed in is
    // then ignored.
    SP<Timeline> timeline = timelineManager.GetTimeline(id);
    if (timeline.IsNull())
    {
        timeline = SP<Timeline>(new Timeline(object, DYNAMIC_TWEEN_ANIMATION_NAME));
        timelineManager.SetTimeline(id, timeline);
    }
    return timeline;
}

// The timeline gets a plain pointer here and shares no ownership, so the object must outlive it.
SP<Timeline> TimelineBasedPlaybackStep::GetTimeline(unsigned int id, CSceneObject& object)
{
    SP<Timeline> timeline = timelineManager.GetTimeline(id);
    if (timeline.IsNull())
    {
        timeline = SP<Timeline>(new Timeline(object, DYNAMIC_TWEEN_ANIMATION_NAME));
        timelineManager.SetTimeline(id, timeline);
    }
    return timeline;
}

void TimelineBasedPlaybackStep::AddTween(unsigned int id, Robotlegs::View& view,
                                         const SP<ITweenTransformationAnimation>& tween)
{
    AddTween(id, view.GetManagedSceneObject(), tween);
}

void TimelineBasedPlaybackStep::AddTween(unsigned int id, const SP<ManagedSceneObject>& object,
                                         const SP<ITweenTransformationAnimation>& tween)
{
    // Appending to an idle timeline starts it at once, so the tween's start callback can run
    // before this returns.
    GetTimeline(id, object)->Append(tween);
}

void TimelineBasedPlaybackStep::AddTween(unsigned int id, CSceneObject& object,
                                         const SP<ITweenTransformationAnimation>& tween)
{
    GetTimeline(id, object)->Append(tween);
}
} // namespace GenericSwitcher
