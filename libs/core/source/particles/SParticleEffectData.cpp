#include "core/particles/SParticleEffectData.h"

#include "core/base/CLog.h"

namespace
{
// Grid sizes and cell counts divide the cell number; below 1 they would divide by zero or
// turn the grid inside out.
bool MendCount(int& value, const char* what, const char* source)
{
    if (value >= 1)
        return true;
    CLog::Warning("Particles: %s %d in \"%s\" read as 1", what, value, source);
    value = 1;
    return false;
}

bool IsFinite(float value) { return value - value == 0.0f; }

// Every float a description holds, in one order for any two descriptions.
int FloatFields(SParticleEffectData& data, float** fields)
{
    SParticleEmitterData& e = data.emitter;
    float* all[] = {&e.emissionInterval,
                    &e.angle,
                    &e.spread,
                    &e.velocityMin,
                    &e.velocityMax,
                    &e.timeToLiveMin,
                    &e.timeToLiveMax,
                    &e.dampeningMin,
                    &e.dampeningMax,
                    &e.rotationMin,
                    &e.rotationMax,
                    &e.rotationSpeedMin,
                    &e.rotationSpeedMax,
                    &e.sizeMin.x,
                    &e.sizeMin.y,
                    &e.sizeMax.x,
                    &e.sizeMax.y,
                    &e.sizeChangeMin.x,
                    &e.sizeChangeMin.y,
                    &e.sizeChangeMax.x,
                    &e.sizeChangeMax.y,
                    &e.startColor.r,
                    &e.startColor.g,
                    &e.startColor.b,
                    &e.startColor.a,
                    &e.endColor.r,
                    &e.endColor.g,
                    &e.endColor.b,
                    &e.endColor.a,
                    &e.spawnArea.x,
                    &e.spawnArea.y,
                    &data.timeToEmit,
                    &data.directionalForce.x,
                    &data.directionalForce.y};
    const int count = static_cast<int>(sizeof(all) / sizeof(all[0]));
    for (int i = 0; i < count; ++i)
        fields[i] = all[i];
    return count;
}
} // namespace

bool SParticleEffectData::Mend(const char* source)
{
    if (source == nullptr)
        source = "";
    bool unchanged = true;
    // Numbers too long for a float read as infinite; the particles would leave the float
    // range with them at once.
    SParticleEffectData defaults;
    float* fields[64];
    float* defaultFields[64];
    const int count = FloatFields(*this, fields);
    FloatFields(defaults, defaultFields);
    for (int i = 0; i < count; ++i)
    {
        if (!IsFinite(*fields[i]))
        {
            CLog::Warning("Particles: a value in \"%s\" is out of range; the default is used", source);
            *fields[i] = *defaultFields[i];
            unchanged = false;
        }
    }
    if (particleCount < 0)
    {
        CLog::Warning("Particles: particle count %d in \"%s\" read as 0", particleCount, source);
        particleCount = 0;
        unchanged = false;
    }
    unchanged = MendCount(emitter.textureFramesX, "texture columns", source) && unchanged;
    unchanged = MendCount(emitter.textureFramesY, "texture rows", source) && unchanged;
    // Only an animation divides by its cell count; a still cell ignores a count below 1.
    if (emitter.textureAnimationSpeed >= 1)
        unchanged = MendCount(emitter.textureAnimationFrameCount, "animation cells", source) && unchanged;
    return unchanged;
}
