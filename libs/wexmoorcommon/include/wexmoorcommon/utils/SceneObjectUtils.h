#pragma once
// Reaching the named parts of a created scene, and keeping a child at its natural size under a
// scaled parent.

#include "core/strings/CStringId.h"

class CSceneObject;

namespace Wexmoor
{
class SceneObjectUtils
{
public:
    // parent itself when it bears the name, else the first descendant with it, depth first;
    // null when none does.
    static CSceneObject* MustFindChildSceneObject(CSceneObject& parent, const CStringId& name);
    // target's scale becomes the inverse of scaled's, per axis.
    static void ResetScaling(const CSceneObject& scaled, CSceneObject& target);
};
} // namespace Wexmoor
