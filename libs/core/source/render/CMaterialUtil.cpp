#include "core/render/CMaterialUtil.h"

#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/render/CMaterial.h"
#include "core/texture/CTexture.h"

namespace
{
const CStringId COLORS_INPUT("Colors");

// A colour buffer that the shader would not get leaves the material colour in its place.
bool VertexColoursSolid(const CMesh& mesh)
{
    const CVertexBuffer* colours = mesh.GetVertexBuffer(COLORS_INPUT);
    if (colours == nullptr || !colours->IsEnabled())
        return true;
    const int components = colours->GetComponents();
    // Three components leave alpha at the attribute's 1.
    if (components == 3)
        return true;
    if (components != 4)
        return false;
    int count = mesh.GetData()->GetVertexCount();
    if (count > colours->GetVertexCount())
        count = colours->GetVertexCount();
    if (const float* values = colours->GetFloats())
    {
        for (int v = 0; v < count; ++v)
        {
            if (values[v * 4 + 3] < 1.0f)
                return false;
        }
        return true;
    }
    const unsigned char* bytes = colours->GetBytes();
    if (bytes == nullptr || !colours->IsNormalized())
        return false;
    for (int v = 0; v < count; ++v)
    {
        if (bytes[v * 4 + 3] != 255)
            return false;
    }
    return true;
}
} // namespace

void CMaterialUtil::SetBlend(CMaterial* material, bool on)
{
    material->blend.SetEnabled(on);
    material->depth.SetTestEnabled(true);
    material->depth.SetWriteEnabled(!on);
}

bool CMaterialUtil::DrawsOpaque(const CMaterial& material, const CMesh& mesh)
{
    // With source alpha 1, "alpha over one minus alpha" and "one over one minus alpha" both
    // leave the source as it is.
    const int source = material.blend.GetSource();
    if ((source != CBlendState::FACTOR_SRC_ALPHA && source != CBlendState::FACTOR_ONE) ||
        material.blend.GetDestination() != CBlendState::FACTOR_ONE_MINUS_SRC_ALPHA)
        return false;
    if (material.textures.GetSize() == 0 || material.color.a < 1.0f || !mesh.GetData())
        return false;
    for (int i = 0; i < material.textures.GetSize(); ++i)
    {
        const SP<CTexture>& texture = material.textures[i].texture;
        if (texture.IsNull() || !texture->IsOpaque() || texture->GetName() == 0)
            return false;
    }
    return VertexColoursSolid(mesh);
}
