#pragma once
// Building blocks for playback tests and benchmarks: a locator with a recording context
// dispatcher, and a step whose start and end are scripted by the test.

#include "genericswitcher/event/PlaybackQueueEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/playback/PlaybackStep.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <functional>
#include <string>
#include <vector>

namespace GenericSwitchertest
{
// The context's dispatcher and a log the steps and queue events write to.
struct PlaybackContext
{
    PlaybackContext()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        dispatcher.AddEventListener(GenericSwitcher::PlaybackQueueEvent::PLAYBACK_STARTED,
                                    [this](const Flash::Event&) { log.push_back("STARTED"); });
        dispatcher.AddEventListener(GenericSwitcher::PlaybackQueueEvent::PLAYBACK_ENDED,
                                    [this](const Flash::Event&) { log.push_back("ENDED"); });
    }
    Robotlegs::ServiceLocator locator;
    Flash::EventDispatcher dispatcher;
    std::vector<std::string> log;
};

// Logs "start NAME" and runs onStart, if given, inside Start. The test ends it with the
// public finishers.
class ScriptedStep : public GenericSwitcher::PlaybackStep
{
public:
    ScriptedStep(std::vector<std::string>& log, std::string name, bool blocking = false,
                 std::function<void(ScriptedStep&)> onStart = {})
        : GenericSwitcher::PlaybackStep(blocking), log(log), name(std::move(name)), onStart(std::move(onStart))
    {
    }
    ~ScriptedStep() override
    {
        if (alive != nullptr)
            *alive = false;
    }

    void Start() override
    {
        log.push_back("start " + name);
        if (onStart)
            onStart(*this);
    }
    void CompleteAndDestroy() { DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY); }
    void Complete() { DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE); }
    void Destroy() { DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::DESTROY); }
    void WaitForPlayer(bool waiting) { SetWaitingForPlayer(waiting); }
    void Delay(float seconds, const std::function<void()>& action) { CreateDelayedExecution(seconds, action); }

    std::vector<std::string>& log;
    std::string name;
    std::function<void(ScriptedStep&)> onStart;
    // Set false by the destructor when given.
    bool* alive = nullptr;
};
} // namespace GenericSwitchertest
