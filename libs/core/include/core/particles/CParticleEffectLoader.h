#pragma once
// Reads the keyword form of a particle effect description: whitespace-separated keywords, each
// followed by its values. Values of the wrong kind are consumed and ignored; fields no keyword
// sets keep what they held.

struct SParticleEffectData;

class CParticleEffectLoader
{
public:
    // False (logged) when the file cannot be read or is empty; data is then untouched.
    static bool Load(const char* fileName, SParticleEffectData& data);
    // Applies the keywords of the buffer; source names it in messages.
    static void Load(const unsigned char* buffer, unsigned int length, SParticleEffectData& data,
                     const char* source = "particle description");
};
