#pragma once
// Makes a ready-to-draw sprite object: a quad mesh, a blended material with the sprite's
// texture, and the object, all owned by the given resources.

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;

namespace Math
{
class CVector2f;
}

class CSpriteSceneObjectFactory
{
public:
    // A root object (no parent); the quad lies over scale x (box - pivot).
    static CSceneObject* CreateSprite(CSceneResources& resources, const CSpriteTemplate& sprite,
                                      const Math::CVector2f& scale, const Math::CVector2f& pivot, bool colours,
                                      bool normals);
};
