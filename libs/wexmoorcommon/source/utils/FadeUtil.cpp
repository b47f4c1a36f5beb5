/*
 * Writes one value into the ambient alpha of the materials of an object and its descendants, going
 * down the tree depth first.
 */
#include "wexmoorcommon/utils/FadeUtil.h"

#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"

void FadeUtil::SetAmbientRecursive(CSceneObject* object, float value)
{
    if (object == nullptr)
        return;
    for (CMaterial* material : object->GetMaterials())
        material->lightState.ambient.a = value;
    for (CSceneObject* child : object->GetChildren())
        SetAmbientRecursive(child, value);
}
