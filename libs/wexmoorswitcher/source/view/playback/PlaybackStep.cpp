/*
 * Gives a playback step events about itself, one-shot delayed calls and a readable class name.
 * Timers made for a step stay in its own list, so the destructor can stop those still pending.
 */
#include "genericswitcher/view/playback/PlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace GenericSwitcher
{
PlaybackStep::PlaybackStep(bool blocking)
    : blocking(blocking), waitingForPlayer(false), heldSeconds(0.0f), releasedByQueue(false), queueListenerIds{0, 0, 0}
{
}

PlaybackStep::~PlaybackStep()
{
    // A pending action may have captured this step, so it must not fire once the step is gone.
    for (SP<Flash::Timer>& delay : delays)
    {
        if (delay)
            delay->Stop();
    }
}

void PlaybackStep::DispatchStepEvent(const CStringId& type) { DispatchEvent(PlaybackStepEvent(type, *this)); }

void PlaybackStep::CreateDelayedExecution(float seconds, const std::function<void()>& action)
{
    // Fired delays are dropped first, so a step that waits many times keeps a short list.
    for (int i = delays.GetSize() - 1; i >= 0; --i)
    {
        // Walking backwards is what makes the removal work: the element moved into slot i comes
        // from the end and has already been looked at.
        if (delays[i]->IsStopped())
        {
            delays.RemoveElementReplaceWithLast(i);
            delays.GetData()[delays.GetSize()] = SP<Flash::Timer>();
        }
    }
    Flash::TimerManager& manager = timers != nullptr ? *timers : Flash::TimerManager::Get();
    delays.PushBack(manager.CreateDelayedExecution(seconds, action, Flash::Timer::REPEAT_NONE));
}

const char* PlaybackStep::GetStepName() const
{
    // Demangled once per class; the names live as long as the process.
    static std::unordered_map<const std::type_info*, std::string> names;
    const std::type_info& type = typeid(*this);
    auto found = names.find(&type);
    if (found == names.end())
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        // The name is copied into the map, so the demangled buffer can be freed next. If
        // demangling fails, the raw type name is stored instead.
        found = names.emplace(&type, status == 0 && demangled != nullptr ? demangled : type.name()).first;
        std::free(demangled);
    }
    // The pointer stays valid because entries are never erased and a rehash does not move them.
    return found->second.c_str();
}
} // namespace GenericSwitcher
