/*
 * Helps with scene objects: finds a child by name and cancels a scale by setting its reciprocal.
 */
#include "wexmoorcommon/utils/SceneObjectUtils.h"

#include "core/scene/CSceneObject.h"

namespace Wexmoor
{
CSceneObject* SceneObjectUtils::MustFindChildSceneObject(CSceneObject& parent, const CStringId& name)
{
    return parent.Find(name);
}

// A scale of 2 gives 0.5, so components of scaled must not be zero.
void SceneObjectUtils::ResetScaling(const CSceneObject& scaled, CSceneObject& target)
{
    const Math::CVector3f& scale = scaled.GetTransformation().scale;
    target.GetTransformation().scale = Math::CVector3f(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z);
    target.GetTransformation().changed = true;
}
} // namespace Wexmoor
