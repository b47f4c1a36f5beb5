#pragma once
// Listeners a view adds to buttons and scene inputs, which may outlive the view with its scene:
// each calls back only while the view's lifetime token lives.

#include <functional>
#include <memory>

class CSceneObject;

namespace Flash
{
class Event;
class IEventDispatcher;
} // namespace Flash

namespace GenericSwitcher
{
class ButtonViewController;
class SceneObjectInput;
} // namespace GenericSwitcher

class GuardedListeners
{
public:
    // Calls handler on the button's release; a null button is skipped.
    static void OnRelease(GenericSwitcher::ButtonViewController* button, const std::shared_ptr<int>& lifetime,
                          const std::function<void()>& handler);
    // Passes the source's touch down, moves and up to handler.
    static void ListenToTouches(Flash::IEventDispatcher& source, const std::shared_ptr<int>& lifetime,
                                const std::function<void(const Flash::Event&)>& handler);
    // Gives the object a touch input (owned by the object) whose down, moves and up reach handler.
    static GenericSwitcher::SceneObjectInput* AttachTouchInput(CSceneObject& object,
                                                               const std::shared_ptr<int>& lifetime,
                                                               const std::function<void(const Flash::Event&)>& handler);
};
