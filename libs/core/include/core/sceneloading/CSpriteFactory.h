#pragma once
// Turns a sprite template into a quad mesh over the template's box, its texture coordinates
// pulled in by half a texel so that neighbouring atlas pictures never bleed in.

class CMesh;
class CSpriteTemplate;

namespace Math
{
class CVector2f;
}

class CSpriteFactory
{
public:
    // A new mesh the caller owns; its data has UVs, optional colours and optional normals.
    static CMesh* CreateSprite(const CSpriteTemplate& sprite, bool colours, bool normals);
    // The same over the box scale x (box - pivot).
    static CMesh* CreateSprite(const CSpriteTemplate& sprite, const Math::CVector2f& scale,
                               const Math::CVector2f& pivot, bool colours, bool normals);
    // Rewrites the quad of an existing sprite mesh in place.
    static void SetSprite(CMesh* mesh, const CSpriteTemplate& sprite);
    static void SetSprite(CMesh* mesh, const CSpriteTemplate& sprite, const Math::CVector2f& scale,
                          const Math::CVector2f& pivot);
};
