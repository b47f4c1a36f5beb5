#pragma once
// Puts a sprite's quad and texture on a scene object built in code (icons, portraits).

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;

namespace Math
{
class CVector2f;
}

class SpriteMeshUtil
{
public:
    enum Blend
    {
        BLEND_OFF = 0,
        BLEND_ON = 1,
    };

    // A new quad over the template (box scaled about pivot) becomes the object's mesh, and its
    // first material (made when it has none) shows the template's texture. flag asks for
    // vertex colours. Whatever blend says, the material sorts with the blended ones.
    static void CreateAndSetSpriteMeshAndMaterialOnSceneObject(CSceneObject& object, const CSpriteTemplate& sprite,
                                                               CSceneResources& resources, const Math::CVector2f& scale,
                                                               const Math::CVector2f& pivot, bool flag, Blend blend);
    // Rewrites the object's existing quad, then its material.
    static void SetSpriteMeshAndMaterialOnSceneObject(CSceneObject& object, const CSpriteTemplate& sprite,
                                                      const Math::CVector2f& scale, const Math::CVector2f& pivot,
                                                      Blend blend);
    static void SetSpriteMeshAndMaterialOnSceneObject(CSceneObject& object, const CSpriteTemplate& sprite, Blend blend);
    // The first material shows the template's texture; a template without one changes nothing.
    static void SetSpriteMaterialOnSceneObject(CSceneObject& object, const CSpriteTemplate& sprite, Blend blend);
};
