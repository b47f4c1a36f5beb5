// Bytes as a keyword-form particle description, then the description run as an effect: the
// reading never faults and the effect's quads stay finite and within its capacity.
#include "ParticleRun.h"
#include "core/base/CLog.h"
#include "core/particles/CParticleEffectLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    std::srand(1);
    SParticleEffectData description;
    CParticleEffectLoader::Load(data, static_cast<unsigned int>(size), description);
    RunParticleEffect(description);
    return 0;
}
