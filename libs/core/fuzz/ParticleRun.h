#pragma once
// Runs one description as a live effect for three seconds of frames and stops the fuzzer on a
// quad corner outside the float range or a drawn range beyond the effect's capacity. The frames
// are 20 a second, as a budget: the quads of every frame are written and checked, and at 60 a
// second that took most of an input's time; long frames are ones the game meets too.

#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/particles/CParticleEffect.h"
#include "core/particles/SParticleEffectData.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"

#include <cmath>
#include <cstdlib>

inline void RunParticleEffect(const SParticleEffectData& data)
{
    CSceneObject parent(nullptr, -1, 0);
    CMaterial material;
    CParticleEffect effect(&parent, -1, &material, Math::CVector2f(160.0f, 240.0f), data, 0.0f,
                           CParticleEffect::DEFAULT_CAPACITY);
    CMeshData* mesh = effect.GetMesh()->GetData().Get();
    const float* positions = mesh->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    CTimer timer;
    for (int frame = 0; frame < 60; ++frame)
    {
        timer.Advance(1.0f / 20.0f);
        if (!effect.Update(timer, nullptr))
            break;
        effect.UpdateMesh(mesh);
        if (effect.GetParticleLimit() < 0 || effect.GetParticleLimit() > effect.GetCapacity() ||
            mesh->GetVertexCount() > 4 * effect.GetCapacity() || mesh->GetIndexCount() > 6 * effect.GetCapacity())
            std::abort();
        for (int i = 0; i < 2 * mesh->GetVertexCount(); ++i)
        {
            if (!std::isfinite(positions[i]))
                std::abort();
        }
    }
}
