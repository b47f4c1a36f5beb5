#pragma once
// The shell's root context as the application driver drives it: updated every frame once
// loading is done, its dispatcher and the current screen module's context reached by touches,
// keys and size changes, and asked whether dialogs are open or the player wants to leave.

class CSceneObject;
class CTimer;

namespace Flash
{
class Event;
class IEventDispatcher;
} // namespace Flash

class IRootContext
{
public:
    virtual ~IRootContext() {}

    virtual void Update(const CTimer& timer) = 0;
    // The current screen's own timers; the process's are advanced by the driver.
    virtual void UpdateScreenTimers(const CTimer& timer) = 0;
    // The frame is over, input and timers included: the screens it left are freed.
    virtual void EndFrame() = 0;
    virtual Flash::IEventDispatcher* GetEventDispatcher() const = 0;
    // Placed at the centre of the game area.
    virtual CSceneObject* GetSceneObject() = 0;
    virtual bool GetAppExitRequested() const = 0;
    virtual bool AreModalsActive() const = 0;
    // Nothing while no screen module is current.
    virtual void DispatchEventInCurrentModuleContext(const Flash::Event& event) = 0;
};
