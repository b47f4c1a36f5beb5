#pragma once
// Reads the XML form of a particle effect description. The root and each optional element
// write their attributes' defaults when the attributes are missing, so a short file gives
// values of its own rather than the structure's.

namespace Xml
{
class CXmlNode;
}

struct SParticleEffectData;

class CParticleEffectXMLLoader
{
public:
    // False (logged) when the file cannot be read or its root is not "ParticleEffect"; data is
    // then untouched.
    static bool Load(const char* fileName, SParticleEffectData& data);
    // Applies an element named "ParticleEffect" and mends the result (source names it in
    // messages); any other element changes nothing.
    static void Load(const Xml::CXmlNode& node, SParticleEffectData& data, const char* source = "particle description");
};
