#pragma once
// Reads the list of particle effect descriptions: each "ParticleEffect" child of the root
// registers a description file under a name, and the registry loads it at once.

class CParticleEffects;
class IFileLocator;

class CParticleEffectsLoader
{
public:
    // Empties the registry's names and descriptions first. False (logged) when the list has no
    // root element. File names are looked up through locator when one is given.
    static bool Load(CParticleEffects& effects, const char* fileName, IFileLocator* locator);
    static bool Load(CParticleEffects& effects, const char* fileName) { return Load(effects, fileName, nullptr); }
};
