#pragma once
// Wraps one scene object of a screen and offers the event-dispatcher interface of the input a
// subclass gives it (buttons and other touchable widgets).

#include "core/base/IUncopyable.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

class CSceneObject;

namespace GenericSwitcher
{
class ViewController : public Flash::IEventDispatcher, private IUncopyable
{
public:
    explicit ViewController(CSceneObject& sceneObject) : sceneObject(&sceneObject), eventDispatcher(nullptr) {}
    ~ViewController() override {}

    // Forwarded to the subclass's dispatcher, which must be set.
    unsigned long AddEventListener(const CStringId& type, const Listener& listener) override
    {
        return eventDispatcher->AddEventListener(type, listener);
    }
    void RemoveEventListener(const CStringId& type, unsigned long id) override
    {
        eventDispatcher->RemoveEventListener(type, id);
    }
    bool HasEventListener(const CStringId& type) override { return eventDispatcher->HasEventListener(type); }
    void DispatchEvent(const Flash::Event& event) override { eventDispatcher->DispatchEvent(event); }

    // Inherits its parent's visibility when shown; never drawn (nor touched) when hidden.
    void SetVisible(bool visible);
    CSceneObject* GetSceneObject() const { return sceneObject; }

protected:
    CSceneObject* sceneObject;
    Flash::IEventDispatcher* eventDispatcher;
};
} // namespace GenericSwitcher
