/*
 * Adds touch handlers that fall silent once their owner is gone. The owner passes a shared
 * lifetime token, each listener keeps a weak pointer to it, and the handler runs only while the
 * token still exists. AttachTouchInput makes the input component for a scene object and leaves the
 * hooking up to ListenToTouches.
 */
#include "shared/view/GuardedListeners.h"

#include "core/scene/CSceneObject.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "wexmoorcommon/flash/TouchEvent.h"

void GuardedListeners::OnRelease(GenericSwitcher::ButtonViewController* button, const std::shared_ptr<int>& lifetime,
                                 const std::function<void()>& handler)
{
    if (button == nullptr)
        return;
    // Held weakly, because a shared copy inside the listener would keep the token alive and the
    // check would never fail.
    const std::weak_ptr<int> alive = lifetime;
    button->AddEventListener(Flash::TouchEvent::UP,
                             [alive, handler](const Flash::Event&)
                             {
                                 if (!alive.expired())
                                     handler();
                             });
}

void GuardedListeners::ListenToTouches(Flash::IEventDispatcher& source, const std::shared_ptr<int>& lifetime,
                                       const std::function<void(const Flash::Event&)>& handler)
{
    const std::weak_ptr<int> alive = lifetime;
    // One handler receives all four types, so it has to look at the event to tell them apart.
    for (const CStringId& type : {Flash::TouchEvent::DOWN, Flash::TouchEvent::MOVE_INSIDE,
                                  Flash::TouchEvent::MOVE_OUTSIDE, Flash::TouchEvent::UP})
    {
        source.AddEventListener(type,
                                [alive, handler](const Flash::Event& event)
                                {
                                    if (!alive.expired())
                                        handler(event);
                                });
    }
}

GenericSwitcher::SceneObjectInput*
GuardedListeners::AttachTouchInput(CSceneObject& object, const std::shared_ptr<int>& lifetime,
                                   const std::function<void(const Flash::Event&)>& handler)
{
    GenericSwitcher::SceneObjectInput* input = new GenericSwitcher::SceneObjectInput(&object, false);
    object.SetComponent(input);
    ListenToTouches(*input, lifetime, handler);
    return input;
}
