/*
 * Turns a sprite template into a textured quad mesh, or rewrites the quad of an existing mesh.
 * Both paths pull the texture coordinates half a texel inwards and pass them to CQuadFactory with
 * the template's box at depth 0. The overloads with scale and pivot first make an altered copy of
 * the template and then call the plain ones, so the caller's template stays unchanged.
 */
#include "core/sceneloading/CSpriteFactory.h"

#include "core/math/CVector2f.h"
#include "core/mesh/CMesh.h"
#include "core/sceneloading/CQuadFactory.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/texture/CTexture.h"

namespace
{
// Half a texel of the uploaded picture, pointing inwards from s0 towards s1 (and t0 to t1).
void HalfTexel(const CSpriteTemplate& sprite, float& ds, float& dt)
{
    ds = 0.0f;
    dt = 0.0f;
    const CTexture* texture = sprite.GetTexture().Get();
    if (texture == nullptr)
        return;
    const SSpriteTemplateData& data = sprite.GetData();
    const unsigned int width = texture->GetResource().GetPixelWidth();
    const unsigned int height = texture->GetResource().GetPixelHeight();
    // The sign follows the direction of the coordinates, so a flipped sprite with s0 > s1 is
    // narrowed too, not widened. For a width of 64 the step is 0.5 / 64 = 0.0078125.
    if (width > 0)
        ds = (data.s0 < data.s1 ? 0.5f : -0.5f) / static_cast<float>(width);
    if (height > 0)
        dt = (data.t0 < data.t1 ? 0.5f : -0.5f) / static_cast<float>(height);
}

CSpriteTemplate Scaled(const CSpriteTemplate& sprite, const Math::CVector2f& scale, const Math::CVector2f& pivot)
{
    CSpriteTemplate copy = sprite;
    CAABB& box = copy.GetData().box;
    // The pivot is subtracted before scaling, so it is in unscaled box units and lands on the
    // origin: 0 to 10 with pivot 5 and scale 2 becomes -10 to 10.
    box = CAABB(scale.x * (box.minX - pivot.x), scale.y * (box.minY - pivot.y), scale.x * (box.maxX - pivot.x),
                scale.y * (box.maxY - pivot.y));
    return copy;
}
} // namespace

CMesh* CSpriteFactory::CreateSprite(const CSpriteTemplate& sprite, bool colours, bool normals)
{
    float ds = 0.0f;
    float dt = 0.0f;
    HalfTexel(sprite, ds, dt);
    const SSpriteTemplateData& d = sprite.GetData();
    CMeshData* data = CQuadFactory::CreateQuadUV(d.box.minX, d.box.minY, d.box.maxX, d.box.maxY, 0.0f, d.s0 + ds,
                                                 d.t0 + dt, d.s1 - ds, d.t1 - dt, d.rotated, false, colours, normals);
    // The mesh data goes into an SP, while the mesh itself is a plain new object that the caller
    // has to take over.
    return new CMesh(SP<CMeshData>(data), false, false);
}

CMesh* CSpriteFactory::CreateSprite(const CSpriteTemplate& sprite, const Math::CVector2f& scale,
                                    const Math::CVector2f& pivot, bool colours, bool normals)
{
    return CreateSprite(Scaled(sprite, scale, pivot), colours, normals);
}

void CSpriteFactory::SetSprite(CMesh* mesh, const CSpriteTemplate& sprite)
{
    // A mesh without data has no quad to rewrite, so the call does nothing.
    if (mesh == nullptr || !mesh->GetData())
        return;
    float ds = 0.0f;
    float dt = 0.0f;
    HalfTexel(sprite, ds, dt);
    const SSpriteTemplateData& d = sprite.GetData();
    CQuadFactory::SetQuadUV(mesh->GetData().Get(), d.box.minX, d.box.minY, d.box.maxX, d.box.maxY, 0.0f, d.s0 + ds,
                            d.t0 + dt, d.s1 - ds, d.t1 - dt, d.rotated);
}

void CSpriteFactory::SetSprite(CMesh* mesh, const CSpriteTemplate& sprite, const Math::CVector2f& scale,
                               const Math::CVector2f& pivot)
{
    SetSprite(mesh, Scaled(sprite, scale, pivot));
}
