#include "genericswitcher/view/playback/TimelineManager.h"

#include "genericswitcher/view/playback/Timeline.h"

#include <vector>

namespace GenericSwitcher
{
TimelineManager::TimelineManager(Robotlegs::ServiceLocator&) : timelines(&PassThruHashFunction, 128, true) {}

TimelineManager::~TimelineManager() {}

void TimelineManager::Clear()
{
    // Taken out of the map first: what a timeline holds may reach the manager as it goes.
    std::vector<SP<Timeline>> released;
    for (int i = 0; i < timelines.GetSize(); ++i)
    {
        released.push_back(timelines.GetEntry(i).value);
        timelines.GetEntry(i).value = SP<Timeline>();
    }
    timelines.Clear();
}

bool TimelineManager::HasTimeline(unsigned int id) const { return timelines.Exists(id); }

SP<Timeline> TimelineManager::GetTimeline(unsigned int id) const
{
    const SP<Timeline>* timeline = timelines.Get(id);
    return timeline != nullptr ? *timeline : SP<Timeline>();
}

void TimelineManager::SetTimeline(unsigned int id, SP<Timeline>& timeline)
{
    // A live timeline that is replaced ends its tweens first: a step waiting on their
    // callbacks (a falling piece's drop) would otherwise wait for ever.
    const SP<Timeline>* existing = timelines.Get(id);
    if (existing != nullptr && existing->Get() != timeline.Get() && !(*existing)->IsFinished())
    {
        const SP<Timeline> replaced = *existing;
        replaced->CompleteAll();
    }
    timelines.Set(id, timeline);
}

void TimelineManager::Update(const CTimer& timer)
{
    // A copy of the timelines of this pass: tween callbacks may add timelines (and so move
    // the map's entries); those wait for the next update.
    const int count = timelines.GetSize();
    for (int i = 0; i < count; ++i)
        updating.PushBack(timelines.GetEntry(i).value);
    for (int i = 0; i < count; ++i)
        updating[i]->Update(timer);
    for (int i = 0; i < timelines.GetSize(); ++i)
    {
        if (timelines.GetEntry(i).value->IsFinished())
            finishedIds.PushBack(timelines.GetEntry(i).key);
    }
    for (unsigned int id : finishedIds)
        timelines.Remove(id);
    for (SP<Timeline>& timeline : updating)
        timeline = SP<Timeline>();
    updating.Clear();
    finishedIds.Clear();
}
} // namespace GenericSwitcher
