#include "core/render/CMaterialUtil.h"

#include "core/render/CMaterial.h"

void CMaterialUtil::SetBlend(CMaterial* material, bool on)
{
    material->blend.SetEnabled(on);
    material->depth.SetTestEnabled(true);
    material->depth.SetWriteEnabled(!on);
}
