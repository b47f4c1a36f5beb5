#include "genericswitcher/view/playback/TimelineManager.h"

namespace GenericSwitcher
{
TimelineManager::TimelineManager(Robotlegs::ServiceLocator&) {}

TimelineManager::~TimelineManager() {}

bool TimelineManager::HasTimeline(unsigned int) const { return false; }

void TimelineManager::Update(const CTimer&) {}
} // namespace GenericSwitcher
