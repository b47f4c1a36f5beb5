#pragma once
// The base of every screen element with behaviour: a scene object shared with whoever built
// it, with layout and button hooks. Views know nothing of events; their mediators call them.

#include "core/base/SP.h"
#include "core/math/CVector2i.h"

class CSceneObject;
class CSceneObjectLayouts;
class CTransformation;
class ManagedSceneObject;

namespace Flash
{
class Event;
}

namespace Robotlegs
{
class View
{
public:
    // The layouts are borrowed and may be null; when given they are applied for screenSize.
    View(const SP<ManagedSceneObject>& sceneObject, CSceneObjectLayouts* layouts, Math::CVector2i screenSize);
    // Releases the handle only; the scene object itself is left as it is.
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    virtual void ScreenSizeChanged(const Math::CVector2i& size);
    virtual void BackButtonPressed(const Flash::Event& event);
    virtual void MenuButtonPressed(const Flash::Event& event);

    // Lays the scene object out with the orientation's rules, then the default ones.
    void ApplyLayouts(const Math::CVector2i& size);

    // The child's scene object becomes the last child of this view's, on no bone.
    void AddChild(const View& child);
    // Detaches the child's scene object from whatever parent it has.
    void RemoveChild(View& child);

    CSceneObject* GetSceneObject() const;
    SP<ManagedSceneObject> GetManagedSceneObject() const { return sceneObject; }
    CSceneObjectLayouts* GetSceneObjectLayouts() const { return layouts; }
    // For writing: the transformation is marked changed.
    CTransformation& GetPosition();

protected:
    SP<ManagedSceneObject> sceneObject;
    CSceneObjectLayouts* layouts;
};
} // namespace Robotlegs
