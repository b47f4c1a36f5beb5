/*
 * Starts named effects for one object and sends an event when each has ended, keeping at most one
 * tracked effect per name. PlayEffect stores the player's handle and a running flag under the
 * name; Update polls the running ones, drops those that ended and then notifies listeners. An
 * effect that fails to start takes the same route, so its end is reported from Update and not from
 * inside PlayEffect.
 */
#include "genericswitcher/view/animation/EffectController.h"

#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/view/animation/IEffectPlayer.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

namespace GenericSwitcher
{
namespace
{
// 20 entries rounded up to a prime number of buckets.
const int NAME_BUCKETS = 23;
} // namespace

EffectController::EffectController(IEffectPlayer* effects, CSceneObject* object, Flash::EventDispatcher& dispatcher,
                                   const std::weak_ptr<int>& lifetime)
    : effects(effects)
    , object(object)
    , dispatcher(dispatcher)
    , handles(&HashName, NAME_BUCKETS, true)
    , running(&HashName, NAME_BUCKETS, true)
    , lifetime(lifetime)
{
}

// Kills what is left without sending events. Failed starts are stored with handle 0, which
// EffectsPlayer ignores as unknown.
EffectController::~EffectController()
{
    if (effects == nullptr)
        return;
    for (int i = 0; i < handles.GetSize(); ++i)
        effects->KillEffect(handles.GetEntry(i).value);
}

int EffectController::PlayEffect(const CStringId& name, const Math::CVector2f& position, float depth, int layer)
{
    // A restart kills the old effect without reporting its end. The flag is only set for a nonzero
    // handle from an existing player, so effects needs no null check here.
    if (IsEffectRunning(name))
    {
        effects->KillEffect(*handles.Get(name));
        running.Set(name, false);
    }
    const int handle = effects != nullptr ? effects->CreateEffect(name, position, layer, object, depth) : 0;
    handles.Set(name, handle);
    // Handle 0 stands for not started. It is also what a missing player yields, so the test
    // short-circuits before the null pointer is used.
    const bool started = handle != 0 && effects->IsEffectRunning(handle);
    running.Set(name, started);
    if (!started)
    {
        // Whoever waits for its end must not wait for ever.
        failed.PushBack(name);
        bool reported = false;
        for (const CStringId& missing : reportedMissing)
            reported = reported || missing == name;
        if (!reported)
        {
            reportedMissing.PushBack(name);
            CLog::Error("AnimationController: effect 0x%08X did not start at object 0x%08X; it ends at once",
                        name.GetId(), object != nullptr ? object->GetName().GetId() : 0u);
        }
    }
    return handle;
}

// Answers from the stored flag: an effect that has just ended still counts as running until the
// next Update.
bool EffectController::IsEffectRunning(const CStringId& name) const
{
    const bool* flag = running.Get(name);
    return flag != nullptr && *flag;
}

void EffectController::Update(float)
{
    // Names are collected first and removed afterwards, since removing entries while walking the
    // table by index would disturb the walk.
    ended.Clear();
    for (int i = 0; i < running.GetSize(); ++i)
    {
        if (!running.GetEntry(i).value)
            continue;
        const int* handle = handles.Get(running.GetEntry(i).key);
        if (handle == nullptr || !effects->IsEffectRunning(*handle))
            ended.PushBack(running.GetEntry(i).key);
    }
    for (const CStringId& name : failed)
    {
        // Unless it was started again since.
        if (!IsEffectRunning(name))
            ended.PushBack(name);
    }
    failed.Clear();
    for (const CStringId& name : ended)
    {
        // Removed before any listener is called, so a listener that starts the same name again
        // gets fresh entries that nothing here erases.
        handles.Remove(name);
        running.Remove(name);
    }
    // A listener may start effects (and so change the lists) or destroy the controller.
    for (int i = 0; i < ended.GetSize(); ++i)
    {
        // The list is a member too, so the loop must not read it again once the controller is
        // gone.
        if (!Report(ended[i]))
            return;
    }
}

bool EffectController::Report(const CStringId& name)
{
    if (!dispatcher.HasEventListener(AnimationControllerEvent::EFFECT_COMPLETE))
        return true;
    const std::weak_ptr<int> alive = lifetime;
    dispatcher.DispatchEvent(AnimationControllerEvent(AnimationControllerEvent::EFFECT_COMPLETE, object, name));
    return !alive.expired();
}
} // namespace GenericSwitcher
