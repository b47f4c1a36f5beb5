/*
 * Couples a scene object with optional layouts. Construction and later size changes go through the
 * same layout pass, while adding or removing a child view only links or unlinks the scene objects
 * underneath.
 */
#include "robotlegs/View.h"

#include "core/layout/CLayoutsUtil.h"
#include "core/math/CVector2f.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"

namespace Robotlegs
{
View::View(const SP<ManagedSceneObject>& sceneObject, CSceneObjectLayouts* layouts, Math::CVector2i screenSize)
    : sceneObject(sceneObject), layouts(layouts)
{
    if (layouts != nullptr)
        ApplyLayouts(screenSize);
}

View::~View() {}

void View::ScreenSizeChanged(const Math::CVector2i& size) { ApplyLayouts(size); }

void View::BackButtonPressed(const Flash::Event&) {}

void View::MenuButtonPressed(const Flash::Event&) {}

void View::ApplyLayouts(const Math::CVector2i& size)
{
    // A view without layouts ignores size changes.
    if (layouts != nullptr)
        CLayoutsUtil::ApplyDefaultLayouts(layouts, GetSceneObject(),
                                          Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
}

// A parent without a scene object leaves the child where it was.
void View::AddChild(const View& child)
{
    CSceneObject* object = GetSceneObject();
    if (object != nullptr)
        object->AddSceneObject(child.GetSceneObject(), -1);
}

// Works from the child's side only: its object leaves whatever parent it hangs under.
void View::RemoveChild(View& child)
{
    if (CSceneObject* object = child.GetSceneObject())
        object->RemoveFromParent();
}

CSceneObject* View::GetSceneObject() const { return sceneObject ? sceneObject->Get() : nullptr; }

// Sets the mark before the caller writes through the reference, so merely reading sets it too. The
// view must have a scene object.
CTransformation& View::GetPosition()
{
    CTransformation& transformation = GetSceneObject()->GetTransformation();
    transformation.changed = true;
    return transformation;
}
} // namespace Robotlegs
