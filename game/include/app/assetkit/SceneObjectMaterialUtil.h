#pragma once
// Shared by the asset kit's mesh tags: the blended default material an object gets when it has
// none, and the picture texture put into its first material.

#include "core/base/SP.h"

class CSceneObject;
class CSceneResources;
class CTexture;
class CMaterial;

class SceneObjectMaterialUtil
{
public:
    // The object's first material, made (blended, registered with resources) when it has none.
    static CMaterial* EnsureMaterial(CSceneResources& resources, CSceneObject& object);
    // texture becomes texture 0 of material; an unset texture changes nothing.
    static void SetFirstTexture(CMaterial& material, const SP<CTexture>& texture);
};
