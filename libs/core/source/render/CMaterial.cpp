/*
 * Gives a material its default state and decides whether two materials would draw alike. The
 * comparison goes by value, which lets the render queue put objects with separate material
 * instances into one batch.
 */
#include "core/render/CMaterial.h"

CMaterial::CMaterial()
    : cull(0x01), blend(0x2C), depth(0x19), program(nullptr), color(1.0f, 1.0f, 1.0f, 1.0f), dimming(0.0f)
{
    lightState.ambient = CColorf(0.2f, 0.2f, 0.2f, 1.0f);
    lightState.diffuse = CColorf(0.8f, 0.8f, 0.8f, 1.0f);
    lightState.specular = CColorf(0.0f, 0.0f, 0.0f, 1.0f);
    lightState.emissive = CColorf(0.0f, 0.0f, 0.0f, 1.0f);
    lightState.shininess = 0.0f;
    lightState.enabled = true;
}

bool CMaterial::IsIdentical(const CMaterial& other) const
{
    // Just the bits under each STATE_BITS mask count, so states that differ elsewhere in the word
    // still match.
    if ((cull.bits & CCullState::STATE_BITS) != (other.cull.bits & CCullState::STATE_BITS) ||
        (blend.bits & CBlendState::STATE_BITS) != (other.blend.bits & CBlendState::STATE_BITS) ||
        (depth.bits & CDepthState::STATE_BITS) != (other.depth.bits & CDepthState::STATE_BITS))
        return false;
    if (program != other.program || lightState != other.lightState || color != other.color || dimming != other.dimming)
        return false;
    if (textures.GetSize() != other.textures.GetSize())
        return false;
    // Slots are compared in order, so the same two textures in swapped slots do not match.
    for (int i = 0; i < textures.GetSize(); ++i)
    {
        if (textures[i].texture.Get() != other.textures[i].texture.Get() ||
            (textures[i].filters.bits & CTextureFilters::SAMPLING_BITS) !=
                (other.textures[i].filters.bits & CTextureFilters::SAMPLING_BITS))
            return false;
    }
    return true;
}
